// Digests of a text as lower-case hexadecimal digits: the gift-code request's signature (SHA-1)
// and an export file's checksum (SHA-256).
#pragma once

#include <string>
#include <string_view>

class Digest {
public:
    static std::string Sha1Hex(std::string_view text);
    static std::string Sha256Hex(std::string_view text);
};

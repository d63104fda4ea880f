/*
 * Hashes the whole text in one call and writes each byte as two hex digits.
 */
#include "core/Digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace {
std::string HexDigest(std::string_view text, const EVP_MD* kind) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Sets length to the bytes written: 20 for SHA-1, so 40 digits.
    EVP_Digest(text.data(), text.size(), digest, &length, kind, nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // Padding keeps byte 10 as "0a".
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}
}  // namespace

std::string Digest::Sha1Hex(std::string_view text) {
    return HexDigest(text, EVP_sha1());
}

std::string Digest::Sha256Hex(std::string_view text) {
    return HexDigest(text, EVP_sha256());
}

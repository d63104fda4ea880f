#include "giftcode-service/GiftCodeSign.h"

#include <openssl/evp.h>

#include <new>

std::string GiftCodeSign(int64_t timestamp, std::string_view nonce, std::string_view clientId) {
    std::string signedText = std::to_string(timestamp);
    signedText.append(nonce).append(clientId);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(signedText.data(), signedText.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
        throw std::bad_alloc();  // OpenSSL fails a digest over memory only when out of memory
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 0x0f];
    }
    return hex;
}

/*
 * Feeds the bytes through OpenSSL's digest interface and spells the result as hexadecimal text;
 * the text overload views its characters as bytes and takes the same path.
 */
#include "engine/io/Md5.h"

#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace engine {

std::string Md5::Hex(std::span<const std::uint8_t> data) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The null test comes first, so no step runs without a context, and a failure at any step ends
    // in the throw.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        throw std::runtime_error("MD5 is not available from the crypto library");
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA7 becomes "A7".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

std::string Md5::Hex(std::string_view text) {
    return Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace engine

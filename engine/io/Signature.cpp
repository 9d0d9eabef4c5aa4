/*
 * Wraps OpenSSL's one-shot Ed25519 calls, with owning pointers that free keys and contexts on
 * every exit, throws included. Signing and deriving the public key both start by parsing the PEM
 * text through one helper, which throws for an unusable key, while verifying takes raw bytes and
 * turns each failure into false.
 */
#include "engine/io/Signature.h"

#include "engine/io/SignatureError.h"

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace engine {

namespace {
using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

KeyPtr privateKey(std::string_view pem) {
    // The BIO reads the caller's text in place without copying it, so the text must outlive it;
    // here it does, as the BIO ends with this function.
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                        BIO_free);
    KeyPtr key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key) {
        throw SignatureError("the signing key is not a PEM private key");
    }
    // The PEM reader accepts other key types, such as RSA, so the type is checked separately.
    if (EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        throw SignatureError("the signing key is not an Ed25519 key");
    }
    return key;
}
} // namespace

bool Signature::VerifyEd25519(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> message,
                              std::span<const std::uint8_t> signature) {
    if (publicKey.size() != kPublicKeySize || signature.size() != kSignatureSize) {
        return false;
    }
    const KeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()),
                     EVP_PKEY_free);
    const ContextPtr context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // No digest is named because Ed25519 does its own hashing; naming one makes the call fail.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    // Only 1 means a valid signature. Errors can come back negative, which would count as true if
    // merely converted to bool.
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

std::vector<std::uint8_t> Signature::SignEd25519(std::string_view privateKeyPem,
                                                 std::span<const std::uint8_t> message) {
    const KeyPtr key = privateKey(privateKeyPem);
    const ContextPtr context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::vector<std::uint8_t> signature(kSignatureSize);
    // Goes in as the room in the buffer and comes back as the bytes written, hence the comparison
    // after signing.
    std::size_t length = signature.size();
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature.data(), &length, message.data(), message.size()) != 1 ||
        length != kSignatureSize) {
        throw SignatureError("the crypto library could not sign with the Ed25519 key");
    }
    return signature;
}

std::vector<std::uint8_t> Signature::PublicKeyOf(std::string_view privateKeyPem) {
    const KeyPtr key = privateKey(privateKeyPem);
    std::vector<std::uint8_t> publicKey(kPublicKeySize);
    std::size_t length = publicKey.size();
    // The length works both ways here as well: capacity in, key size out.
    if (EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1 || length != kPublicKeySize) {
        throw SignatureError("the crypto library could not derive the Ed25519 public key");
    }
    return publicKey;
}

} // namespace engine

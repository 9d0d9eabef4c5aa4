#include "engine/io/Signature.h"

#include "engine/io/SignatureError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Signature;
using Bytes = std::vector<std::uint8_t>;

// Two throw-away Ed25519 keys (openssl genpkey -algorithm ed25519).
constexpr const char* kKeyA = "-----BEGIN PRIVATE KEY-----\n"
                              "MC4CAQAwBQYDK2VwBCIEIIWjJo8v4pbmxgALLHlXLTu5Q3rswikGlyB1RYC1IWh2\n"
                              "-----END PRIVATE KEY-----\n";
constexpr const char* kKeyB = "-----BEGIN PRIVATE KEY-----\n"
                              "MC4CAQAwBQYDK2VwBCIEIIjMtArmxb/hHgkO0vg8LUD6+IOgKAFMfwpGia9957ns\n"
                              "-----END PRIVATE KEY-----\n";

TEST(Signature, VerifiesOnlyTheSignedBytesUnderTheSigningKey) {
    const Bytes message{'m', 'o', 'd', 'u', 'l', 'e'};
    const Bytes signature = Signature::SignEd25519(kKeyA, message);
    const Bytes publicA = Signature::PublicKeyOf(kKeyA);
    ASSERT_EQ(signature.size(), Signature::kSignatureSize);
    ASSERT_EQ(publicA.size(), Signature::kPublicKeySize);
    EXPECT_TRUE(Signature::VerifyEd25519(publicA, message, signature));

    Bytes tampered = message;
    tampered[2] ^= 1;
    Bytes badSignature = signature;
    badSignature[10] ^= 0x40;
    EXPECT_FALSE(Signature::VerifyEd25519(publicA, tampered, signature)) << "tampered message";
    EXPECT_FALSE(Signature::VerifyEd25519(publicA, message, badSignature)) << "tampered signature";
    EXPECT_FALSE(Signature::VerifyEd25519(Signature::PublicKeyOf(kKeyB), message, signature)) << "wrong key";
    EXPECT_FALSE(Signature::VerifyEd25519(publicA, message, Bytes(signature.begin(), signature.end() - 1)))
        << "short signature";
    EXPECT_FALSE(Signature::VerifyEd25519(Bytes(31, 1), message, signature)) << "short key";
    EXPECT_FALSE(Signature::VerifyEd25519(publicA, message, {})) << "no signature";
}

TEST(Signature, KeysThatCannotSignAreRefusedWithoutShowingThem) {
    const Bytes message{1, 2, 3};
    const std::string notPem = "not a key at all";
    const std::string rsaLike = "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n";
    for (const auto& key : {notPem, rsaLike}) {
        try {
            (void)Signature::SignEd25519(key, message);
            ADD_FAILURE() << "a key that is no Ed25519 PEM key must be refused";
        } catch (const engine::SignatureError& error) {
            EXPECT_EQ(std::string(error.what()).find(key), std::string::npos) << "the key is never shown";
        }
    }
}

} // namespace

#pragma once
// Ed25519 signatures over byte strings. Public keys are the 32 raw key bytes, signatures the 64
// raw bytes; private keys are read from PEM text (as "openssl genpkey -algorithm ed25519"
// writes it). Verify answers false for anything that does not check out, wrong sizes included;
// the signing side throws SignatureError for a key it cannot use. No key material reaches an
// error text. Any thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Signature {
public:
    static constexpr std::size_t kPublicKeySize = 32;
    static constexpr std::size_t kSignatureSize = 64;

    [[nodiscard]] static bool VerifyEd25519(std::span<const std::uint8_t> publicKey,
                                            std::span<const std::uint8_t> message,
                                            std::span<const std::uint8_t> signature);
    [[nodiscard]] static std::vector<std::uint8_t> SignEd25519(std::string_view privateKeyPem,
                                                               std::span<const std::uint8_t> message);
    // The raw public key that belongs to the PEM private key.
    [[nodiscard]] static std::vector<std::uint8_t> PublicKeyOf(std::string_view privateKeyPem);
};

} // namespace engine

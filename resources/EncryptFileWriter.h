#pragma once
// Writes data in the key-prefixed XOR format read by EncryptFileStream: a random key length N
// from 10 to 19, N random key bytes from 1 to 254, then the data XORed with key[i mod N]. The
// file is written whole (temporary file, then rename), replacing any old one; errors throw
// engine::IoError. Any thread.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nolt {

class EncryptFileWriter {
public:
    static constexpr int kMinKeyLength = 10;
    static constexpr int kMaxKeyLength = 19;

    static void Write(const std::string& path, std::span<const std::uint8_t> data);
    // The stored form with a key drawn as above.
    [[nodiscard]] static std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> data);
    // The stored form with the given key (at least one byte, std::invalid_argument).
    [[nodiscard]] static std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> data,
                                                          std::span<const std::uint8_t> key);
    [[nodiscard]] static std::vector<std::uint8_t> NewKey();
};

} // namespace nolt

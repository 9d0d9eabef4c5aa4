/*
 * Produces the keyed format that EncryptFileStream reads: Write encodes the data under a new
 * random key and stores the result as a whole file, with the key header at offset 0.
 */
#include "resources/EncryptFileWriter.h"

#include "engine/io/File.h"
#include "resources/XorCipher.h"

#include <random>
#include <stdexcept>

namespace nolt {

std::vector<std::uint8_t> EncryptFileWriter::NewKey() {
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> length(kMinKeyLength, kMaxKeyLength);
    // Both bounds are inclusive. A key byte of 0 is left out, since XOR with 0 would leave the
    // data bytes under it unchanged.
    std::uniform_int_distribution<int> byte(1, 254);
    std::vector<std::uint8_t> key(static_cast<std::size_t>(length(random)));
    for (auto& k : key) {
        k = static_cast<std::uint8_t>(byte(random));
    }
    return key;
}

std::vector<std::uint8_t> EncryptFileWriter::Encode(std::span<const std::uint8_t> data,
                                                    std::span<const std::uint8_t> key) {
    if (key.empty() || key.size() > 255) {
        throw std::invalid_argument("an XOR key has 1 to 255 bytes");
    }
    std::vector<std::uint8_t> stored;
    stored.reserve(1 + key.size() + data.size());
    stored.push_back(static_cast<std::uint8_t>(key.size()));
    stored.insert(stored.end(), key.begin(), key.end());
    stored.insert(stored.end(), data.begin(), data.end());
    // Only the payload is encoded, from position 0: key {1, 2} and data {5, 6, 7} give {2, 1, 2,
    // 4, 4, 6}.
    XorCipher(key).Apply(std::span(stored).subspan(1 + key.size()), 0);
    return stored;
}

std::vector<std::uint8_t> EncryptFileWriter::Encode(std::span<const std::uint8_t> data) {
    return Encode(data, NewKey());
}

void EncryptFileWriter::Write(const std::string& path, std::span<const std::uint8_t> data) {
    engine::File::WriteAllBytes(path, Encode(data));
}

} // namespace nolt

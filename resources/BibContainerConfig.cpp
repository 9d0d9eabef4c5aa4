/*
 * Converts the container configuration between its stored bytes and its fields. Reading takes two
 * plain flags and the key, decodes a copy of the rest and parses the entries from that copy;
 * writing builds the plain body first and lets KeyedBody encode it and put the key in front.
 * writeBody and Read must go through the fields in the same order, since the bytes carry no field
 * names.
 */
#include "resources/BibContainerConfig.h"

#include "foundation/XBuffer.h"
#include "foundation/XBufferOutOfIndexException.h"
#include "resources/BibContainerConfigError.h"
#include "resources/XorCipher.h"

#include <stdexcept>
#include <utility>

namespace nolt {

namespace {
// Smallest entry: three empty strings and the offset.
constexpr std::size_t kMinEntrySize = 3 * 2 + 4;

// Runs twice per Write: with an empty buffer it only advances offset, which gives the body's size,
// and then it fills a buffer of that size.
void writeBody(const BibContainerConfig& config, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    XBuffer::WriteBool(config.codePackage, buffer, offset);
    XBuffer::WriteInt(static_cast<std::int32_t>(config.entries.size()), buffer, offset);
    for (const auto& entry : config.entries) {
        XBuffer::WriteString(entry.name, buffer, offset);
        XBuffer::WriteString(entry.newName, buffer, offset);
        XBuffer::WriteString(entry.md5, buffer, offset);
        XBuffer::WriteInt(entry.offset, buffer, offset);
    }
}
} // namespace

BibContainerConfig BibContainerConfig::Read(std::span<const std::uint8_t> bytes) {
    BibContainerConfig config;
    try {
        std::int32_t offset = 0;
        config.oneFile = XBuffer::ReadBool(bytes, offset);
        config.encrypt = XBuffer::ReadBool(bytes, offset);
        const std::uint8_t keyLength = XBuffer::ReadByte(bytes, offset);
        // The key is copied through iterators, which check nothing, so its end is checked by hand.
        // With 10 bytes in all and a key length of 8, 3 + 8 is past the end and the read fails.
        if (static_cast<std::size_t>(offset) + keyLength > bytes.size()) {
            throw BibContainerConfigError("the container configuration ends inside its key");
        }
        config.key.assign(bytes.begin() + offset, bytes.begin() + offset + keyLength);
        offset += keyLength;

        // A separate copy leaves the caller's bytes untouched and lines up index 0 of the body
        // with key byte 0.
        std::vector<std::uint8_t> body(bytes.begin() + offset, bytes.end());
        if (config.encrypt) {
            if (keyLength == 0) {
                throw BibContainerConfigError("the encrypted container configuration has a key length of 0");
            }
            XorCipher(config.key).Apply(body, 0);
        }
        offset = 0;
        config.codePackage = XBuffer::ReadBool(body, offset);
        const std::int32_t count = XBuffer::ReadInt(body, offset);
        // Limits count before the reserve, so damaged bytes cannot ask for a huge allocation. A
        // 30-byte body has 25 bytes left after the flag and the count, so 2 entries pass and 3 are
        // refused.
        if (count < 0 ||
            static_cast<std::size_t>(count) > (body.size() - static_cast<std::size_t>(offset)) / kMinEntrySize) {
            throw BibContainerConfigError("the container configuration claims " + std::to_string(count) + " entries");
        }
        config.entries.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            Entry entry;
            entry.name = XBuffer::ReadString(body, offset);
            entry.newName = XBuffer::ReadString(body, offset);
            entry.md5 = XBuffer::ReadString(body, offset);
            entry.offset = XBuffer::ReadInt(body, offset);
            config.entries.push_back(std::move(entry));
        }
    } catch (const XBufferOutOfIndexException&) {
        throw BibContainerConfigError("the container configuration is cut off");
    }
    return config;
}

std::vector<std::uint8_t> BibContainerConfig::Write() const {
    std::int32_t length = 0;
    writeBody(*this, {}, length);
    std::vector<std::uint8_t> body(static_cast<std::size_t>(length));
    std::int32_t offset = 0;
    writeBody(*this, body, offset);
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(oneFile ? 1 : 0),
                                    static_cast<std::uint8_t>(encrypt ? 1 : 0)};
    const auto keyed = KeyedBody(key, encrypt, std::move(body), "container");
    bytes.insert(bytes.end(), keyed.begin(), keyed.end());
    return bytes;
}

// The key length is stored in one byte, hence the limit of 255. A key given with encrypt off is
// still stored, in front of a plain body. A 3-byte key and a 20-byte body give 24 bytes.
std::vector<std::uint8_t> BibContainerConfig::KeyedBody(std::span<const std::uint8_t> key, bool encrypt,
                                                        std::vector<std::uint8_t> body, const std::string& what) {
    if (key.size() > 255) {
        throw std::invalid_argument("a " + what + " key has at most 255 bytes");
    }
    if (encrypt && key.empty()) {
        throw std::invalid_argument("an encrypted " + what + " needs a key");
    }
    if (encrypt) {
        XorCipher(key).Apply(body, 0);
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + key.size() + body.size());
    bytes.push_back(static_cast<std::uint8_t>(key.size()));
    bytes.insert(bytes.end(), key.begin(), key.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

} // namespace nolt

/*
 * Converts a code-package container between bytes and its parts: a key-length byte, the key, then
 * a body with the code module, dependencies, tables and bundle entries. Read splits off the key,
 * deciphers the body if asked and lets readBody parse it; Write measures and fills the body with
 * writeBody, then passes it to KeyedBody with the key. A single running offset carries the
 * position through each pass. The bytes are not asked whether they are encrypted, so the caller
 * must know.
 */
#include "resources/AbcContainerConfig.h"

#include "foundation/XBuffer.h"
#include "foundation/XBufferOutOfIndexException.h"
#include "resources/BibContainerConfig.h"
#include "resources/PackedTableError.h"
#include "resources/XorCipher.h"

#include <utility>

namespace nolt {

namespace {
constexpr const char* kWhat = "code-package container";
// A bean: empty name and its length.
constexpr std::size_t kMinBeanSize = 2 + 4;
// A bundle entry: two empty names and the offset.
constexpr std::size_t kMinEntrySize = 2 + 2 + 4;

// Copies the next length bytes and moves offset past them. The offset must already lie within
// body, or the subtraction for the remaining size would wrap. A length of 0 gives an empty vector.
std::vector<std::uint8_t> takeBytes(std::span<const std::uint8_t> body, std::int32_t& offset, std::int32_t length,
                                    std::string_view what) {
    const std::size_t remaining = body.size() - static_cast<std::size_t>(offset);
    // Comparing with what remains avoids adding offset and length, which could overflow for a
    // length near the 32-bit limit. With 20 bytes and offset 4, a length of 16 passes and 17
    // throws.
    if (length < 0 || static_cast<std::size_t>(length) > remaining) {
        throw PackedTableError(std::string("the code-package container gives ") + std::string(what) + " a length of " +
                               std::to_string(length) + " with " + std::to_string(remaining) + " bytes left");
    }
    std::vector<std::uint8_t> bytes(body.begin() + offset, body.begin() + offset + length);
    offset += length;
    return bytes;
}

// Fields carry no tags, so their order alone gives them meaning; a change here needs the same
// change in writeBody.
void readBody(AbcContainerConfig& config, std::span<const std::uint8_t> body) {
    std::int32_t offset = 0;
    // offset is passed by reference, and the length argument is read before takeBytes starts, so
    // the copy begins just after the length.
    config.dll = takeBytes(body, offset, XBuffer::ReadInt(body, offset), "the code module");
    config.dependencies = PackedTables::ReadDependencies(body, offset, kWhat);
    const std::size_t beans = PackedTables::ReadCount(body, offset, kMinBeanSize, kWhat);
    config.beans.reserve(beans);
    for (std::size_t i = 0; i < beans; ++i) {
        AbcContainerConfig::Bean bean;
        bean.name = XBuffer::ReadString(body, offset);
        // The name has to be read in its own statement first: it precedes the data in the body and
        // also goes into the error text.
        bean.data = takeBytes(body, offset, XBuffer::ReadInt(body, offset), "the table " + bean.name);
        config.beans.push_back(std::move(bean));
    }
    const std::size_t bundles = PackedTables::ReadCount(body, offset, kMinEntrySize, kWhat);
    config.bundles.reserve(bundles);
    for (std::size_t i = 0; i < bundles; ++i) {
        AbcContainerConfig::Entry entry;
        entry.name = XBuffer::ReadString(body, offset);
        entry.newName = XBuffer::ReadString(body, offset);
        entry.offset = XBuffer::ReadInt(body, offset);
        config.bundles.push_back(std::move(entry));
    }
}

// Runs twice per Write, once to measure and once to fill, so it must take the same path and
// advance offset equally both times.
void writeBody(const AbcContainerConfig& config, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    XBuffer::WriteBytes(config.dll, buffer, offset);
    PackedTables::WriteDependencies(config.dependencies, buffer, offset);
    XBuffer::WriteInt(static_cast<std::int32_t>(config.beans.size()), buffer, offset);
    for (const auto& bean : config.beans) {
        XBuffer::WriteString(bean.name, buffer, offset);
        XBuffer::WriteBytes(bean.data, buffer, offset);
    }
    XBuffer::WriteInt(static_cast<std::int32_t>(config.bundles.size()), buffer, offset);
    for (const auto& entry : config.bundles) {
        XBuffer::WriteString(entry.name, buffer, offset);
        XBuffer::WriteString(entry.newName, buffer, offset);
        XBuffer::WriteInt(entry.offset, buffer, offset);
    }
}
} // namespace

AbcContainerConfig AbcContainerConfig::Read(std::span<const std::uint8_t> bytes, bool encrypt) {
    AbcContainerConfig config;
    try {
        std::int32_t offset = 0;
        const std::uint8_t keyLength = XBuffer::ReadByte(bytes, offset);
        // offset is 1 here. With a key length of 16, a 17-byte container passes with an empty body
        // and a 16-byte one throws.
        if (static_cast<std::size_t>(offset) + keyLength > bytes.size()) {
            throw PackedTableError("the code-package container ends inside its key");
        }
        config.key.assign(bytes.begin() + offset, bytes.begin() + offset + keyLength);
        // Copied because deciphering works in place and the input is read-only. The key and its
        // length byte stay outside the copy and are read as stored.
        std::vector<std::uint8_t> body(bytes.begin() + offset + keyLength, bytes.end());
        if (encrypt) {
            // An empty key is accepted only for a plain container; an encrypted one would have
            // nothing to decipher with.
            if (keyLength == 0) {
                throw PackedTableError("the encrypted code-package container has a key length of 0");
            }
            XorCipher(config.key).Apply(body, 0);
        }
        readBody(config, body);
    } catch (const XBufferOutOfIndexException&) {
        // Turns the buffer reader's exception into the error type used for bad lengths and keys,
        // so callers handle one kind.
        throw PackedTableError("the code-package container is cut off");
    }
    return config;
}

std::vector<std::uint8_t> AbcContainerConfig::Write(bool encrypt) const {
    std::int32_t length = 0;
    // An empty buffer makes this a measuring run: only length advances, and the body is then
    // allocated at exactly that size.
    writeBody(*this, {}, length);
    std::vector<std::uint8_t> body(static_cast<std::size_t>(length));
    std::int32_t offset = 0;
    writeBody(*this, body, offset);
    return BibContainerConfig::KeyedBody(key, encrypt, std::move(body), "code-package container");
}

} // namespace nolt

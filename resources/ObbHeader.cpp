/*
 * Turns the expansion-file header into bytes and back, with one layout routine, writeBody, behind
 * measuring, hashing and final output. Write runs it twice, first with a zero length and the
 * placeholder to obtain the digest, then with the real values over the same bytes. Read goes the
 * other way: it cuts out the header, blanks a copy in the same manner to compare digests, and
 * parses the entries only once they match. Both sides must therefore use the same placeholder and
 * blank the same fields.
 */
#include "resources/ObbHeader.h"

#include "engine/io/Md5.h"
#include "foundation/XBuffer.h"
#include "foundation/XBufferOutOfIndexException.h"

namespace nolt {

namespace {
// Smallest entry: an empty key, the version and the offset.
constexpr std::size_t kMinEntrySize = XBuffer::shortSize + 2 * XBuffer::intSize;
constexpr std::int32_t kDigestAt = XBuffer::intSize;

// The placeholder has to be as long as the digest it gives way to; otherwise the fields behind it
// would shift between the hashing pass and the final one.
void checkPlaceholder(std::string_view placeholder) {
    if (placeholder.size() != static_cast<std::size_t>(ObbHeader::kDigestLength)) {
        throw ObbHeaderError("the expansion-file placeholder must have 32 characters");
    }
}

// The header's digest with the length and digest fields blanked as the writer hashed them.
std::string digestOf(std::span<const std::uint8_t> header, std::string_view placeholder) {
    // Blanking overwrites a copy in place, which fits only because Read has already made sure that
    // the stored digest has 32 characters.
    std::vector<std::uint8_t> blanked(header.begin(), header.end());
    std::int32_t at = 0;
    XBuffer::WriteInt(0, blanked, at);
    XBuffer::WriteString(placeholder, blanked, at);
    return engine::Md5::Hex(blanked);
}

// With an empty out span this only advances at, which is how Length measures. A header without
// entries takes 4 + 34 + 2 + 8 + 4 = 52 bytes, and each entry adds 10 plus the bytes of its key.
void writeBody(const ObbHeader& header, std::int32_t length, std::string_view digest, std::span<std::uint8_t> out,
               std::int32_t& at) {
    XBuffer::WriteInt(length, out, at);
    XBuffer::WriteString(digest, out, at);
    XBuffer::WriteString({}, out, at);
    XBuffer::WriteLong(0, out, at);
    XBuffer::WriteInt(static_cast<std::int32_t>(header.entries.size()), out, at);
    for (const auto& entry : header.entries) {
        XBuffer::WriteString(entry.key, out, at);
        XBuffer::WriteInt(entry.version, out, at);
        XBuffer::WriteInt(entry.offset, out, at);
    }
}

std::vector<ObbHeader::Entry> readEntries(std::span<const std::uint8_t> header, std::int32_t at,
                                          std::uint64_t fileLength) {
    const std::int32_t count = XBuffer::ReadInt(header, at);
    // Checked before the vector is allocated, so a huge count cannot request memory the header
    // could never fill. With 35 bytes left and at least 10 per entry, 3 is the highest count
    // accepted.
    if (count < 0 || static_cast<std::size_t>(count) > (header.size() - static_cast<std::size_t>(at)) / kMinEntrySize) {
        throw ObbHeaderError("the obb header claims " + std::to_string(count) + " entries");
    }
    std::vector<ObbHeader::Entry> entries(static_cast<std::size_t>(count));
    for (auto& entry : entries) {
        entry.key = XBuffer::ReadString(header, at);
        entry.version = XBuffer::ReadInt(header, at);
        entry.offset = XBuffer::ReadInt(header, at);
        // A bundle starts after the header and inside the file.
        if (entry.offset < static_cast<std::int32_t>(header.size()) ||
            static_cast<std::uint64_t>(entry.offset) >= fileLength) {
            throw ObbHeaderError("the obb entry " + entry.key + " lies outside the file: offset " +
                                 std::to_string(entry.offset) + " of " + std::to_string(fileLength) + " bytes");
        }
    }
    return entries;
}
} // namespace

ObbHeader ObbHeader::Read(std::span<const std::uint8_t> head, std::uint64_t fileLength, std::string_view placeholder) {
    checkPlaceholder(placeholder);
    if (fileLength < XBuffer::intSize || head.size() < XBuffer::intSize) {
        throw ObbHeaderError(kShortForLength);
    }
    std::int32_t at = 0;
    const std::int32_t length = XBuffer::ReadInt(head, at);
    // The lower bound comes first, so a negative length is refused before the casts to unsigned
    // types could turn it into a large number.
    if (length < kDigestAt || static_cast<std::uint64_t>(length) > fileLength ||
        static_cast<std::size_t>(length) > head.size()) {
        throw ObbHeaderError(kShortForHeader);
    }
    // From here on reads are confined to the claimed length, so a damaged string length cannot run
    // on into bundle data.
    const auto header = head.first(static_cast<std::size_t>(length));
    std::string digest;
    try {
        digest = XBuffer::ReadString(header, at);
    } catch (const XBufferOutOfIndexException&) {
        throw ObbHeaderError(kDigestFailed);
    }
    if (digest.size() != static_cast<std::size_t>(kDigestLength) || digestOf(header, placeholder) != digest) {
        throw ObbHeaderError(kDigestFailed);
    }
    try {
        (void)XBuffer::ReadString(header, at);
        (void)XBuffer::ReadLong(header, at);
        return ObbHeader{readEntries(header, at, fileLength)};
    } catch (const XBufferOutOfIndexException&) {
        throw ObbHeaderError("the obb header ends inside its entries");
    }
}

// Any 32 characters measure the same, so neither the placeholder nor the digest is needed. Offsets
// have a fixed width, so a caller can take the length first and fill in the offsets afterwards.
std::int32_t ObbHeader::Length() const {
    std::int32_t at = 0;
    writeBody(*this, 0, std::string(kDigestLength, '0'), {}, at);
    return at;
}

std::vector<std::uint8_t> ObbHeader::Write(std::string_view placeholder) const {
    checkPlaceholder(placeholder);
    const std::int32_t length = Length();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    std::int32_t at = 0;
    writeBody(*this, 0, placeholder, bytes, at);
    const std::string digest = engine::Md5::Hex(bytes);
    at = 0;
    // The second pass rewrites every field in the same place; just the length and the digest
    // differ from the hashed bytes.
    writeBody(*this, length, digest, bytes, at);
    return bytes;
}

} // namespace nolt

/*
 * Presents the payload of a keyed file as if it were a file of its own. The constructor reads the
 * key header and sets payloadStart; after that, positions are converted between payload positions
 * for callers and file positions in the base class by adding or subtracting payloadStart.
 * Position, SetPosition and Length mean file positions when qualified with FileStream and payload
 * positions when not.
 */
#include "resources/EncryptFileStream.h"

#include "engine/assets/StreamingAssets.h"
#include "resources/EncryptStreamError.h"

namespace nolt {

// payloadStart is declared before cipher, so its initialiser has already run when readKey, called
// to build cipher, assigns it; in the other order it would be reset to 0.
EncryptFileStream::EncryptFileStream(const std::string& path, std::uint64_t offset)
    : engine::FileStream(engine::StreamingAssets::ToFilePath(path)), cipher(readKey(offset)) {
    FileStream::SetPosition(payloadStart);
}

namespace {
// The header is read before the cipher exists, so through the plain file reads only.
bool readPlain(engine::FileStream& file, std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        // The qualified name bypasses the override of Read, which would use the unbuilt cipher. A
        // short read is continued; a read of 0 bytes means the file has ended.
        const std::size_t n = file.engine::FileStream::Read(buffer, filled, buffer.size() - filled);
        if (n == 0) {
            return false;
        }
        filled += n;
    }
    return true;
}
} // namespace

std::vector<std::uint8_t> EncryptFileStream::readKey(std::uint64_t offset) {
    const std::string where = this->path() + " at offset " + std::to_string(offset);
    FileStream::SetPosition(static_cast<std::int64_t>(offset));
    std::uint8_t keyLength = 0;
    if (!readPlain(*this, std::span(&keyLength, 1))) {
        throw EncryptStreamError("the encrypted stream in " + where + " ends before its key");
    }
    if (keyLength == 0) {
        throw EncryptStreamError("the encrypted stream in " + where + " has a key length of 0");
    }
    std::vector<std::uint8_t> key(keyLength);
    if (!readPlain(*this, key)) {
        throw EncryptStreamError("the encrypted stream in " + where + " ends inside its key");
    }
    payloadStart = static_cast<std::int64_t>(offset) + keyLength + 1;
    return key;
}

// With a 16-byte key at offset 0, payloadStart is 17 and a 117-byte file has a Length of 100.
std::int64_t EncryptFileStream::Length() const {
    return FileStream::Length() - payloadStart;
}

std::int64_t EncryptFileStream::Position() const {
    return FileStream::Position() - payloadStart;
}

void EncryptFileStream::SetPosition(std::int64_t value) {
    FileStream::SetPosition(value + payloadStart);
}

std::int64_t EncryptFileStream::Seek(std::int64_t offset, engine::SeekOrigin origin) {
    const std::int64_t base = origin == engine::SeekOrigin::Begin     ? 0
                              : origin == engine::SeekOrigin::Current ? Position()
                                                                      : Length();
    SetPosition(base + offset);
    return Position();
}

std::size_t EncryptFileStream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) {
    checkRange(buffer, offset, count);
    const std::int64_t start = Position();
    // Decoded straight from the mapping into the buffer, in one pass.
    const auto view = mapped(FileStream::Position(), count);
    // The cipher takes the payload position, so payload byte 0 pairs with key byte 0 wherever the
    // header lies in the file.
    cipher.ApplyFrom(view, buffer.subspan(offset, view.size()), static_cast<std::uint64_t>(start));
    FileStream::SetPosition(FileStream::Position() + static_cast<std::int64_t>(view.size()));
    return view.size();
}

} // namespace nolt

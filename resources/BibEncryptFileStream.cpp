/*
 * Reads one bundle out of a file that many streams share through a table of handles. Opening finds
 * or creates the handle, reads the key through it and notes where the payload begins; Read then
 * maps bytes at payloadStart plus the stream's own logicOffset and decodes them. The lock guards
 * the table and the shared handle, while logicOffset belongs to one stream.
 */
#include "resources/BibEncryptFileStream.h"

#include "engine/assets/StreamingAssets.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/IoError.h"
#include "engine/io/NotImplementedError.h"
#include "engine/io/NotSupportedError.h"
#include "engine/io/TruncatedDataError.h"
#include "resources/EncryptStreamError.h"

#include <map>
#include <mutex>

namespace nolt {

namespace {
// One handle per file, shared by every stream of it; streams read on the loading thread too.
struct HandleFields {
    std::map<std::string, std::shared_ptr<engine::FileStream>> allFileStreamDic;
};

engine::Locked<HandleFields>& handles() {
    return engine::ResetLockedState<HandleFields>();
}

// Under lock.
std::shared_ptr<engine::FileStream> handleOf(const std::string& filePath) {
    auto& allFileStreamDic = handles().allFileStreamDic;
    auto& handle = allFileStreamDic[filePath];
    if (!handle) {
        try {
            handle = std::make_shared<engine::FileStream>(filePath);
        } catch (...) {
            // The lookup has already added an empty slot; left behind, it would be counted by
            // OpenHandleCount.
            allFileStreamDic.erase(filePath);
            throw;
        }
    }
    return handle;
}
} // namespace

std::vector<std::uint8_t> BibEncryptFileStream::readKey(const std::string& filePath, std::uint64_t offset) {
    // Held until the key is read, because SetPosition and ReadExactly use the position of the
    // shared handle, which another stream opening on the same file could move in between.
    std::lock_guard guard(handles().lock);
    fileStream = handleOf(filePath);
    const std::string where = filePath + " at offset " + std::to_string(offset);
    try {
        fileStream->SetPosition(static_cast<std::int64_t>(offset));
        std::uint8_t keyLength = 0;
        fileStream->ReadExactly(std::span(&keyLength, 1));
        if (keyLength == 0) {
            throw EncryptStreamError("the encrypted stream in " + where + " has a key length of 0");
        }
        std::vector<std::uint8_t> key(keyLength);
        fileStream->ReadExactly(key);
        // For offset 1000 and a 16-byte key the payload starts at 1017, after one length byte and
        // the key.
        payloadStart = static_cast<std::int64_t>(offset) + keyLength + 1;
        return key;
    } catch (const engine::TruncatedDataError&) {
        throw EncryptStreamError("the encrypted stream in " + where + " ends inside its key");
    }
}

// readKey runs while cipher is being built and assigns fileStream and payloadStart. cipher has to
// stay declared after both, or their own initialisers would run later and wipe these values.
BibEncryptFileStream::BibEncryptFileStream(const std::string& path, std::uint64_t offset)
    : cipher(readKey(engine::StreamingAssets::ToFilePath(path), offset)) {}

std::int64_t BibEncryptFileStream::Length() const {
    throw engine::NotImplementedError("the length of a stream inside the build-in container is not known");
}

void BibEncryptFileStream::SetPosition(std::int64_t value) {
    if (value < 0) {
        throw engine::IoError("cannot move before the start of a stream in " + fileStream->path());
    }
    logicOffset = value;
}

std::int64_t BibEncryptFileStream::Seek(std::int64_t offset, engine::SeekOrigin origin) {
    if (origin == engine::SeekOrigin::End) {
        throw engine::NotSupportedError("a stream inside the build-in container cannot seek from its end");
    }
    SetPosition(origin == engine::SeekOrigin::Begin ? offset : logicOffset + offset);
    return logicOffset;
}

std::size_t BibEncryptFileStream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) {
    checkRange(buffer, offset, count);
    const std::int64_t start = logicOffset;
    std::span<const std::uint8_t> view;
    {
        // The mapped file never changes under the handle, so only taking the bytes' place needs
        // the lock.
        std::lock_guard guard(handles().lock);
        view = fileStream->mapped(payloadStart + logicOffset, count);
        logicOffset += static_cast<std::int64_t>(view.size());
    }
    // The key phase follows the position before the read, so reads after a seek decode correctly:
    // position 20 with a 16-byte key begins at key byte 4. The view can be shorter than count, so
    // its own size bounds the output.
    cipher.ApplyFrom(view, buffer.subspan(offset, view.size()), static_cast<std::uint64_t>(start));
    return view.size();
}

std::size_t BibEncryptFileStream::OpenHandleCount() {
    std::lock_guard guard(handles().lock);
    return handles().allFileStreamDic.size();
}

} // namespace nolt

/*
 * Maps the whole file at construction; from then on a read asks mapped() for a view at the current
 * position, copies it out and advances by the bytes it got. Seeking goes through SetPosition,
 * which holds the one check against negative positions. An empty file leaves the mapping null with
 * length zero, and mapped() then answers empty at every position.
 */
#include "engine/io/FileStream.h"

#include "engine/io/IoError.h"
#include "engine/io/NotSupportedError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
// Callers pass errno as an argument, so its value is taken before the string building here can
// change it.
[[noreturn]] void fail(std::string_view action, const std::string& path, int error) {
    throw IoError(std::string(action) + " " + path + ": " + std::strerror(error));
}

// Closes the descriptor when opening ends, mapped or not: the mapping keeps the file's pages.
struct Descriptor {
    int value;
    ~Descriptor() {
        if (value >= 0) {
            ::close(value);
        }
    }
};
} // namespace

FileStream::FileStream(std::string path) : filePath(std::move(path)) {
    const Descriptor file{::open(filePath.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.value < 0) {
        fail("cannot open", filePath, errno);
    }
    struct stat info {};
    if (::fstat(file.value, &info) != 0) {
        fail("cannot open", filePath, errno);
    }
    // Opening a folder with O_RDONLY succeeds, so the type has to be checked before mapping.
    if (!S_ISREG(info.st_mode)) {
        fail("cannot open", filePath, EISDIR);
    }
    // An empty file has nothing to map and reads as empty.
    if (info.st_size == 0) {
        // mmap refuses a length of zero. The mapping stays null, so the destructor unmaps nothing.
        return;
    }
    const auto length = static_cast<std::size_t>(info.st_size);
    void* view = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, file.value, 0);
    if (view == MAP_FAILED) {
        fail("cannot map", filePath, errno);
    }
    mapping = static_cast<const std::uint8_t*>(view);
    mappingLength = length;
}

FileStream::~FileStream() {
    if (mapping) {
        ::munmap(const_cast<std::uint8_t*>(mapping), mappingLength);
    }
}

// A position past the end is accepted; Read then answers 0.
void FileStream::SetPosition(std::int64_t value) {
    if (value < 0) {
        throw IoError("cannot move before the start of " + filePath);
    }
    filePosition = value;
}

// With a length of 100, an offset of -10 from End gives position 90.
std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
    const std::int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? filePosition : Length();
    SetPosition(base + offset);
    return filePosition;
}

std::span<const std::uint8_t> FileStream::mapped(std::int64_t position, std::size_t count) const {
    // Runs before the subtraction below, which would otherwise wrap. In a 100-byte file, position
    // 90 with count 20 yields 10 bytes.
    if (position < 0 || static_cast<std::uint64_t>(position) >= mappingLength) {
        return {};
    }
    const auto start = static_cast<std::size_t>(position);
    return {mapping + start, std::min(count, mappingLength - start)};
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) {
    checkRange(buffer, offset, count);
    const auto view = mapped(filePosition, count);
    // An empty view may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!view.empty()) {
        std::memcpy(buffer.data() + offset, view.data(), view.size());
    }
    filePosition += static_cast<std::int64_t>(view.size());
    return view.size();
}

void FileStream::Write(std::span<const std::uint8_t>) {
    throw NotSupportedError("the file stream is read-only");
}

void FileStream::SetLength(std::int64_t) {
    throw NotSupportedError("the file stream is read-only");
}

} // namespace engine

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
[[noreturn]] void fail(std::string_view action, const std::string& path, int error) {
    throw IoError(std::string(action) + " " + path + ": " + std::strerror(error));
}
} // namespace

FileStream::FileStream(const std::filesystem::path& path) : filePath(path.string()) {
    descriptor = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        fail("cannot open", filePath, errno);
    }
    struct stat info {};
    const int error = ::fstat(descriptor, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EISDIR;
    if (error != 0) {
        ::close(descriptor);
        descriptor = -1;
        fail("cannot open", filePath, error);
    }
    // Without a mapping every read is a positioned read; nothing else changes.
    if (info.st_size > 0) {
        void* view = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_SHARED, descriptor, 0);
        if (view != MAP_FAILED) {
            mapping = static_cast<const std::uint8_t*>(view);
            mappingLength = static_cast<std::size_t>(info.st_size);
        }
    }
}

FileStream::~FileStream() {
    if (mapping) {
        ::munmap(const_cast<std::uint8_t*>(mapping), mappingLength);
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

std::int64_t FileStream::Length() const {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        fail("cannot read the size of", filePath, errno);
    }
    return static_cast<std::int64_t>(info.st_size);
}

void FileStream::SetPosition(std::int64_t value) {
    if (value < 0) {
        throw IoError("cannot move before the start of " + filePath);
    }
    filePosition = value;
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
    const std::int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? filePosition : Length();
    SetPosition(base + offset);
    return filePosition;
}

std::span<const std::uint8_t> FileStream::mapped(std::int64_t position, std::size_t count) const {
    if (position < 0 || static_cast<std::uint64_t>(position) >= mappingLength) {
        return {};
    }
    const auto start = static_cast<std::size_t>(position);
    return {mapping + start, std::min(count, mappingLength - start)};
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) {
    checkRange(buffer, offset, count);
    const auto view = mapped(filePosition, count);
    if (!view.empty()) {
        std::memcpy(buffer.data() + offset, view.data(), view.size());
    }
    std::size_t total = view.size();
    while (total < count) {
        const ssize_t n = ::pread(descriptor, buffer.data() + offset + total, count - total,
                                  static_cast<off_t>(filePosition + static_cast<std::int64_t>(total)));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            fail("cannot read", filePath, errno);
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
    }
    filePosition += static_cast<std::int64_t>(total);
    return total;
}

void FileStream::Write(std::span<const std::uint8_t>) {
    throw NotSupportedError("the file stream is read-only");
}

void FileStream::SetLength(std::int64_t) {
    throw NotSupportedError("the file stream is read-only");
}

} // namespace engine

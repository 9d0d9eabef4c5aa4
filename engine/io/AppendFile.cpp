#include "engine/io/AppendFile.h"

#include "engine/io/File.h"
#include "engine/io/IoError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
[[noreturn]] void fail(std::string_view action, const std::filesystem::path& path, int error) {
    throw IoError(std::string(action) + " " + path.string() + ": " + std::strerror(error));
}
} // namespace

AppendFile::AppendFile(std::filesystem::path path) : filePath(std::move(path)) {
    descriptor = ::open(filePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        fail("cannot open", filePath, errno);
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        const int error = errno;
        ::close(descriptor);
        fail("cannot open", filePath, error);
    }
    device = static_cast<std::uint64_t>(info.st_dev);
    inode = static_cast<std::uint64_t>(info.st_ino);
}

AppendFile::~AppendFile() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

void AppendFile::Close() {
    const int closed = ::close(descriptor);
    descriptor = -1;
    if (closed != 0) {
        fail("cannot append to", filePath, errno);
    }
}

void AppendFile::Append(std::span<const std::uint8_t> data) {
    File::CheckWriteFault(filePath);
    std::size_t done = 0;
    int error = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(descriptor, data.data() + done, data.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    if (error == 0) {
        return;
    }
    // A part of a record would break the next one: the file goes back to its old end.
    struct stat info {};
    if (done > 0 && ::fstat(descriptor, &info) == 0 &&
        ::ftruncate(descriptor, info.st_size - static_cast<off_t>(done)) != 0) {
        error = errno;
    }
    fail("cannot append to", filePath, error);
}

void AppendFile::Append(std::string_view text) {
    Append(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool AppendFile::StillNamed() const {
    struct stat info {};
    return ::stat(filePath.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_dev) == device &&
           static_cast<std::uint64_t>(info.st_ino) == inode;
}

} // namespace engine

#include "engine/io/File.h"

#include "engine/core/World.h"
#include "engine/io/AppendFile.h"
#include "engine/io/IoError.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {
namespace fs = std::filesystem;

[[noreturn]] void fail(std::string_view action, const fs::path& path, int error) {
    throw IoError(std::string(action) + " " + path.string() + ": " + std::strerror(error));
}

// The test hook for full disks. Armed is read on every write, so an unset hook costs one load.
struct FaultHook {
    std::mutex lock;
    std::shared_ptr<const File::WriteFault> fault;
    std::atomic<bool> armed{false};
};
FaultHook faultHook;

void checkWriteFault(const fs::path& target) {
    if (!faultHook.armed.load(std::memory_order_acquire)) {
        return;
    }
    std::shared_ptr<const File::WriteFault> fault;
    {
        std::lock_guard guard(faultHook.lock);
        fault = faultHook.fault;
    }
    if (!fault) {
        return;
    }
    if (const int error = (*fault)(target); error != 0) {
        fail("cannot write", target, error);
    }
}

constexpr std::string_view kTemporaryTail = ".XXXXXX";

// The name mkstemp gives a write of the target: "." + target name + "." + six characters.
bool isTemporaryName(const std::string& name) {
    return name.size() > kTemporaryTail.size() + 1 && name.front() == '.' &&
           name[name.size() - kTemporaryTail.size()] == '.';
}

// The path of the target's temporary files up to their tail: "." + the target's name.
std::string temporaryStem(const fs::path& target) {
    return (target.parent_path() / std::string(".").append(target.filename().string())).string();
}

// A name for a write of the target that no other file has yet: "." + target name + "." + six
// characters, so a crash between naming and rename leaves a file DeleteTemporaries knows.
std::string temporaryName(const fs::path& target) {
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    std::string name = temporaryStem(target).append(".");
    for (std::size_t i = 1; i < kTemporaryTail.size(); ++i) {
        name.push_back(kLetters[letter(random)]);
    }
    return name;
}

// The file a write fills before it takes the target's name. Where the file system allows, it
// has no name until the commit links it in (one folder update per file instead of a create and
// a rename, and a crash leaves nothing behind); else it is a named temporary file renamed over
// the target. Removed unless committed.
class TempFile {
public:
    explicit TempFile(const fs::path& target) {
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        // An unnamed file is named through /proc, which a chroot may lack.
        static const bool canName = ::access("/proc/self/fd", F_OK) == 0;
        descriptor = canName ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644) : -1;
        if (descriptor < 0 && canName && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            fail("cannot create a temporary file for", target, errno);
        }
        if (descriptor < 0) {
            name = temporaryStem(target).append(kTemporaryTail);
            descriptor = ::mkstemp(name.data());
        }
        if (descriptor < 0) {
            fail("cannot create a temporary file for", target, errno);
        }
    }
    ~TempFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        if (!committed && !name.empty()) {
            ::unlink(name.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void write(std::span<const std::uint8_t> data, const fs::path& target) {
        while (!data.empty()) {
            const ssize_t written = ::write(descriptor, data.data(), data.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                fail("cannot write", target, written < 0 ? errno : EIO);
            }
            data = data.subspan(static_cast<std::size_t>(written));
        }
    }

    void commit(const fs::path& target, bool flush) {
        // Temporary files are private; stored files are ordinary files of the app.
        if (::fchmod(descriptor, 0644) != 0 || (flush && ::fsync(descriptor) != 0)) {
            fail("cannot write", target, errno);
        }
        // An unflushed file starts on its way to the disk now, so the flush a record waits for
        // later finds little left. Only a hint: that flush reports any failure.
        if (!flush) {
            ::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        if (name.empty() && linkTo(target)) {
            committed = true;
            return;
        }
        const int closing = std::exchange(descriptor, -1);
        if (::close(closing) != 0) {
            fail("cannot write", target, errno);
        }
        if (::rename(name.c_str(), target.c_str()) != 0) {
            fail("cannot replace", target, errno);
        }
        committed = true;
    }

private:
    // Gives the unnamed file the target's name; false when a file holds that name, the file then
    // named as a temporary for the rename over it.
    bool linkTo(const fs::path& target) {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        for (int error = errno;; error = errno) {
            if (error != EEXIST) {
                fail("cannot replace", target, error);
            }
            std::string candidate = temporaryName(target);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name = std::move(candidate);
                return false;
            }
        }
    }

    std::string name;
    int descriptor = -1;
    bool committed = false;
};
} // namespace

bool File::Exists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool File::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::uint8_t> File::ReadAllBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("cannot open", path, errno);
    }
    std::vector<std::uint8_t> bytes;
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    if (in.bad()) {
        fail("cannot read", path, errno);
    }
    return bytes;
}

std::string File::ReadAllText(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

namespace {
std::atomic<std::uint64_t> writes{0};
} // namespace

void File::WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> data) {
    checkWriteFault(path);
    TempFile temp(path);
    temp.write(data, path);
    temp.commit(path, true);
    // Counted once the file is in place: a cache that read the count and then found no file
    // sees a new count afterwards.
    writes.fetch_add(1, std::memory_order_acq_rel);
}

std::uint64_t File::WriteCount() {
    return writes.load(std::memory_order_acquire);
}

void File::WriteAllBytesDeferred(const fs::path& path, std::span<const std::uint8_t> data) {
    checkWriteFault(path);
    TempFile temp(path);
    temp.write(data, path);
    temp.commit(path, false);
    writes.fetch_add(1, std::memory_order_acq_rel);
}

void File::SyncFileSystem(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        fail("cannot open", path, errno);
    }
    const int synced = ::syncfs(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (synced != 0) {
        fail("cannot flush the file system of", path, error);
    }
}

void File::WriteAllText(const fs::path& path, std::string_view text) {
    WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void File::AppendAllBytes(const fs::path& path, std::span<const std::uint8_t> data) {
    AppendFile file(path);
    file.Append(data);
    file.Close();
    writes.fetch_add(1, std::memory_order_acq_rel);
}

void File::AppendAllText(const fs::path& path, std::string_view text) {
    AppendAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void File::SetWriteFault(WriteFault fault) {
    World::OnReset(&faultHook, [] { File::SetWriteFault({}); });
    std::lock_guard guard(faultHook.lock);
    faultHook.fault = fault ? std::make_shared<const WriteFault>(std::move(fault)) : nullptr;
    faultHook.armed.store(faultHook.fault != nullptr, std::memory_order_release);
}

void File::CheckWriteFault(const fs::path& target) {
    checkWriteFault(target);
}

void File::Delete(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) {
        throw IoError("cannot delete " + path.string() + ": " + error.message());
    }
}

void File::DeleteTemporaries(const fs::path& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && isTemporaryName(it->path().filename().string())) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace engine

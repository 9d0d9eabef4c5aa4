#include "engine/io/Directory.h"

#include "engine/io/IoError.h"

#include <atomic>
#include <vector>

namespace engine {

namespace {
namespace fs = std::filesystem;

std::atomic<std::uint64_t> creates{0};

[[noreturn]] void fail(std::string_view action, const fs::path& path, const std::error_code& error) {
    throw IoError(std::string(action) + " " + path.string() + ": " + error.message());
}
} // namespace

bool Directory::Exists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void Directory::Create(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // Counted once the folder exists: a cache that read the count and then found the folder
    // missing sees a new count afterwards.
    creates.fetch_add(1, std::memory_order_acq_rel);
    if (error) {
        fail("cannot create the folder", path, error);
    }
    if (!Exists(path)) {
        throw IoError("cannot create the folder " + path.string() + ": a file of that name is in the way");
    }
}

std::uint64_t Directory::CreateCount() {
    return creates.load(std::memory_order_acquire);
}

void Directory::Delete(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        fail("cannot delete the folder", path, error);
    }
}

void Directory::DeleteContents(const fs::path& path) {
    if (!Exists(path)) {
        return;
    }
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    if (error) {
        fail("cannot list the folder", path, error);
    }
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, error);
        if (error) {
            fail("cannot delete", entry, error);
        }
    }
}

} // namespace engine

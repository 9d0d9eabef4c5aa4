/*
 * Builds a name from the prefix, process id, a counter and a random number, and tries again with
 * new numbers until it has created a folder.
 */
#include "tests/support/TempFolder.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace nolt::test {

std::filesystem::path MakeTempFolder(const std::string& prefix) {
    static std::atomic<int> counter{0};
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        const auto folder = base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                                    std::to_string(seed() % 1000000));
        // False means the name already exists, so the loop draws another; other failures throw.
        if (std::filesystem::create_directory(folder)) {
            return folder;
        }
    }
}

} // namespace nolt::test

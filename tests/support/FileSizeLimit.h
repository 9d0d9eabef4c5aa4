#pragma once
// While it lives, the process writes files up to a given size: a longer write is cut short (its
// signal ignored), as on a nearly full disk. Throws when the limit cannot be set.

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace nolt::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        if (::getrlimit(RLIMIT_FSIZE, &saved) != 0) {
            std::signal(SIGXFSZ, previousHandler);
            throw std::runtime_error("FileSizeLimit: getrlimit failed");
        }
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) {
            std::signal(SIGXFSZ, previousHandler);
            throw std::runtime_error("FileSizeLimit: setrlimit failed");
        }
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int);
};

} // namespace nolt::test

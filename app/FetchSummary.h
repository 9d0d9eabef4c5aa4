#pragma once
// What one run of the launcher fetched: the files of the forced and background sets written into
// the device's update folders since the summary was made, their bytes, and the rate over the
// run's seconds, as the last line the player reads. Files that an earlier run left are not
// counted. Main thread; the update folders are read once the start-up has set them up.

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

class FetchSummary {
public:
    FetchSummary();

    struct Fetched {
        int files = 0;
        std::int64_t bytes = 0;
    };
    [[nodiscard]] Fetched Count() const;
    // "Fetched 200 files (13.98 MB) in 2.1 s, 6.66 MB/s", or "Fetched nothing in 0.3 s".
    [[nodiscard]] std::string Line(double seconds) const;

private:
    std::filesystem::file_time_type started;
};

} // namespace app

/*
 * Measures a run by what it left on disk: the constructor notes the file clock's time, Count walks
 * the two update folders for regular files at least that new, and Line words the totals with a
 * rate. Nothing is cached, so each Line call walks the folders again.
 */
#include "app/FetchSummary.h"

#include "app/PlayerText.h"
#include "resources/NoltPathUtil.h"

#include <cmath>

namespace app {

namespace fs = std::filesystem;

FetchSummary::FetchSummary() : started(fs::file_time_type::clock::now()) {}

FetchSummary::Fetched FetchSummary::Count() const {
    Fetched fetched;
    for (const std::string& folder : {nolt::NoltPathUtil::abforcepath(), nolt::NoltPathUtil::abBackPath()}) {
        // With an error code, is_directory answers false for a missing folder, which then adds
        // nothing to the totals.
        std::error_code error;
        if (folder.empty() || !fs::is_directory(folder, error)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
            // Files are written under a temporary name and renamed: the rename keeps the write's time.
            if (entry.is_regular_file(error) && entry.last_write_time(error) >= started) {
                ++fetched.files;
                fetched.bytes += static_cast<std::int64_t>(entry.file_size(error));
            }
        }
    }
    return fetched;
}

std::string FetchSummary::Line(double seconds) const {
    const auto fetched = Count();
    if (fetched.files == 0) {
        return "Fetched nothing in " + PlayerText::Duration(seconds);
    }
    // Guards the division: 3000 bytes in 2 s give 1500 per second, while at zero seconds the byte
    // total itself stands as the rate.
    const auto rate = seconds > 0
                          ? static_cast<std::int64_t>(std::llround(static_cast<double>(fetched.bytes) / seconds))
                          : fetched.bytes;
    return "Fetched " + std::to_string(fetched.files) + (fetched.files == 1 ? " file (" : " files (") +
           PlayerText::Size(fetched.bytes) + ") in " + PlayerText::Duration(seconds) + ", " + PlayerText::Size(rate) +
           "/s";
}

} // namespace app

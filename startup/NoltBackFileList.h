#pragma once
// The optional background resource set that the game downloads while it runs; the start-up
// sequence only configures it. Process-wide singleton; main thread.
// Not yet built: the list, the comparison and the download.

#include "startup/NoltBaseDownloader.h"

namespace nolt {

class NoltBackFileList final : public NoltBaseDownloader {
public:
    static NoltBackFileList& Singleton();

    std::string downloadType;
    std::vector<std::string> downloadUrlList;
    [[nodiscard]] const char* className() const override { return "NoltBackFileList"; }
};

} // namespace nolt

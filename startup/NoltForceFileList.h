#pragma once
// Brings the forced resource set up to date during start-up; its callback runs when the set is
// complete. Process-wide singleton; main thread.
// Not yet built: the list, the selection, the downloads and the bookkeeping; CheckUpdate only
// keeps the callback, so the sequence waits.

#include "startup/NoltBaseDownloader.h"

namespace nolt {

class NoltForceFileList final : public NoltBaseDownloader {
public:
    static NoltForceFileList& Singleton();

    void CheckUpdate(int localVersion, engine::Action callback);
    using NoltBaseDownloader::CheckUpdate;

    [[nodiscard]] const char* className() const override { return "NoltForceFileList"; }

    int ForceCheckVersion = 0;
    std::vector<std::string> downloadUrlList;
    // The local version the last check was asked with.
    int checkedLocalVersion = -1;
};

} // namespace nolt

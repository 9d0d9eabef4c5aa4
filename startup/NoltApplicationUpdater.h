#pragma once
// Decides during start-up whether a newer app build must be offered, and offers it through the
// store or a package download. Process-wide singleton; main thread.
// Not yet built: the check, the prompt, the download and the installation.

#include "startup/NoltBaseDownloader.h"

namespace nolt {

class NoltApplicationUpdater final : public NoltBaseDownloader {
public:
    static NoltApplicationUpdater& Singleton();

    [[nodiscard]] const char* className() const override { return "NoltApplicationUpdater"; }
};

} // namespace nolt

#pragma once
// Reads the version configuration again on the game's request and tells what became outdated.
// Process-wide singleton; main thread. Not yet built: the fetch, the reading and the checks.

#include "startup/NoltBaseDownloader.h"

namespace nolt {

class NoltVersionConfigChecker final : public NoltBaseDownloader {
public:
    static NoltVersionConfigChecker& Singleton();

    [[nodiscard]] const char* className() const override { return "NoltVersionConfigChecker"; }
};

} // namespace nolt

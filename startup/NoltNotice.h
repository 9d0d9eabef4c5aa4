#pragma once
// The game's notice text, handed over unchanged. Process-wide singleton; main thread.
// Not yet built: the fetch.

#include "startup/NoltBaseDownloader.h"

namespace nolt {

class NoltNotice final : public NoltBaseDownloader {
public:
    static NoltNotice& Singleton();

    [[nodiscard]] const char* className() const override { return "NoltNotice"; }
};

} // namespace nolt

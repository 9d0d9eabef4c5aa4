#pragma once
// The maintenance notice with its validity window and reopening time. Process-wide singleton;
// main thread. Not yet built: the fetch and reading the document.

#include "startup/NoltBaseDownloader.h"

namespace nolt {

class NoltMaintainNotice final : public NoltBaseDownloader {
public:
    static NoltMaintainNotice& Singleton();

    [[nodiscard]] const char* className() const override { return "NoltMaintainNotice"; }
};

} // namespace nolt

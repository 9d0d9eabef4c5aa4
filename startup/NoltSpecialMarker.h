#pragma once
// The per-device review-mark query: its answer can put the client into review mode. Its callback
// runs once a pass has ended, whatever the result. Process-wide singleton; main thread.
// Not yet built: the query and reading its answer.

#include "startup/NoltBaseDownloader.h"

namespace nolt {

class NoltSpecialMarker final : public NoltBaseDownloader {
public:
    static NoltSpecialMarker& Singleton();

    [[nodiscard]] const char* className() const override { return "NoltSpecialMarker"; }
};

} // namespace nolt

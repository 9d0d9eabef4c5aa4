#pragma once
// The player's login history and its upload. Process-wide singleton; main thread.
// Not yet built: the query, the upload and reading the history.

#include "startup/NoltBaseDownloader.h"

namespace nolt {

class HistoryServer final : public NoltBaseDownloader {
public:
    static HistoryServer& Singleton();

    [[nodiscard]] const char* className() const override { return "HistoryServer"; }
};

} // namespace nolt

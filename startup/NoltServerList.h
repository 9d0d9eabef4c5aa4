#pragma once
// The list of game servers and the choice of the one to log in to. Process-wide singleton;
// main thread. Not yet built: the list and its reading.

#include "startup/NoltBaseDownloader.h"

namespace nolt {

class NoltServerList final : public NoltBaseDownloader {
public:
    static NoltServerList& Singleton();

    [[nodiscard]] const char* className() const override { return "NoltServerList"; }
};

} // namespace nolt

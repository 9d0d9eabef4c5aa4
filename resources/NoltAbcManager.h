#pragma once
// The code-package container: the hot-update module, dependencies, configuration tables and
// bundles of a second packed container, read once at the end of the start-up check. As a bundle
// source the router asks it first.
// Not yet built: reading the container; Init records its flag and the container holds nothing,
// so GetDll answers nothing, it holds no bundle and callers use the packaged files. Process-wide
// singleton; main thread.

#include "resources/NoltABSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nolt {

class NoltAbcManager final : public NoltABSource {
public:
    static NoltAbcManager& Singleton();

    void Init(bool useThis);
    [[nodiscard]] const std::optional<std::vector<std::uint8_t>>& GetDll() const { return dll; }

    // Holds no bundle until it is built: kNone, null, and an asynchronous open reports null at once.
    [[nodiscard]] int HeldVersion(const std::string& resName) override;
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> Open(const std::string& resName, int version) override;
    void OpenAsync(const std::string& resName, int version, ResPriority priority, OnOpened onOpened) override;

    std::optional<std::vector<std::uint8_t>> dll;
    // What the last Init was told (for the start-up sequence's checks); unset before any Init.
    std::optional<bool> initUseThis;
};

} // namespace nolt

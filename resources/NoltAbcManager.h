#pragma once
// The code-package container: the hot-update module, dependencies, configuration tables and
// bundles of a second packed container, read once at the end of the start-up check.
// Not yet built: reading the container; Init records its flag and the container holds nothing,
// so GetDll answers nothing and callers use the packaged files. Process-wide singleton; main thread.

#include "resources/NoltABRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nolt {

class NoltAbcManager {
public:
    static NoltAbcManager& Singleton();

    void Init(bool useThis);
    [[nodiscard]] const std::optional<std::vector<std::uint8_t>>& GetDll() const { return dll; }
    // Whether the container holds the bundle: never, until it is built.
    [[nodiscard]] bool Contains(const std::string&) const { return false; }
    void LoadAssetBundleAsync(const std::string& resName, const NoltABRequest::Callback& onCmp, ResPriority) {
        if (onCmp) {
            onCmp(resName, nullptr);
        }
    }

    std::optional<std::vector<std::uint8_t>> dll;
    // What the last Init was told (for the start-up sequence's checks); unset before any Init.
    std::optional<bool> initUseThis;
};

} // namespace nolt

#pragma once
// One place bundles come from, as the bundle router asks it: which version of a name it can
// serve, and opening that bundle at once or at a priority. Names are passed as the game asked
// for them; each source applies its own key rule (language folder, ".9"). A source that fetches
// files rather than holding them reports where the fetched file now lies, and the router opens
// it there. Main thread only.

#include "engine/assets/AssetBundle.h"
#include "resources/ResPriority.h"

#include <functional>
#include <memory>
#include <string>

namespace nolt {

class NoltABSource {
public:
    // How an asynchronous open ended: the bundle or null; or, from a source that fetched the file
    // into another source, that source, to open the file from now.
    struct Opened {
        std::shared_ptr<engine::AssetBundle> bundle;
        NoltABSource* fetchedInto = nullptr;
    };
    using OnOpened = std::function<void(const Opened& opened)>;

    static constexpr int kNone = -1;

    NoltABSource() = default;
    NoltABSource(const NoltABSource&) = delete;
    NoltABSource& operator=(const NoltABSource&) = delete;
    virtual ~NoltABSource() = default;

    // The version of the bundle this source can serve; kNone when it has none, 0 when it keeps
    // no versions.
    [[nodiscard]] virtual int HeldVersion(const std::string& resName) = 0;
    // The bundle at that version or newer (0: any) at once, or null; never waits.
    [[nodiscard]] virtual std::shared_ptr<engine::AssetBundle> Open(const std::string& resName, int version) = 0;
    // The same, reported once through onOpened; Sync reports inside this call.
    virtual void OpenAsync(const std::string& resName, int version, ResPriority priority, OnOpened onOpened) = 0;
};

} // namespace nolt

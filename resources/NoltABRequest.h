#pragma once
// One bundle load queued or in flight in a bundle load queue: everyone waiting for it (each
// distinct callback once), the engine's load request once it has started, the highest
// priority asked so far, and whether the callbacks have been served. Main thread only.

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/core/Delegate.h"
#include "resources/ResPriority.h"

#include <memory>
#include <string>
#include <vector>

namespace nolt {

class NoltABRequest {
public:
    using Callback =
        engine::Delegate<void(const std::string& name, const std::shared_ptr<engine::AssetBundle>& bundle)>;
    // In the order they were added; each distinct callback once.
    using Callbacks = std::vector<Callback>;

    // Adds the callback at the end, taking out an equal one added before; a null callback adds
    // nothing.
    void AddCallback(const Callback& onCmp) {
        if (!onCmp) {
            return;
        }
        std::erase(callBack, onCmp);
        callBack.push_back(onCmp);
    }

    Callbacks callBack;
    std::shared_ptr<engine::AssetBundleCreateRequest> request;
    ResPriority priority = ResPriority::Async;
    bool completed = false;
};

} // namespace nolt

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

namespace nolt {

class NoltABRequest {
public:
    using Callback =
        engine::Delegate<void(const std::string& name, const std::shared_ptr<engine::AssetBundle>& bundle)>;
    using Callbacks = engine::Event<const std::string&, const std::shared_ptr<engine::AssetBundle>&>;

    // Adds the callback unless it is already there; a null callback adds nothing.
    void AddCallback(const Callback& onCmp) {
        callBack.Remove(onCmp);
        callBack.Add(onCmp);
    }

    Callbacks callBack;
    std::shared_ptr<engine::AssetBundleCreateRequest> request;
    ResPriority priority = ResPriority::Async;
    bool completed = false;
};

} // namespace nolt

/*
 * Reads the channel's name and id from a packaged JSON asset into one shared State, from which
 * Channel and ChannelName hand out copies. Init has to find an id before Channel answers with
 * anything but the default, and it may be called again after a failure.
 */
#include "startup/NoltChannelManager.h"

#include "engine/app/Debug.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "foundation/JSON.h"
#include "foundation/JSONException.h"
#include "resources/BibResources.h"

namespace nolt {

namespace {

constexpr const char* kUnknownChannel = "-1";

struct State {
    std::string curChannel = kUnknownChannel;
    std::string curChannelName = "editor";
};

State& state() {
    return engine::ResetState<State>();
}

// Turns a parse error into null, so Init treats a malformed text like a missing object.
std::shared_ptr<JSONClass> parseChannel(std::string_view text) {
    try {
        return JSON::ParseClass(text);
    } catch (const JSONException& error) {
        Debuger::Err("failed to load the channel configuration", error.what());
        return nullptr;
    }
}

} // namespace

void NoltChannelManager::Init() {
    State& s = state();
    if (s.curChannel != kUnknownChannel) {
        return;
    }
    const auto asset = BibResources::Load<engine::TextAsset>("channel");
    if (!asset) {
        Debuger::Err("failed to load the channel configuration");
        return;
    }
    const auto root = parseChannel(asset->text());
    if (!root || !root->ContainsKey("current")) {
        return;
    }
    s.curChannelName = root->Get("current")->Value();
    // {"current":"a","a":"7"} gives the name "a" and the id "7". Without the member "a" the name
    // is set but the id stays "-1", so the next Init reads the asset again.
    if (root->ContainsKey(s.curChannelName)) {
        s.curChannel = root->Get(s.curChannelName)->Value();
    }
    Debuger::Log("curChannel->" + s.curChannelName + ":" + s.curChannel);
    engine::Debug::Log(" --curChannel->" + s.curChannelName + ":" + s.curChannel);
}

std::string NoltChannelManager::Channel() {
    return state().curChannel;
}

std::string NoltChannelManager::ChannelName() {
    return state().curChannelName;
}

} // namespace nolt

/*
 * Answers with a device model and identifier that are either set by a caller or defaulted. The
 * identifier is worked out on first request and then kept.
 */
#include "engine/app/SystemInfo.h"

#include "engine/core/ResetSingleton.h"
#include "engine/core/World.h"
#include "engine/io/Md5.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace engine {

namespace {
std::string machineIdentifier() {
    std::ifstream in("/etc/machine-id");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string id = text.str();
    // The hash covers the file's full contents, including any line break at the end, so trimming
    // the text would change the identifier. A missing file reads as empty.
    return id.empty() ? std::string() : Md5::Hex(std::string_view(id));
}

struct State {
    std::string model = "nolt headless player";
    std::optional<std::string> identifier;
};

State& state() {
    return engine::ResetState<State>();
}
} // namespace

const std::string& SystemInfo::deviceModel() {
    return state().model;
}

const std::string& SystemInfo::deviceUniqueIdentifier() {
    auto& identifier = state().identifier;
    // An unset optional means not looked up yet. An empty string counts as an answer, so a machine
    // without an id is not read again.
    if (!identifier) {
        identifier = machineIdentifier();
    }
    return *identifier;
}

void SystemInfo::SetDeviceModel(std::string model) {
    state().model = std::move(model);
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string identifier) {
    state().identifier = std::move(identifier);
}

} // namespace engine

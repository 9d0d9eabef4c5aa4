/*
 * Looks up exposed parameters by name in a map whose keys are fixed at construction, so a set
 * overwrites an entry and never adds one.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const auto it = parameters.find(parameter);
    if (it == parameters.end()) {
        return false;
    }
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const auto it = parameters.find(parameter);
    if (it == parameters.end()) {
        return false;
    }
    value = it->second;
    return true;
}

} // namespace engine

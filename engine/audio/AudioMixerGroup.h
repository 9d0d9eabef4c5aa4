#pragma once
// A group of an audio mixer that sources route their output to; it holds the mixer it was
// packed with, whose exposed parameters players set.

#include "engine/assets/Asset.h"
#include "engine/audio/AudioMixer.h"

#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup final : public Asset {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixer> mixer)
        : assetName(std::move(name)), mixerOfGroup(std::move(mixer)) {}

    [[nodiscard]] const std::string& name() const override { return assetName; }
    [[nodiscard]] AudioMixer* audioMixer() const { return mixerOfGroup.get(); }

private:
    std::string assetName;
    std::shared_ptr<AudioMixer> mixerOfGroup;
};

} // namespace engine

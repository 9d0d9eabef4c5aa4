#pragma once
// A sound as bundles carry it: sample rate, channel count, sample frames and the packed data.
// The headless engine plays nothing; length() is what players and timelines read. Immutable.

#include "engine/assets/Asset.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip final : public Asset {
public:
    AudioClip(std::string name, int frequency, int channels, int samples, std::vector<std::uint8_t> data)
        : assetName(std::move(name)), sampleRate(frequency), channelCount(channels), frames(samples),
          bytes(std::move(data)) {}

    [[nodiscard]] const std::string& name() const override { return assetName; }
    [[nodiscard]] int frequency() const { return sampleRate; }
    [[nodiscard]] int channels() const { return channelCount; }
    [[nodiscard]] int samples() const { return frames; }
    // Seconds; 0 for a clip without a sample rate.
    [[nodiscard]] float length() const {
        return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0.0f;
    }
    [[nodiscard]] std::span<const std::uint8_t> data() const { return bytes; }

private:
    std::string assetName;
    int sampleRate;
    int channelCount;
    int frames;
    std::vector<std::uint8_t> bytes;
};

} // namespace engine

#pragma once
// An audio mixer with its exposed float parameters. Only exposed parameters can be set or
// read; SetFloat and GetFloat answer false for any other name. Main thread only.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
public:
    AudioMixer(std::string name, std::map<std::string, float, std::less<>> exposed)
        : mixerName(std::move(name)), parameters(std::move(exposed)) {}

    [[nodiscard]] const std::string& name() const { return mixerName; }
    bool SetFloat(std::string_view parameter, float value);
    [[nodiscard]] bool GetFloat(std::string_view parameter, float& value) const;
    [[nodiscard]] const std::map<std::string, float, std::less<>>& exposedParameters() const { return parameters; }

private:
    std::string mixerName;
    std::map<std::string, float, std::less<>> parameters;
};

} // namespace engine

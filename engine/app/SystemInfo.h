#pragma once
// What the device tells about itself: its model and a unique identifier of the device. Both can
// be set (tests, the launcher); by default the model is the headless player's name and the
// identifier is derived from the machine's id, or empty when the machine has none. Main thread.

#include <string>

namespace engine {

class SystemInfo {
public:
    [[nodiscard]] static const std::string& deviceModel();
    [[nodiscard]] static const std::string& deviceUniqueIdentifier();

    static void SetDeviceModel(std::string model);
    static void SetDeviceUniqueIdentifier(std::string identifier);
};

} // namespace engine

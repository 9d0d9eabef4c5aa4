#pragma once
// The gateway to the Android side's current activity: calls its methods by name with text
// arguments. Every error (no Java side, a failing call) goes to the engine's error log and the
// call answers the empty value; nothing is retried. Process-wide; main thread only.
// Not yet built: the activity lookup and its cache; on Android the calls go to the platform
// side's activity class, elsewhere there is no Java side.

#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltAndroidBrigde {
public:
    static NoltAndroidBrigde& Singleton();

    void CallMethod(std::string_view methodName, std::vector<std::string> parameters = {});
    // The method's text result; "" after an error.
    [[nodiscard]] std::string CallMethodText(std::string_view methodName, std::vector<std::string> parameters = {});

    static constexpr const char* kActivityClass = "currentActivity";
};

} // namespace nolt

#pragma once
// The entry points the iOS side of the SDK calls into, and that the iOS start-up path reports
// through. This build has no iOS SDK: every entry does nothing, and the two that answer text
// answer "". Any thread.

#include <string>
#include <string_view>

namespace nolt {

class HostBridge {
public:
    static void onBind(std::string_view message);
    static void onLogin(std::string_view message);
    static void onLogout(std::string_view message);
    static void onOpen(std::string_view message);
    [[nodiscard]] static std::string onOtherCall(std::string_view message);
    // Takes the launch-flow record that Android gets through "do_record_role_info".
    static void onRoleInfo(std::string_view message);
    static void onGameLog(std::string_view message);
    [[nodiscard]] static std::string onGetMetaValue(std::string_view message);
};

} // namespace nolt

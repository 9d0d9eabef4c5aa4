/*
 * Each entry ignores its message, which is why the parameters are unnamed, and no state is kept
 * between calls or shared among them.
 */
#include "foundation/HostBridge.h"

namespace nolt {

void HostBridge::onBind(std::string_view) {}
void HostBridge::onLogin(std::string_view) {}
void HostBridge::onLogout(std::string_view) {}
void HostBridge::onOpen(std::string_view) {}
std::string HostBridge::onOtherCall(std::string_view) {
    return {};
}
void HostBridge::onRoleInfo(std::string_view) {}
void HostBridge::onGameLog(std::string_view) {}
std::string HostBridge::onGetMetaValue(std::string_view) {
    return {};
}

} // namespace nolt

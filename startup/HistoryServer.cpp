#include "startup/HistoryServer.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

HistoryServer& HistoryServer::Singleton() {
    return engine::ResetSingleton<HistoryServer>();
}

} // namespace nolt

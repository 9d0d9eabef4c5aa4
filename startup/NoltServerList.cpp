#include "startup/NoltServerList.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

NoltServerList& NoltServerList::Singleton() {
    return engine::ResetSingleton<NoltServerList>();
}

} // namespace nolt

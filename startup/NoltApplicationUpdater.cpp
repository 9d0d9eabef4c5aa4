#include "startup/NoltApplicationUpdater.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

NoltApplicationUpdater& NoltApplicationUpdater::Singleton() {
    return engine::ResetSingleton<NoltApplicationUpdater>();
}

} // namespace nolt

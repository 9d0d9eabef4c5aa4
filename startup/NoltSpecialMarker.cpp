#include "startup/NoltSpecialMarker.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

NoltSpecialMarker& NoltSpecialMarker::Singleton() {
    return engine::ResetSingleton<NoltSpecialMarker>();
}

} // namespace nolt

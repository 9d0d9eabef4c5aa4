#include "startup/NoltEventMarker.h"

#include "engine/core/ResetSingleton.h"
#include "startup/NoltVersionConfig.h"

namespace nolt {

NoltEventMarker& NoltEventMarker::Singleton() {
    return engine::ResetSingleton<NoltEventMarker>();
}

void NoltEventMarker::Mark(std::string_view evt, std::string_view /*remark*/) {
    if (!NoltVersionConfig::IsUnderMark()) {
        return;
    }
    markedEvents.emplace_back(evt);
}

} // namespace nolt

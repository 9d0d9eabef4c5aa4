#include "startup/NoltEventMarker.h"

#include "engine/core/World.h"
#include "startup/NoltVersionConfig.h"

#include <memory>

namespace nolt {

NoltEventMarker& NoltEventMarker::Singleton() {
    static std::unique_ptr<NoltEventMarker> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltEventMarker>();
    return *instance;
}

void NoltEventMarker::Mark(std::string_view evt, std::string_view /*remark*/) {
    if (!NoltVersionConfig::IsUnderMark())
        return;
    markedEvents.emplace_back(evt);
}

} // namespace nolt

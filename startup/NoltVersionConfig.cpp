#include "startup/NoltVersionConfig.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

namespace {
bool& underMark() {
    static bool mark = false;
    static const bool registered = (engine::World::OnReset(&mark, [] { mark = false; }), true);
    (void)registered;
    return mark;
}
} // namespace

NoltVersionConfig& NoltVersionConfig::Singleton() {
    static std::unique_ptr<NoltVersionConfig> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltVersionConfig>();
    return *instance;
}

bool NoltVersionConfig::IsUnderMark() {
    return underMark();
}

void NoltVersionConfig::SetIsUnderMark(bool value) {
    underMark() = value;
}

} // namespace nolt

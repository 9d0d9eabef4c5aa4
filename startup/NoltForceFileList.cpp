#include "startup/NoltForceFileList.h"

#include "engine/core/World.h"
#include "foundation/Debuger.h"

#include <memory>

namespace nolt {

NoltForceFileList& NoltForceFileList::Singleton() {
    static std::unique_ptr<NoltForceFileList> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltForceFileList>();
    return *instance;
}

void NoltForceFileList::CheckUpdate(int localVersion, engine::Action callback) {
    Debuger::Log(std::string("startUp ") + className());
    checkedLocalVersion = localVersion;
    mCallback = std::move(callback);
}

} // namespace nolt

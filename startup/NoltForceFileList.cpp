#include "startup/NoltForceFileList.h"

#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"

namespace nolt {

NoltForceFileList& NoltForceFileList::Singleton() {
    return engine::ResetSingleton<NoltForceFileList>();
}

void NoltForceFileList::CheckUpdate(int localVersion, engine::Action callback) {
    Debuger::Log(std::string("startUp ") + className());
    checkedLocalVersion = localVersion;
    mCallback = std::move(callback);
}

} // namespace nolt

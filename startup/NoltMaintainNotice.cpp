#include "startup/NoltMaintainNotice.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

NoltMaintainNotice& NoltMaintainNotice::Singleton() {
    return engine::ResetSingleton<NoltMaintainNotice>();
}

} // namespace nolt

#include "startup/NoltNotice.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

NoltNotice& NoltNotice::Singleton() {
    return engine::ResetSingleton<NoltNotice>();
}

} // namespace nolt

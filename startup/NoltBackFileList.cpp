#include "startup/NoltBackFileList.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

NoltBackFileList& NoltBackFileList::Singleton() {
    return engine::ResetSingleton<NoltBackFileList>();
}

} // namespace nolt

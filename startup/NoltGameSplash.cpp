#include "startup/NoltGameSplash.h"

namespace nolt {

void NoltGameSplash::Show(engine::Action callBack) {
    if (callBack) {
        callBack();
    }
}

} // namespace nolt

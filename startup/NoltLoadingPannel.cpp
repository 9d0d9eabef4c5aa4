#include "startup/NoltLoadingPannel.h"

namespace nolt {

std::shared_ptr<NoltLoadingPannel> NoltLoadingPannel::CreateInstance() {
    auto window = std::make_shared<NoltLoadingPannel>();
    window->SetProgress(-1);
    return window;
}

} // namespace nolt

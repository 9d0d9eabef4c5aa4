// Reads arbitrary bytes as the notice and as the maintenance notice: each calls back once, and
// the maintenance notice answers for any language with whatever window and reopening time it read.
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "startup/NoltMaintainNotice.h"
#include "startup/NoltNotice.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Error lines go to the console queue only, not to the terminal for every input.
    nolt::Debuger::able = false;
    return 0;
}

namespace {

void check(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    int callbacks = 0;
    auto& notice = nolt::NoltNotice::Singleton();
    notice.mCallback = [&callbacks] { ++callbacks; };
    notice.onLoadCmp("fuzz", true, bytes);
    notice.mCallback = {};
    auto& maintain = nolt::NoltMaintainNotice::Singleton();
    maintain.mCallback = [&callbacks] { ++callbacks; };
    maintain.onLoadCmp("fuzz", true, bytes);
    maintain.mCallback = {};
    if (callbacks != 2) {
        __builtin_trap();
    }
    for (const char* language : {"en", "default", "notice", "start"}) {
        (void)maintain.GetNotice(language);
    }
    (void)maintain.OpenTime().ToLocalSeconds();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World::Reset();
    check(data, size);
    // No singleton is left for the static destructors at exit.
    engine::World::Reset();
    return 0;
}

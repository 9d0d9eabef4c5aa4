// Reads arbitrary bytes as a prefab tree: bad bytes must end in a format or truncation error,
// never a crash or a large allocation; a tree that reads must write back to bytes that read the
// same, and must instantiate (its components through the registry from their field texts).
#include "engine/app/Debug.h"
#include "engine/assets/AssetBundleFormatError.h"
#include "engine/assets/AssetCodec.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/io/TruncatedDataError.h"
#include "foundation/Debuger.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace {

std::shared_ptr<engine::Prefab> decode(std::span<const std::uint8_t> bytes) {
    try {
        return std::dynamic_pointer_cast<engine::Prefab>(engine::AssetCodec::Decode("Prefab", "fuzz", bytes));
    } catch (const engine::AssetBundleFormatError&) {
    } catch (const engine::TruncatedDataError&) {
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    nolt::Debuger::able = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto prefab = decode({data, size});
    if (!prefab) {
        return 0;
    }
    const auto again = decode(engine::AssetCodec::Encode(*prefab));
    if (!again || !(again->rootNode() == prefab->rootNode())) {
        __builtin_trap();
    }
    engine::World::Reset();
    if (auto* root = prefab->Instantiate()) {
        engine::Object::Destroy(root);
    }
    engine::World::Reset();
    return 0;
}

// Reads arbitrary text as a UI package's description, builds every component it holds and
// reads the description alone: bad text must end in UIPackageError, never a crash or a hang,
// and a package that was added must build each of its components again.
#include "engine/app/Debug.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/World.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIPackageError.h"
#include "engine/ui/UIPackageReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

void check(const std::uint8_t* data, std::size_t size) {
    using engine::ui::UIPackage;
    const std::vector<std::uint8_t> bytes(data, data + size);
    // Only the description loads; every listed resource is missing, as an atlas may be.
    const auto load = [&bytes](const std::string& name, const std::string& extension, const engine::AssetType&,
                               engine::ui::DestroyMethod&) -> std::shared_ptr<engine::Asset> {
        if (extension != ".bytes" || !name.ends_with("_fui")) {
            return nullptr;
        }
        return std::make_shared<engine::TextAsset>(name, bytes);
    };
    UIPackage* package = nullptr;
    try {
        package = &UIPackage::AddPackage("UI/Fuzz", load);
    } catch (const engine::ui::UIPackageError&) {
        return;
    }
    for (const auto& component : package->componentNames()) {
        if (!UIPackage::CreateObject(package->name(), component)) {
            __builtin_trap();
        }
    }
    if (!UIPackage::RemovePackage("UI/Fuzz")) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Debug::SetEcho(false), true);
    (void)quiet;
    engine::World::Reset();
    check(data, size);
    try {
        (void)engine::ui::UIPackageReader::Read({reinterpret_cast<const char*>(data), size}, "fuzz");
    } catch (const engine::ui::UIPackageError&) {
    }
    engine::World::Reset();
    return 0;
}

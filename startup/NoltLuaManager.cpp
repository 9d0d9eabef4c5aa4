/*
 * Fills a name-to-bytes map from the packaged scripts first and from NoltForceManager second, so
 * an updated script replaces the packaged one of the same name.
 */
#include "startup/NoltLuaManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceManager.h"
#include "startup/PackageTexts.h"

#include <filesystem>

namespace nolt {

NoltLuaManager& NoltLuaManager::Singleton() {
    return engine::ResetSingleton<NoltLuaManager>();
}

void NoltLuaManager::LoadScripts() {
    // Frees the stored arrays, so pointers obtained from GetLuaBytes earlier must not be used
    // after a reload.
    luaMap.clear();
    const auto package =
        engine::AssetBundle::LoadFromFile(NoltPathUtil::GetABBuildinPath(NoltPathUtil::LuaScriptsBundleName, true));
    if (!package) {
        Debuger::Err("there are no lua files");
        // Updated scripts are not loaded either when the package is missing.
        return;
    }
    PackageTexts::TakeAll(*package, luaMap);
    NoltForceManager::Singleton().LoadLua(
        [this](const std::string& name, const Bytes& data) { luaMap.insert_or_assign(name, data); }, "");
}

const NoltLuaManager::Bytes* NoltLuaManager::GetLuaBytes(std::string_view filePath) const {
    // "ui/Main.lua" looks up "Main", so paths that differ only in folder share one script.
    const auto it = luaMap.find(std::filesystem::path(filePath).stem().string());
    return it == luaMap.end() ? nullptr : &it->second;
}

} // namespace nolt

#include "startup/NoltLanguageConfig.h"

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "resources/NoltPathUtil.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace nolt {

namespace {
const bool resetRegistered = (engine::World::OnReset(&NoltLanguageConfig::DefaultLanguage,
                                                     [] {
                                                         NoltLanguageConfig::DefaultLanguage.clear();
                                                         NoltLanguageConfig::EditorLanguage.clear();
                                                     }),
                              true);

// Simplified Chinese counts as Chinese.
std::string systemLanguageName() {
    auto language = engine::Application::systemLanguage();
    if (language == engine::SystemLanguage::ChineseSimplified)
        language = engine::SystemLanguage::Chinese;
    std::string name = engine::ToString(language);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// A language is a folder name; one that could leave its folder is refused and not kept.
bool setResLanguage(const std::string& language) {
    try {
        NoltPathUtil::SetResLanguage(language);
        return true;
    } catch (const std::exception& error) {
        Debuger::Err("language refused", error.what());
        return false;
    }
}
} // namespace

void NoltLanguageConfig::LoadLanguage() {
    const std::string stored = engine::PlayerPrefs::GetString(kLanguageSetKey);
    setResLanguage(stored.empty() ? systemLanguageName() : stored);
    Debuger::Log("use language>" + NoltPathUtil::resLanguage());
}

bool NoltLanguageConfig::LanguageSelected() {
    return !engine::PlayerPrefs::GetString(kLanguageSetKey).empty();
}

void NoltLanguageConfig::SelectLanguage(std::string_view language) {
    if (!setResLanguage(std::string(language)))
        return;
    engine::PlayerPrefs::SetString(kLanguageSetKey, language);
    engine::PlayerPrefs::Save();
    LoadLanguage();
}

} // namespace nolt

#include "startup/NoltLanguageConfig.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "foundation/JSON.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONException.h"
#include "resources/BibResources.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <utility>

namespace nolt {

namespace {
using Texts = NoltLanguageConfig;

const std::pair<const char*, std::string*> kTextFields[] = {
    {"title", &Texts::titleStr},
    {"confirmBtn", &Texts::confirmBtn},
    {"cancelBtn", &Texts::cancelBtn},
    {"centerBtn", &Texts::centerBtn},
    {"loading", &Texts::loading},
    {"retry", &Texts::retryStr},
    {"neterror", &Texts::neterror},
    {"downloadNewVersion", &Texts::downloadNewVersion},
    {"downloadNewVersionParam", &Texts::downloadNewVersionParam},
    {"loadingRes", &Texts::loadingRes},
    {"updatingRes", &Texts::updatingRes},
    {"updatingResParam", &Texts::updatingResParam},
    {"checkForUpdate", &Texts::checkForUpdate},
    {"writeFileFailed", &Texts::writeFileFailed},
    {"foundNewVersion", &Texts::foundNewVersion},
};

const bool resetRegistered = (engine::World::OnReset(&NoltLanguageConfig::DefaultLanguage,
                                                     [] {
                                                         NoltLanguageConfig::DefaultLanguage.clear();
                                                         NoltLanguageConfig::EditorLanguage.clear();
                                                         for (const auto& [key, field] : kTextFields) {
                                                             field->clear();
                                                         }
                                                     }),
                              true);

std::string lower(std::string_view text) {
    std::string name(text);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Simplified Chinese counts as Chinese.
std::string systemLanguageName() {
    auto language = engine::Application::systemLanguage();
    if (language == engine::SystemLanguage::ChineseSimplified) {
        language = engine::SystemLanguage::Chinese;
    }
    return lower(engine::ToString(language));
}

// A system-language name, any case, as its lower-case key; nothing for a name the engine lacks.
std::optional<std::string> parseLanguageName(std::string_view text) {
    const std::string wanted = lower(text);
    for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
        const std::string name = lower(engine::ToString(static_cast<engine::SystemLanguage>(i)));
        if (name == wanted) {
            return name;
        }
    }
    return std::nullopt;
}

std::shared_ptr<JSONClass> readTable() {
    const auto asset = BibResources::Load<engine::TextAsset>(NoltLanguageConfig::kTableName);
    if (!asset) {
        return nullptr;
    }
    try {
        auto table = JSON::ParseClass(asset->text());
        if (!table) {
            Debuger::Err("the loading language configuration is no JSON object");
        }
        return table;
    } catch (const JSONException& error) {
        Debuger::Err("failed to parse loading language configuration", error.what());
        return nullptr;
    }
}

std::string textAt(JSONNode& node, std::string_view key) {
    return node.ContainsKey(key) ? node.Get(key)->Value() : std::string();
}

// Takes the texts of the entry whose "lan" is language; false when there is none.
bool takeTexts(const std::shared_ptr<JSONArray>& lans, const std::string& language) {
    if (!lans) {
        return false;
    }
    for (const auto& entry : lans->Childs()) {
        auto object = entry->AsObject();
        if (!object || textAt(*object, "lan") != language) {
            continue;
        }
        for (const auto& [key, field] : kTextFields) {
            *field = textAt(*object, key);
        }
        engine::Debug::Log("loadinglanguage>" + language);
        return true;
    }
    return false;
}
} // namespace

bool NoltLanguageConfig::UseResLanguage(const std::string& language) {
    try {
        NoltPathUtil::SetResLanguage(language);
        return true;
    } catch (const std::exception& error) {
        Debuger::Err("language refused", error.what());
        return false;
    }
}

void NoltLanguageConfig::LoadLanguage() {
    const bool chosen = LanguageSelected();
    const std::string stored = engine::PlayerPrefs::GetString(kLanguageSetKey);
    UseResLanguage(chosen ? stored : systemLanguageName());

    const auto table = readTable();
    if (!table) {
        Debuger::Err("failed to load loading language configuration");
        if (!chosen && !DefaultLanguage.empty()) {
            UseResLanguage(DefaultLanguage);
        }
        Debuger::Log("use language>" + NoltPathUtil::resLanguage());
        return;
    }
    const std::string defaultName = textAt(*table, "default");
    EditorLanguage = textAt(*table, "editor");
    const auto parsedDefault = parseLanguageName(defaultName);
    if (parsedDefault) {
        DefaultLanguage = *parsedDefault;
        NoltResDepManager::Singleton().SetDefaultLanguage(DefaultLanguage);
    } else {
        Debuger::Err("the default language is no system language>", defaultName);
    }

    const auto lans = table->ContainsKey("lans") ? table->Get("lans")->AsArray() : nullptr;
    const bool found = lans && lans->Count() > 0 && takeTexts(lans, NoltPathUtil::resLanguage());
    // A table without a usable default keeps the default an earlier table named.
    if (!found && !DefaultLanguage.empty()) {
        if (!chosen) {
            UseResLanguage(DefaultLanguage);
        }
        (void)takeTexts(lans, DefaultLanguage);
    }
    Debuger::Log("use language>" + NoltPathUtil::resLanguage());
}

bool NoltLanguageConfig::LanguageSelected() {
    return !engine::PlayerPrefs::GetString(kLanguageSetKey).empty();
}

void NoltLanguageConfig::SelectLanguage(std::string_view language) {
    if (!UseResLanguage(std::string(language))) {
        return;
    }
    engine::PlayerPrefs::SetString(kLanguageSetKey, language);
    engine::PlayerPrefs::Save();
    LoadLanguage();
}

} // namespace nolt

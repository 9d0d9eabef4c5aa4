/*
 * Settles which language the resources use and fills the start-up prompts from the packaged table.
 * LoadLanguage first applies the stored choice or the system language, then reads the table, and
 * falls back to the table's default when no entry matches. SelectLanguage stores a new choice and
 * runs the same load again. All results sit in one shared State, which the accessors expose by
 * reference. Language keys are compared exactly, so names from the engine and the table's default
 * are lowered before use.
 */
#include "startup/NoltLanguageConfig.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ResetSingleton.h"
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
struct State {
    std::string DefaultLanguage;
    std::string EditorLanguage;
    std::string titleStr;
    std::string confirmBtn;
    std::string cancelBtn;
    std::string centerBtn;
    std::string loading;
    std::string retryStr;
    std::string neterror;
    std::string downloadNewVersion;
    std::string downloadNewVersionParam;
    std::string loadingRes;
    std::string updatingRes;
    std::string updatingResParam;
    std::string checkForUpdate;
    std::string writeFileFailed;
    std::string foundNewVersion;
};

State& state() {
    return engine::ResetState<State>();
}

// Pairs each JSON key with the State member that receives it. The two names can differ, as with
// "title" and titleStr. A new prompt needs a member and a row here, or takeTexts will not fill it.
const std::pair<const char*, std::string State::*> kTextFields[] = {
    {"title", &State::titleStr},
    {"confirmBtn", &State::confirmBtn},
    {"cancelBtn", &State::cancelBtn},
    {"centerBtn", &State::centerBtn},
    {"loading", &State::loading},
    {"retry", &State::retryStr},
    {"neterror", &State::neterror},
    {"downloadNewVersion", &State::downloadNewVersion},
    {"downloadNewVersionParam", &State::downloadNewVersionParam},
    {"loadingRes", &State::loadingRes},
    {"updatingRes", &State::updatingRes},
    {"updatingResParam", &State::updatingResParam},
    {"checkForUpdate", &State::checkForUpdate},
    {"writeFileFailed", &State::writeFileFailed},
    {"foundNewVersion", &State::foundNewVersion},
};

std::string lower(std::string_view text) {
    std::string name(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Simplified Chinese counts as Chinese.
std::string systemLanguageName() {
    auto language = engine::Application::systemLanguage();
    // Both engine values must give the same key, since the table is searched by exact name.
    if (language == engine::SystemLanguage::ChineseSimplified) {
        language = engine::SystemLanguage::Chinese;
    }
    return lower(engine::ToString(language));
}

// A system-language name, any case, as its lower-case key; nothing for a name the engine lacks.
std::optional<std::string> parseLanguageName(std::string_view text) {
    const std::string wanted = lower(text);
    // Walks the enum by number and so relies on its values running without gaps from 0 to Unknown
    // as the last one. Unknown's own name is accepted too.
    for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
        const std::string name = lower(engine::ToString(static_cast<engine::SystemLanguage>(i)));
        if (name == wanted) {
            return name;
        }
    }
    return std::nullopt;
}

// Returns null for a missing asset, for text that does not parse and for JSON that is not an
// object. The caller therefore has one case to handle.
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
    // LoadLanguage passes null here on its fallback path when the table has no "lans" array.
    if (!lans) {
        return false;
    }
    for (const auto& entry : lans->Childs()) {
        auto object = entry->AsObject();
        // Entries that are not objects are skipped. The match is case-sensitive and the first
        // matching entry wins.
        if (!object || textAt(*object, "lan") != language) {
            continue;
        }
        for (const auto& [key, field] : kTextFields) {
            // Every field is overwritten, and a key the entry lacks becomes "". That way no text
            // of the previously loaded language remains among the new ones.
            state().*field = textAt(*object, key);
        }
        engine::Debug::Log("loadinglanguage>" + language);
        return true;
    }
    return false;
}
} // namespace

bool NoltLanguageConfig::UseResLanguage(const std::string& language) {
    // The path helper reports a refused name by throwing; here that turns into a false result, so
    // callers need no handler.
    try {
        NoltPathUtil::SetResLanguage(language);
        return true;
    } catch (const std::exception& error) {
        Debuger::Err("language refused", error.what());
        return false;
    }
}

const std::string& NoltLanguageConfig::DefaultLanguage() {
    return state().DefaultLanguage;
}
void NoltLanguageConfig::SetDefaultLanguage(std::string language) {
    state().DefaultLanguage = std::move(language);
    // Passes the stored copy, because the parameter has been moved from by now.
    NoltResDepManager::Singleton().SetDefaultLanguage(state().DefaultLanguage);
}
std::string& NoltLanguageConfig::EditorLanguage() {
    return state().EditorLanguage;
}
// This and the accessors below hand out the shared string itself. A later LoadLanguage changes the
// text behind a kept reference, so copy it if the old wording must last.
std::string& NoltLanguageConfig::titleStr() {
    return state().titleStr;
}
std::string& NoltLanguageConfig::confirmBtn() {
    return state().confirmBtn;
}
std::string& NoltLanguageConfig::cancelBtn() {
    return state().cancelBtn;
}
std::string& NoltLanguageConfig::centerBtn() {
    return state().centerBtn;
}
std::string& NoltLanguageConfig::loading() {
    return state().loading;
}
std::string& NoltLanguageConfig::retryStr() {
    return state().retryStr;
}
std::string& NoltLanguageConfig::neterror() {
    return state().neterror;
}
std::string& NoltLanguageConfig::downloadNewVersion() {
    return state().downloadNewVersion;
}
std::string& NoltLanguageConfig::downloadNewVersionParam() {
    return state().downloadNewVersionParam;
}
std::string& NoltLanguageConfig::loadingRes() {
    return state().loadingRes;
}
std::string& NoltLanguageConfig::updatingRes() {
    return state().updatingRes;
}
std::string& NoltLanguageConfig::updatingResParam() {
    return state().updatingResParam;
}
std::string& NoltLanguageConfig::checkForUpdate() {
    return state().checkForUpdate;
}
std::string& NoltLanguageConfig::writeFileFailed() {
    return state().writeFileFailed;
}
std::string& NoltLanguageConfig::foundNewVersion() {
    return state().foundNewVersion;
}

// With a stored choice the resource language stays as chosen, even when the table has no texts for
// it. Say "french" is stored and the table offers only its default "english": the prompts are
// English and resources stay French. Without a stored choice both become English.
void NoltLanguageConfig::LoadLanguage() {
    State& s = state();
    const bool chosen = LanguageSelected();
    const std::string stored = engine::PlayerPrefs::GetString(kLanguageSetKey);
    // If the name is refused, the previous resource language stays in force, and the lookup below
    // works with that one.
    UseResLanguage(chosen ? stored : systemLanguageName());

    const auto table = readTable();
    if (!table) {
        Debuger::Err("failed to load loading language configuration");
        // The default can only come from an earlier load or a SetDefaultLanguage call here, as
        // this table gave nothing.
        if (!chosen && !s.DefaultLanguage.empty()) {
            UseResLanguage(s.DefaultLanguage);
        }
        Debuger::Log("use language>" + NoltPathUtil::resLanguage());
        return;
    }
    const std::string defaultName = textAt(*table, "default");
    s.EditorLanguage = textAt(*table, "editor");
    // Turns a default such as "English" into "english", the form that takeTexts compares with.
    const auto parsedDefault = parseLanguageName(defaultName);
    if (parsedDefault) {
        SetDefaultLanguage(*parsedDefault);
    } else {
        Debuger::Err("the default language is no system language>", defaultName);
    }

    const auto lans = table->ContainsKey("lans") ? table->Get("lans")->AsArray() : nullptr;
    // Searches for the language actually in force, not the requested one, since the two differ
    // after a refusal.
    const bool found = lans && lans->Count() > 0 && takeTexts(lans, NoltPathUtil::resLanguage());
    // A table without a usable default keeps the default an earlier table named.
    if (!found && !s.DefaultLanguage.empty()) {
        // Only a player without a stored choice is moved to the default language. The texts are
        // taken from the default in either case.
        if (!chosen) {
            UseResLanguage(s.DefaultLanguage);
        }
        (void)takeTexts(lans, s.DefaultLanguage);
    }
    Debuger::Log("use language>" + NoltPathUtil::resLanguage());
}

bool NoltLanguageConfig::LanguageSelected() {
    // An empty stored value counts as no choice.
    return !engine::PlayerPrefs::GetString(kLanguageSetKey).empty();
}

void NoltLanguageConfig::SelectLanguage(std::string_view language) {
    // Tried before anything is stored, so a refused name never reaches the preferences and would
    // not return at the next start.
    if (!UseResLanguage(std::string(language))) {
        return;
    }
    engine::PlayerPrefs::SetString(kLanguageSetKey, language);
    engine::PlayerPrefs::Save();
    // Comes after the new value is set, because LoadLanguage reads the choice back from the
    // preferences.
    LoadLanguage();
}

} // namespace nolt

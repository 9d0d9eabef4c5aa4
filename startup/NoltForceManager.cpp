#include "startup/NoltForceManager.h"

#include "engine/core/ResetSingleton.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONString.h"
#include "resources/NoltPathUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace nolt {

namespace {
constexpr const char* kSuffixes[] = {NoltPathUtil::UpdateLuaSuffix, NoltPathUtil::UpdateBeanSuffix,
                                     NoltPathUtil::UpdateDepSuffix, NoltPathUtil::UpdateLanguageSuffix};

// Absent until first asked for, and again after Clear.
struct State {
    std::unique_ptr<NoltForceManager> manager;
};

std::unique_ptr<NoltForceManager>& instance() {
    return engine::ResetState<State>().manager;
}

std::shared_ptr<JSONClass> loadDocument() {
    const std::string path = NoltPathUtil::UpdatedConfPath();
    std::shared_ptr<JSONClass> document;
    if (engine::File::Exists(path)) {
        try {
            const auto root = JSONNode::LoadFromFile(path);
            document = root ? root->AsObject() : nullptr;
        } catch (const std::exception& error) {
            Debuger::Err("important.json cannot be read; starting from an empty record", error.what());
        }
    }
    if (!document) {
        document = std::make_shared<JSONClass>();
    }
    for (const char* suffix : kSuffixes) {
        if (!document->ContainsKey(suffix)) {
            document->Add(suffix, std::make_shared<JSONArray>());
        }
    }
    return document;
}

// A signed 64-bit decimal, with the spaces and sign a number parser accepts around it.
bool isNumbered(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool sortsByVersion(std::string_view suffix) {
    return suffix == NoltPathUtil::UpdateDepSuffix || suffix == NoltPathUtil::UpdateLanguageSuffix;
}

std::shared_ptr<JSONArray> arrayAt(JSONClass& document, std::string_view key) {
    return document.ContainsKey(key) ? document.Get(key)->AsArray() : nullptr;
}

struct Record {
    std::shared_ptr<JSONClass> node;
    std::string name;
    int ver = 0;
};

// The object records of an array; anything else in it is passed over.
std::vector<Record> recordsOf(JSONArray& records) {
    std::vector<Record> list;
    for (const auto& child : records.Childs()) {
        auto node = child->AsObject();
        if (!node) {
            continue;
        }
        Record record{node, node->ContainsKey("name") ? node->Get("name")->Value() : std::string(),
                      node->ContainsKey("ver") ? node->Get("ver")->AsInt() : 0};
        list.push_back(std::move(record));
    }
    return list;
}

bool safeRecordName(std::string_view name) {
    if (const auto problem = engine::SafeName::ProblemOfRelativePath(name)) {
        Debuger::Err("an updated file name is refused: " + *problem);
        return false;
    }
    return true;
}
} // namespace

NoltForceManager& NoltForceManager::Singleton() {
    if (!instance()) {
        instance() = std::make_unique<NoltForceManager>();
    }
    return *instance();
}

NoltForceManager* NoltForceManager::Existing() {
    return instance().get();
}

NoltForceManager::NoltForceManager() : json(loadDocument()) {
    NoltPathUtil::OnClear().Add(NoltPathUtil::ClearEvent::Handler::Bind(this, &NoltForceManager::onStorageClear));
}

NoltForceManager::~NoltForceManager() {
    NoltPathUtil::OnClear().Remove(NoltPathUtil::ClearEvent::Handler::Bind(this, &NoltForceManager::onStorageClear));
}

void NoltForceManager::onStorageClear(NoltPathUtil::ClearPhase phase) {
    if (phase == NoltPathUtil::ClearPhase::After) {
        ReloadAfterClear();
    }
}

void NoltForceManager::ReloadAfterClear() {
    json = loadDocument();
}

void NoltForceManager::AddUpdateFile(std::string_view name, std::int32_t version) {
    const auto suffix =
        std::find_if(std::begin(kSuffixes), std::end(kSuffixes), [&](const char* s) { return name.ends_with(s); });
    if (suffix == std::end(kSuffixes)) {
        return;
    }
    const std::string baseName(name.substr(0, name.size() - std::string_view(*suffix).size()));
    if (!safeRecordName(baseName)) {
        return;
    }
    // A whole table replaces the numbered pieces recorded before it.
    if (sortsByVersion(*suffix) && !isNumbered(baseName)) {
        json->Set(*suffix, std::make_shared<JSONArray>());
    }
    const auto records = arrayAt(*json, *suffix);
    if (!records) {
        return;
    }
    for (const auto& record : recordsOf(*records)) {
        if (record.name == baseName) {
            record.node->Set("ver", std::make_shared<JSONNumber>(version));
            return;
        }
    }
    auto record = std::make_shared<JSONClass>();
    record->Add("ver", std::make_shared<JSONNumber>(version));
    record->Add("name", std::make_shared<JSONString>(baseName));
    records->Add(record);
}

void NoltForceManager::AddUpdateLanguage(std::string_view language) {
    auto languages = arrayAt(*json, kLanguageKey);
    if (!languages) {
        languages = std::make_shared<JSONArray>();
        json->Set(kLanguageKey, languages);
    }
    for (const auto& item : languages->Childs()) {
        if (item->Value() == language) {
            return;
        }
    }
    languages->Add(std::make_shared<JSONString>(std::string(language)));
}

bool NoltForceManager::save() const {
    try {
        json->SaveToFile(NoltPathUtil::UpdatedConfPath());
    } catch (const std::exception& error) {
        Debuger::Err("important.json cannot be written", error.what());
        return false;
    }
    return true;
}

bool NoltForceManager::UpdateEnd() {
    return save();
}

void NoltForceManager::Clear() {
    json = std::make_shared<JSONClass>();
    save();
    instance().reset();
}

void NoltForceManager::load(const char* suffix, const Handler& func, std::string_view name) {
    const auto records = arrayAt(*json, suffix);
    if (!func || !records) {
        return;
    }
    auto list = recordsOf(*records);
    if (sortsByVersion(suffix)) {
        std::stable_sort(list.begin(), list.end(), [](const Record& a, const Record& b) { return a.ver < b.ver; });
    }
    for (const auto& record : list) {
        const std::string& recordName = record.name;
        if ((!name.empty() && name != recordName) || !safeRecordName(recordName)) {
            continue;
        }
        const std::string path = NoltPathUtil::GetForceABPath(recordName + suffix);
        if (!engine::File::Exists(path)) {
            continue;
        }
        if (const auto data = NoltPathUtil::Unzip(engine::File::ReadAllBytes(path))) {
            func(recordName, *data);
        }
    }
}

void NoltForceManager::LoadLua(const Handler& func, std::string_view name) {
    load(NoltPathUtil::UpdateLuaSuffix, func, name);
}

void NoltForceManager::LoadBean(const Handler& func, std::string_view name) {
    load(NoltPathUtil::UpdateBeanSuffix, func, name);
}

void NoltForceManager::LoadDep(const Handler& func, std::string_view name) {
    load(NoltPathUtil::UpdateDepSuffix, func, name);
}

void NoltForceManager::LoadLanguage(const Handler& func, std::string_view name) {
    load(NoltPathUtil::UpdateLanguageSuffix, func, name);
}

std::vector<std::string> NoltForceManager::LoadLanguageList() {
    std::vector<std::string> languages;
    if (const auto list = arrayAt(*json, kLanguageKey)) {
        for (const auto& item : list->Childs()) {
            languages.push_back(item->Value());
        }
    }
    return languages;
}

NoltResDepManager::UpdatedTables NoltForceManager::RecordedTables() {
    return {
        [](const Handler& read) { Singleton().LoadDep(read, ""); },
        [](const Handler& read) { Singleton().LoadLanguage(read, ""); },
        [] { return Singleton().LoadLanguageList(); },
    };
}

} // namespace nolt

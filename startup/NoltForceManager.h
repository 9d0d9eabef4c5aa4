#pragma once
// Remembers which packed script, table, dependency and language files the forced update and the
// language download placed in the forced folder, with the version of each, and which languages
// were added: the document "important.json" (binary storage form) in the configuration folder,
// read once per instance and saved by UpdateEnd and Clear. The loads hand the recorded files to
// their readers unzipped: scripts and tables in document order, dependency and language files
// by version. A name that cannot be a path is refused with an error line; a record whose file
// has gone is skipped; unzip errors reach the caller. A document that cannot be read counts as
// empty. Process-wide singleton (dropped by Clear); main thread.

#include "foundation/JSONClass.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltForceManager {
public:
    using Handler = std::function<void(const std::string& name, const std::vector<std::uint8_t>& data)>;

    static NoltForceManager& Singleton();
    // The instance when one was built, else null.
    static NoltForceManager* Existing();

    NoltForceManager();
    ~NoltForceManager();
    NoltForceManager(const NoltForceManager&) = delete;
    NoltForceManager& operator=(const NoltForceManager&) = delete;

    void AddUpdateFile(std::string_view name, std::int32_t version);
    void AddUpdateLanguage(std::string_view language);
    // Saves the document; false (with an error line) when it could not be written.
    bool UpdateEnd();
    // Saves an empty document and drops the singleton.
    void Clear();
    // Reads "important.json" again from what is left; runs after every storage clear.
    void ReloadAfterClear();

    // An empty name hands over every recorded file of the kind.
    void LoadLua(const Handler& func, std::string_view name);
    void LoadBean(const Handler& func, std::string_view name);
    void LoadDep(const Handler& func, std::string_view name);
    void LoadLanguage(const Handler& func, std::string_view name);
    [[nodiscard]] std::vector<std::string> LoadLanguageList();
    // The recorded dependency and language files and the added languages, for the dependency
    // tables; each read asks the instance of its moment, since Clear drops the instance.
    [[nodiscard]] static NoltResDepManager::UpdatedTables RecordedTables();

    static constexpr const char* kLanguageKey = "lg_pkg_926_.bytes";

    std::shared_ptr<JSONClass> json;

private:
    void onStorageClear(NoltPathUtil::ClearPhase phase);
    void load(const char* suffix, const Handler& func, std::string_view name);
    bool save() const;
};

} // namespace nolt

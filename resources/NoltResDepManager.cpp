/*
 * Builds and answers two lookups: which bundles a bundle depends on, and whether it has a variant
 * for the current resource language. LoadDeps fills both tables, first from the package and then
 * from the updated files, and ends by working out the cycle cuts. GetDependence takes the
 * container's or the table's list and leaves out those cuts, so its answers are free of cycles
 * only for the data the last LoadDeps saw. The list of known languages grows from the language
 * tables and from a stored setting that HasLanguage reads once.
 */
#include "resources/NoltResDepManager.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltVersionConfig.h"

#include <algorithm>

namespace nolt {

namespace {
bool contains(const std::vector<std::string>& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A bundle name from a table; logged and left out when it cannot be a path.
bool safeBundleName(std::string_view name, std::string_view source) {
    if (const auto problem = engine::SafeName::ProblemOfRelativePath(name)) {
        Debuger::Err(std::string(source) + " lists a bundle name that is refused: " + *problem);
        return false;
    }
    return true;
}

// An absent package and an unreadable one both come back as nothing, so callers simply skip the
// table; only the unreadable one leaves a log line.
std::optional<std::vector<std::uint8_t>> loadPackage(const char* name) {
    try {
        return NoltPathUtil::LoadBytes(name);
    } catch (const std::exception& error) {
        Debuger::Err(std::string(name) + " cannot be read", error.what());
        return std::nullopt;
    }
}

// The updated files of one kind; an unzip error ends the kind's loading with an error line.
template <class Load> void loadUpdated(Load&& load, std::string_view kind) {
    try {
        // A table that does not parse is already caught in readDependencies or readLanguages and
        // costs only that file. An error that gets this far ends the rest of its kind, while
        // entries merged before it stay.
        load();
    } catch (const std::exception& error) {
        Debuger::Err("the updated " + std::string(kind) + " files cannot be read", error.what());
    }
}

// Keeps the order of first appearance: {a, b, a} becomes {a, b}. The list is taken by value so
// that its strings can be moved out, which must wait until both checks have read the name.
std::vector<std::string> uniqueSafe(std::vector<std::string> names, std::string_view source) {
    std::vector<std::string> kept;
    kept.reserve(names.size());
    for (auto& name : names) {
        if (safeBundleName(name, source) && !contains(kept, name)) {
            kept.push_back(std::move(name));
        }
    }
    return kept;
}
} // namespace

NoltResDepManager& NoltResDepManager::Singleton() {
    return engine::ResetSingleton<NoltResDepManager>();
}

// The container's list hides the table's list completely; the two are not merged. The pointer is
// borrowed from the table that answered, so it must not be kept across a change to that table.
const std::vector<std::string>* NoltResDepManager::effective(std::string_view resName) const {
    if (const auto* packed = NoltAbcManager::Singleton().GetDependence(resName)) {
        return packed;
    }
    const auto it = depConfMap.find(resName);
    return it == depConfMap.end() ? nullptr : &it->second;
}

// Nothing means the bundle is unlisted, while an empty vector means it is listed with no
// dependencies left after the cuts. The flag is not read. The result is a copy, so callers may
// keep it.
std::optional<std::vector<std::string>> NoltResDepManager::GetDependence(std::string_view resName, bool) const {
    const auto* dependencies = effective(resName);
    if (!dependencies) {
        return std::nullopt;
    }
    const auto cut = cycleCuts.find(resName);
    if (cut == cycleCuts.end()) {
        return *dependencies;
    }
    std::vector<std::string> kept;
    std::copy_if(dependencies->begin(), dependencies->end(), std::back_inserter(kept),
                 [&](const std::string& name) { return !cut->second.contains(name); });
    return kept;
}

// The answer does not say which language has the variant: the table holds bundle names only, and
// the current language just has to be a listed one other than the default. The second argument is
// not read.
bool NoltResDepManager::IsDefLanguage(std::string_view resName, std::string_view) const {
    if (NoltVersionConfig::IsUnderMark()) {
        return false;
    }
    const std::string language = NoltPathUtil::resLanguage();
    if (language == NoltLanguageConfig::DefaultLanguage() || !contains(languageList, language)) {
        return false;
    }
    return lanaugeConfMap.contains(resName);
}

void NoltResDepManager::readDependencies(std::span<const std::uint8_t> bytes, std::string_view source) {
    DependencyList list;
    try {
        // The source is parsed whole before depConfMap is touched, so an unreadable one changes
        // nothing.
        list = PackedTables::ReadDependencyTable(bytes);
    } catch (const std::exception& error) {
        Debuger::Err(std::string(source) + " cannot be read", error.what());
        return;
    }
    // Covers this source alone: a repeat inside one table loses to the first entry, but an entry
    // from an earlier source is replaced as a whole. With a -> {b} in the package and an update
    // listing a -> {c} and then a -> {d}, the result is a -> {c}.
    std::set<std::string, std::less<>> seen;
    for (auto& [name, dependencies] : list) {
        if (!safeBundleName(name, source)) {
            continue;
        }
        if (!seen.insert(name).second) {
            Debuger::Wrn(std::string(source) + " lists " + name + " again; the first entry is kept");
            continue;
        }
        depConfMap.insert_or_assign(std::move(name), uniqueSafe(std::move(dependencies), source));
    }
}

void NoltResDepManager::readLanguages(std::span<const std::uint8_t> bytes, std::string_view source,
                                      bool withLanguages) {
    PackedTables::Languages table;
    try {
        table = PackedTables::ReadLanguageTable(bytes, withLanguages);
    } catch (const std::exception& error) {
        Debuger::Err(std::string(source) + " cannot be read", error.what());
        return;
    }
    for (auto& name : table.bundles) {
        if (safeBundleName(name, source)) {
            // The map serves as a set: the value is true for each entry and IsDefLanguage tests
            // presence only. An updated file can therefore add a bundle but not take one away.
            lanaugeConfMap.insert_or_assign(std::move(name), true);
        }
    }
    for (const auto& language : table.languages) {
        appendLanguage(language);
    }
}

void NoltResDepManager::appendLanguage(std::string_view language) {
    if (!contains(languageList, language)) {
        languageList.emplace_back(language);
    }
}

// The packaged tables are read only while their maps are empty, but the updated files are applied
// on every call. Entries that have vanished from the files go away only with forceReload, and even
// that leaves languageList as it is.
void NoltResDepManager::LoadDeps(bool forceReload) {
    auto& force = NoltForceManager::Singleton();
    if (forceReload) {
        depConfMap.clear();
    }
    if (depConfMap.empty()) {
        if (const auto bytes = loadPackage(NoltPathUtil::BuildinDepConfName)) {
            readDependencies(*bytes, NoltPathUtil::BuildinDepConfName);
        }
    }
    // Runs after the package so that updated entries replace packaged ones of the same name.
    loadUpdated(
        [&] {
            force.LoadDep([this](const std::string& name,
                                 const std::vector<std::uint8_t>& data) { readDependencies(data, name + ".dbytes"); },
                          "");
        },
        "dependency");
    if (forceReload) {
        lanaugeConfMap.clear();
    }
    if (lanaugeConfMap.empty()) {
        if (const auto bytes = loadPackage(NoltPathUtil::LanguageConfName)) {
            readLanguages(*bytes, NoltPathUtil::LanguageConfName, true);
            // Reached only when the packaged language table could be loaded; appendLanguage drops
            // the languages already listed.
            for (const auto& language : force.LoadLanguageList()) {
                appendLanguage(language);
            }
        }
    }
    loadUpdated(
        [&] {
            force.LoadLanguage(
                [this](const std::string& name, const std::vector<std::uint8_t>& data) {
                    readLanguages(data, name + ".lgbytes", false);
                },
                "");
        },
        "language");
    // Has to come last, because a merged entry can both open and close a cycle.
    cutCycles();
}

// Depth-first walk over the effective lists with its own stack, so a long dependency chain cannot
// exhaust the call stack. The tables stay untouched; the cuts are kept apart and applied by
// GetDependence.
void NoltResDepManager::cutCycles() {
    cycleCuts.clear();
    // Sorted, because the hash table has no fixed order: roots are taken by name, so the same
    // tables give the same cuts each time.
    std::set<std::string, std::less<>> names;
    for (const auto& [name, dependencies] : depConfMap) {
        names.insert(name);
    }
    for (const auto& [name, dependencies] : NoltAbcManager::Singleton().depMap) {
        names.insert(name);
    }
    // No mark means not visited, OnPath means on the chain being walked, and Done means everything
    // below has been walked. Meeting a Done name is a shared dependency, not a cycle.
    enum class Mark { OnPath, Done };
    std::map<std::string, Mark, std::less<>> marks;
    struct Frame {
        std::string name;
        const std::vector<std::string>* dependencies;
        std::size_t next = 0;
    };
    for (const auto& root : names) {
        if (marks.contains(root)) {
            continue;
        }
        std::vector<Frame> path{{root, effective(root)}};
        marks[root] = Mark::OnPath;
        while (!path.empty()) {
            Frame& top = path.back();
            if (!top.dependencies || top.next >= top.dependencies->size()) {
                marks[top.name] = Mark::Done;
                path.pop_back();
                continue;
            }
            // The index moves on before any push, so the frame resumes at its following
            // dependency. The name lives in the table and survives the push below, but top may
            // dangle once path grows and must not be used after it.
            const std::string& next = (*top.dependencies)[top.next++];
            const auto mark = marks.find(next);
            if (mark == marks.end()) {
                marks[next] = Mark::OnPath;
                path.push_back({next, effective(next)});
            } else if (mark->second == Mark::OnPath) {
                std::string cycle;
                const auto start =
                    std::find_if(path.begin(), path.end(), [&](const Frame& f) { return f.name == next; });
                for (auto it = start; it != path.end(); ++it) {
                    cycle += it->name + " -> ";
                }
                Debuger::Err("dependency cycle " + cycle + next + ": " + top.name + " loads without " + next);
                // With A -> B, B -> C and C -> A, the path holds A, B, C when C names A, so C is
                // answered without A while the other two edges stay. A bundle that names itself is
                // cut in the same way.
                cycleCuts[top.name].insert(next);
            }
        }
    }
}

bool NoltResDepManager::HasLanguage(std::string_view language) {
    if (!isLoadlanguageAdd) {
        isLoadlanguageAdd = true;
        const std::string added = engine::PlayerPrefs::GetString(kLanguageAddKey);
        // Languages are stored with a separator in front of each, so adding fr and then de to an
        // empty setting gives ";fr;de", which splits into "", "fr" and "de". For the last piece
        // end is npos, and substr limits the oversized count to the rest of the string.
        for (std::size_t start = 0;;) {
            const std::size_t end = added.find(';', start);
            languageList.push_back(added.substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
    }
    return contains(languageList, language);
}

void NoltResDepManager::AddLanguage(std::string_view language) {
    if (contains(languageList, language)) {
        return;
    }
    engine::PlayerPrefs::SetString(kLanguageAddKey,
                                   engine::PlayerPrefs::GetString(kLanguageAddKey) + ";" + std::string(language));
    engine::PlayerPrefs::Save();
    languageList.emplace_back(language);
}

} // namespace nolt

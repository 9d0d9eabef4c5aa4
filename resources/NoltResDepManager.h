#pragma once
// The bundle dependency table that the resource manager asks for a bundle's dependencies, and
// the language-variant table that every path and key rule asks whether a bundle has a variant
// for the current resource language. LoadDeps merges the packaged tables with the updated files
// of the forced update (later files replace entries of the same name); the code-package
// container's entries win over both. Within one table a repeated bundle is dropped (the first
// stays), a bundle or dependency name that cannot be a path is dropped, and a cycle is cut at
// the dependency that closes it, each with one log line; an unreadable table is logged and
// skipped. The added languages live in the stored setting "__Language_Add__". Start-up hands
// over what the rules need of it: the review mark, the default language and the updated files.
// Process-wide singleton; main thread.

#include "resources/PackedTables.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nolt {

class NoltResDepManager {
    // Every bundle load looks its dependencies up, by view: hashed, since the table holds every
    // bundle of the game.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

public:
    using DependencyTable = std::unordered_map<std::string, std::vector<std::string>, NameHash, std::equal_to<>>;

    // The updated dependency and language files the forced update placed. Each call hands every
    // file of its kind to the reader, by version (the name without its suffix); an error it
    // throws ends that kind's loading.
    struct UpdatedTables {
        using Reader = std::function<void(const std::string& name, const std::vector<std::uint8_t>& data)>;
        std::function<void(const Reader&)> dependencies;
        std::function<void(const Reader&)> languages;
        // The languages installed since the package was built.
        std::function<std::vector<std::string>()> installedLanguages;
    };

    static NoltResDepManager& Singleton();

    // Under the review mark no bundle has a language variant.
    void SetUnderMark(bool mark);
    // The language table's default language, whose bundles lie outside any language folder.
    void SetDefaultLanguage(std::string language);
    void SetUpdatedTables(UpdatedTables tables);

    // The bundle's dependencies; nothing for a bundle neither the container nor the table lists.
    [[nodiscard]] std::optional<std::vector<std::string>> GetDependence(std::string_view resName,
                                                                        bool includeMark = false) const;
    // Whether the bundle has a variant for the current resource language.
    [[nodiscard]] bool IsDefLanguage(std::string_view resName, std::string_view path = {}) const;
    void LoadDeps(bool forceReload);
    [[nodiscard]] bool HasLanguage(std::string_view language);
    void AddLanguage(std::string_view language);

    static constexpr const char* kLanguageAddKey = "__Language_Add__";

    DependencyTable depConfMap;
    std::map<std::string, bool, std::less<>> lanaugeConfMap;
    std::vector<std::string> languageList;
    bool isLoadlanguageAdd = false;

private:
    void readDependencies(std::span<const std::uint8_t> bytes, std::string_view source);
    void readLanguages(std::span<const std::uint8_t> bytes, std::string_view source, bool withLanguages);
    void appendLanguage(std::string_view language);
    // Cuts the dependencies that close a cycle in what GetDependence answers.
    void cutCycles();
    [[nodiscard]] const std::vector<std::string>* effective(std::string_view resName) const;

    // bundle -> dependencies left out because they close a cycle.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> cycleCuts;
    bool underMark = false;
    std::string defaultLanguage;
    UpdatedTables updatedTables;
};

} // namespace nolt

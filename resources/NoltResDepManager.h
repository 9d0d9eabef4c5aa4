#pragma once
// The bundle dependency table that the resource manager asks for a bundle's dependencies, and
// the language-variant table that every path and key rule asks whether a bundle has a variant
// for the current resource language. Process-wide singleton; main thread.
// Not yet built: loading the tables (LoadDeps only counts its calls), the code-package
// container's dependencies, the review-mark and default-language checks, the added languages;
// GetDependence, IsDefLanguage and HasLanguage answer from what the tables hold.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltResDepManager {
public:
    static NoltResDepManager& Singleton();

    // The bundle's dependencies; nothing for a bundle the table does not list.
    [[nodiscard]] std::optional<std::vector<std::string>> GetDependence(std::string_view resName,
                                                                        bool includeMark = false) const;
    // Whether the bundle has a variant for the current resource language.
    [[nodiscard]] bool IsDefLanguage(std::string_view resName, std::string_view path = {}) const;
    void LoadDeps(bool forceReload);
    [[nodiscard]] bool HasLanguage(std::string_view language) const;

    std::map<std::string, std::vector<std::string>, std::less<>> depConfMap;
    std::map<std::string, bool, std::less<>> lanaugeConfMap;
    std::vector<std::string> languageList;
    int loadDepsCount = 0;
};

} // namespace nolt

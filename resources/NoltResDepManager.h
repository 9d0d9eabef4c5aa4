#pragma once
// The language-variant table that every path and key rule asks whether a bundle has a
// variant for the current resource language. Process-wide singleton; main thread.
// Not yet built: the dependency table, loading the tables (LoadDeps only counts its calls), the
// review-mark and default-language checks, the added languages; IsDefLanguage and HasLanguage
// answer from what the variant table and the language list hold.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltResDepManager {
public:
    static NoltResDepManager& Singleton();

    // Whether the bundle has a variant for the current resource language.
    [[nodiscard]] bool IsDefLanguage(std::string_view resName, std::string_view path = {}) const;
    void LoadDeps(bool forceReload);
    [[nodiscard]] bool HasLanguage(std::string_view language) const;

    std::map<std::string, bool, std::less<>> lanaugeConfMap;
    std::vector<std::string> languageList;
    int loadDepsCount = 0;
};

} // namespace nolt

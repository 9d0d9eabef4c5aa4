#pragma once
// The player's language choice and the texts of the start-up prompts in the current language.
// Not yet built: the packaged language table and its texts; the resource language is the stored
// choice, else the system language's lower-case name. Main thread only.

#include <string>
#include <string_view>

namespace nolt {

class NoltLanguageConfig {
public:
    static void LoadLanguage();
    [[nodiscard]] static bool LanguageSelected();
    static void SelectLanguage(std::string_view language);

    static inline std::string DefaultLanguage;
    static inline std::string EditorLanguage;

    static constexpr const char* kLanguageSetKey = "__Language_Set__";
};

} // namespace nolt

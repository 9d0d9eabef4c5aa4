#pragma once
// The player's language choice and the texts of the start-up prompts in the current language,
// from the packaged language table "language" (a JSON object: "default", "editor" and "lans",
// one entry of texts per lower-case language key). The resource language is the stored choice
// ("__Language_Set__"), else the system language's lower-case name; a language the table lacks
// takes the default language's texts (and, without a stored choice, the default language).
// The texts stay for the process, for the game too; "" until a table was read. Main thread only.

#include <string>
#include <string_view>

namespace nolt {

class NoltLanguageConfig {
public:
    static void LoadLanguage();
    [[nodiscard]] static bool LanguageSelected();
    static void SelectLanguage(std::string_view language);
    // Makes the language the resource language. A language is a folder name: one that could
    // leave its folder is refused with an error line, and the current one stays.
    static bool UseResLanguage(const std::string& language);

    // The table's default language as a lower-case language key ("" until a table named one).
    [[nodiscard]] static const std::string& DefaultLanguage();
    // Sets it and hands it to the dependency tables, which cannot read it themselves.
    static void SetDefaultLanguage(std::string language);
    static std::string& EditorLanguage();

    static std::string& titleStr();
    static std::string& confirmBtn();
    static std::string& cancelBtn();
    static std::string& centerBtn();
    static std::string& loading();
    static std::string& retryStr();
    static std::string& neterror();
    static std::string& downloadNewVersion();
    static std::string& downloadNewVersionParam();
    static std::string& loadingRes();
    static std::string& updatingRes();
    static std::string& updatingResParam();
    static std::string& checkForUpdate();
    static std::string& writeFileFailed();
    static std::string& foundNewVersion();

    static constexpr const char* kLanguageSetKey = "__Language_Set__";
    static constexpr const char* kTableName = "language";
};

} // namespace nolt

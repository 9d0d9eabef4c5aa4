#pragma once
// Stored settings: int, float and string values by key, kept in one file in the data folder
// ("PlayerPrefs.txt"). Loaded on first use; Save writes the whole file (temp file, then rename),
// and the engine saves at quit. Reading a key with the wrong type gives the default.
// Thread-safe.

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // False, with an engine error logged, when the file cannot be written.
    static bool Save();

    [[nodiscard]] static std::string FilePath();
    static constexpr const char* kFileName = "PlayerPrefs.txt";
};

} // namespace engine

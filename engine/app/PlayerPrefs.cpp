/*
 * Keeps typed settings in a map in memory and converts it to and from a text file with one line
 * per key. Access goes through the store's lock, and the first use loads the file, except that
 * DeleteAll skips the load. Changes stay in memory until Save, which formats the map under the
 * lock and writes the file after releasing it. Escaping keeps tabs and line breaks inside keys and
 * strings from being taken for separators.
 */
#include "engine/app/PlayerPrefs.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/IoError.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>

namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;

// One line per key: kind letter, tab, escaped key, tab, escaped value.
constexpr std::string_view kHeader = "nolt-prefs 1";

struct StoreFields {
    std::map<std::string, Value, std::less<>> values;
    // True once a load was tried, even if the file was missing or had an unknown header.
    bool loaded = false;
};
using Store = Locked<StoreFields>;

Store& store() {
    return ResetLockedState<StoreFields>();
}

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        // The backslash needs escaping too, or a text holding a backslash followed by t would come
        // back as a tab.
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to pair with and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any other letter stands for itself, which is also how a doubled backslash becomes a
        // single one.
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

template <class T> bool parseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" passes, while "12x" and an empty text fail.
    return error == std::errc{} && end == text.data() + text.size();
}

bool parseLine(std::string_view line, std::string& key, Value& value) {
    const auto firstTab = line.find('\t');
    const auto secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
    // The kind is exactly one character, so the first tab must sit at index 1. With kind i, key ab
    // and value 5 the tabs are at 1 and 4: the key is the 2 characters from index 2, and the value
    // starts at index 5.
    if (firstTab != 1 || secondTab == std::string_view::npos) {
        return false;
    }
    key = unescape(line.substr(2, secondTab - 2));
    const std::string text = unescape(line.substr(secondTab + 1));
    switch (line[0]) {
    case 'i': {
        int number = 0;
        value = number;
        return parseNumber(text, std::get<int>(value));
    }
    case 'f': {
        float number = 0;
        value = number;
        return parseNumber(text, std::get<float>(value));
    }
    case 's':
        value = text;
        return true;
    default:
        return false;
    }
}

// The caller must hold the store's lock.
void loadLocked(Store& s) {
    if (s.loaded) {
        return;
    }
    // Set before reading, so a missing or unknown file gives an empty store once instead of being
    // tried again on each access.
    s.loaded = true;
    std::ifstream in(PlayerPrefs::FilePath(), std::ios::binary);
    if (!in) {
        return;
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        Debug::LogError("PlayerPrefs: unknown file format in " + PlayerPrefs::FilePath() + "; starting empty");
        return;
    }
    while (std::getline(in, line)) {
        std::string key;
        Value value;
        if (parseLine(line, key, value)) {
            // If a key appears twice in the file, the later line wins.
            s.values[key] = std::move(value);
        } else {
            Debug::LogWarning("PlayerPrefs: skipped a damaged line in " + PlayerPrefs::FilePath());
        }
    }
}

std::string formatValue(const Value& value, char& kind) {
    if (const int* i = std::get_if<int>(&value)) {
        kind = 'i';
        return std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        kind = 'f';
        char buffer[32];
        // to_chars writes the shortest text that parses back to the same float, so 0.1f is stored
        // as 0.1; the buffer has ample room for that.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, result.ptr);
    }
    kind = 's';
    return escape(std::get<std::string>(value));
}

// Returns a copy made under the lock, so no reference into the map gets out. Types are not
// converted: asking for a float where an int is stored gives the default.
template <class T> T get(std::string_view key, T defaultValue) {
    Store& s = store();
    std::lock_guard guard(s.lock);
    loadLocked(s);
    const auto it = s.values.find(key);
    if (it == s.values.end()) {
        return defaultValue;
    }
    const T* typed = std::get_if<T>(&it->second);
    return typed ? *typed : defaultValue;
}

void set(std::string_view key, Value value) {
    Store& s = store();
    std::lock_guard guard(s.lock);
    loadLocked(s);
    s.values.insert_or_assign(std::string(key), std::move(value));
}
} // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return get<int>(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return get<float>(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return get<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = store();
    std::lock_guard guard(s.lock);
    loadLocked(s);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = store();
    std::lock_guard guard(s.lock);
    loadLocked(s);
    if (const auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
    }
}

void PlayerPrefs::DeleteAll() {
    Store& s = store();
    std::lock_guard guard(s.lock);
    // Counts as loaded without reading, or the next access would bring the old values back from
    // the file. The file itself keeps them until Save.
    s.loaded = true;
    s.values.clear();
}

bool PlayerPrefs::Save() {
    Store& s = store();
    std::ostringstream text;
    {
        // Just the formatting holds the lock; the file is written after this block, so other
        // threads do not wait for the disk.
        std::lock_guard guard(s.lock);
        loadLocked(s);
        text << kHeader << '\n';
        for (const auto& [key, value] : s.values) {
            char kind = 's';
            const std::string formatted = formatValue(value, kind);
            text << kind << '\t' << escape(key) << '\t' << formatted << '\n';
        }
    }
    const std::filesystem::path target = FilePath();
    try {
        // The data folder may not exist yet at the first save.
        Directory::Create(target.parent_path());
        File::WriteAllText(target, text.str());
    } catch (const IoError& error) {
        Debug::LogError(std::string("PlayerPrefs: ") + error.what());
        return false;
    }
    return true;
}

// Built from the configured data folder at each call. Since values load just once, Application
// must be configured before the first access.
std::string PlayerPrefs::FilePath() {
    return Application::persistentDataPath() + "/" + kFileName;
}

} // namespace engine

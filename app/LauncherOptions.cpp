#include "app/LauncherOptions.h"

#include <charconv>

namespace app {

namespace {
std::optional<double> parseSeconds(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(value > 0)) {
        return std::nullopt;
    }
    return value;
}
} // namespace

std::variant<LauncherOptions, std::string> LauncherOptions::Parse(const std::vector<std::string>& args,
                                                                  const std::string& defaultPackage,
                                                                  const std::string& defaultData) {
    LauncherOptions options;
    options.packageDir = defaultPackage;
    options.dataDir = defaultData;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--debug-mode") {
            options.debugMode = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg != "--package" && arg != "--data" && arg != "--max-seconds" && arg != "--answer") {
            return "unknown option " + arg;
        }
        if (i + 1 >= args.size()) {
            return arg + " needs a value";
        }
        const std::string& value = args[++i];
        if (arg == "--package") {
            options.packageDir = value;
        } else if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--answer") {
            if (value != "yes" && value != "no") {
                return "--answer takes yes or no, not " + value;
            }
            options.answer = value == "yes" ? PromptAnswer::Yes : PromptAnswer::No;
        } else {
            options.maxSeconds = parseSeconds(value);
            if (!options.maxSeconds) {
                return "--max-seconds needs a positive number of seconds, not " + value;
            }
        }
    }
    if (options.packageDir.empty()) {
        return "no package folder";
    }
    if (options.dataDir.empty()) {
        return "no data folder: give --data DIR";
    }
    return options;
}

} // namespace app

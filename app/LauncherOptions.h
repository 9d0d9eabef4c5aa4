#pragma once
// The command line of nolt-launcher. Parse answers the options or the reason they are refused.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// How the questions of the start-up windows are answered: by the player, or always yes or no.
enum class PromptAnswer { Ask, Yes, No };

struct LauncherOptions {
    std::string packageDir;
    std::string dataDir;
    bool debugMode = false;
    // Stop with exit code 3 when the game module's entry was not reached in time; none: no limit.
    std::optional<double> maxSeconds;
    PromptAnswer answer = PromptAnswer::Ask;
    bool help = false;

    // defaultPackage and defaultData stand where the options are not given.
    [[nodiscard]] static std::variant<LauncherOptions, std::string>
    Parse(const std::vector<std::string>& args, const std::string& defaultPackage, const std::string& defaultData);

    static constexpr const char* kUsage =
        "usage: nolt-launcher [--package DIR] [--data DIR] [--debug-mode] [--max-seconds N] [--answer yes|no]\n"
        "  --package DIR    the package folder (default: the sample package of the build)\n"
        "  --data DIR       the persistent data folder (default: ~/.local/share/nolt-launcher)\n"
        "  --debug-mode     start in debug mode: no server request, logger lines on the terminal\n"
        "  --max-seconds N  exit with code 3 when the game module's entry is not reached in N s\n"
        "  --answer yes|no  answer every question of the start-up windows so (default: ask on stdin)\n";
};

} // namespace app

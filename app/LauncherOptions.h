#pragma once
// The command line of nolt-launcher. Parse answers the options or the reason they are refused.
// ApplyPlatformAnswers hands the answers for the platform side to the engine.

#include "engine/app/Application.h"

#include <cstdint>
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
    // The log lines on the terminal too; without it they go to the day's log file only.
    bool verbose = false;
    // Stop with exit code 3 when the game module's entry was not reached in time; none: no limit.
    std::optional<double> maxSeconds;
    PromptAnswer answer = PromptAnswer::Ask;
    // The player's display language, chosen before the start-up offers the choice; "": offered.
    std::string language;
    bool help = false;
    // Run as the Android player, with the simulated Android side answering the SDK calls.
    bool android = false;
    // Answers of the simulated Android side; those not given keep its defaults.
    std::optional<std::string> sdkChannel;
    std::optional<std::int64_t> freeDiskBytes;
    std::optional<int> urlFileSize;
    std::optional<std::string> splashReply;
    // The device's network reachability, on any platform.
    std::optional<engine::NetworkReachability> network;

    // defaultPackage and defaultData stand where the options are not given.
    [[nodiscard]] static std::variant<LauncherOptions, std::string>
    Parse(const std::vector<std::string>& args, const std::string& defaultPackage, const std::string& defaultData);

    // Sets the network reachability and the simulated Android side's answers; call after the
    // application is configured.
    void ApplyPlatformAnswers() const;

    static constexpr const char* kUsage =
        "usage: nolt-launcher [--package DIR] [--data DIR] [--debug-mode] [--verbose] [--max-seconds N]\n"
        "                     [--answer yes|no]"
        " [--language CODE] [--network wifi|carrier|none] [--android [--sdk-channel TEXT] "
        "[--free-disk BYTES]\n"
        "                     [--file-size BYTES] [--splash-reply TEXT]]\n"
        "  --package DIR        the package folder (default: the sample package of the build)\n"
        "  --data DIR           the persistent data folder (default: ~/.local/share/nolt-launcher)\n"
        "  --debug-mode         start in debug mode: no server request\n"
        "  --verbose            show the log lines on the terminal too (they always go to the day's log file)\n"
        "  --max-seconds N      end the run after N s: code 3 before the game module's entry, 6 after it\n"
        "  --answer yes|no      answer every question of the start-up windows so (default: ask on stdin)\n"
        "  --language CODE      choose the display language CODE (default: the start-up offers the choice)\n"
        "  --network KIND       the device's network: wifi (default), carrier or none\n"
        "  --android            run as the Android player; the simulated Android side answers the SDK calls\n"
        "  --sdk-channel TEXT   the SDK channel the Android side reports (default: empty)\n"
        "  --free-disk BYTES    the free storage the Android side reports (default: 16 GiB)\n"
        "  --file-size BYTES    the download size the Android side reports (default: asked of the server)\n"
        "  --splash-reply TEXT  the Android side's reply when its splash ends (default: empty)\n";
};

} // namespace app

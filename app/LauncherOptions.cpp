/*
 * Turns the argument list into a LauncherOptions, or into a text saying why it is refused, in one
 * pass from left to right. Parse sets the flags itself and hands each option that has a value to
 * take, which checks and stores it. Checks that involve several options wait until the pass is
 * over, so argument order does not matter to them. ApplyPlatformAnswers later copies the platform
 * answers that were given into the engine's settings.
 */
#include "app/LauncherOptions.h"

#include "engine/android/AndroidSide.h"

#include <charconv>
#include <climits>
#include <set>

namespace app {

namespace {
// The whole text must be consumed, so "5s" is refused as well as "" and "0". The negated
// comparison also turns away NaN, which from_chars accepts as "nan".
std::optional<double> parseSeconds(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(value > 0)) {
        return std::nullopt;
    }
    return value;
}

// The limit itself is allowed: with INT_MAX, 2147483647 passes and 2147483648 is refused. Text too
// large for 64 bits fails through from_chars' error.
std::optional<std::int64_t> parseBytes(const std::string& text, std::int64_t limit) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > limit) {
        return std::nullopt;
    }
    return value;
}

std::optional<engine::NetworkReachability> parseNetwork(const std::string& text) {
    if (text == "wifi") {
        return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    if (text == "carrier") {
        return engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    if (text == "none") {
        return engine::NetworkReachability::NotReachable;
    }
    return std::nullopt;
}

// Options that consume the following argument. A name added here needs its own branch in take,
// whose last branch treats whatever is left as --file-size.
const std::set<std::string, std::less<>> kValueOptions = {
    "--package",     "--data",      "--max-seconds", "--answer",       "--network",
    "--sdk-channel", "--free-disk", "--file-size",   "--splash-reply", "--language",
};
// A subset of kValueOptions: Parse refuses these unless --android is given too.
const std::set<std::string, std::less<>> kAndroidOptions = {"--sdk-channel", "--free-disk", "--file-size",
                                                            "--splash-reply"};

// The reason the value is refused, or "" when the option took it.
std::string take(LauncherOptions& options, const std::string& arg, const std::string& value) {
    if (arg == "--package") {
        options.packageDir = value;
    } else if (arg == "--data") {
        options.dataDir = value;
    } else if (arg == "--answer") {
        if (value != "yes" && value != "no") {
            return "--answer takes yes or no, not " + value;
        }
        options.answer = value == "yes" ? PromptAnswer::Yes : PromptAnswer::No;
    } else if (arg == "--max-seconds") {
        options.maxSeconds = parseSeconds(value);
        // An empty optional means no limit to the rest of the program, so a failed parse has to be
        // refused here and not merely stored.
        if (!options.maxSeconds) {
            return "--max-seconds needs a positive number of seconds, not " + value;
        }
    } else if (arg == "--network") {
        options.network = parseNetwork(value);
        if (!options.network) {
            return "--network takes wifi, carrier or none, not " + value;
        }
    } else if (arg == "--language") {
        options.language = value;
    } else if (arg == "--sdk-channel") {
        options.sdkChannel = value;
    } else if (arg == "--splash-reply") {
        options.splashReply = value;
    } else if (arg == "--free-disk") {
        options.freeDiskBytes = parseBytes(value, INT64_MAX);
        if (!options.freeDiskBytes) {
            return "--free-disk needs a number of bytes, not " + value;
        }
    } else {
        // The INT_MAX limit is what keeps the narrowing to int below lossless.
        const auto size = parseBytes(value, INT_MAX);
        if (!size) {
            return "--file-size needs a number of bytes up to " + std::to_string(INT_MAX) + ", not " + value;
        }
        options.urlFileSize = static_cast<int>(*size);
    }
    return {};
}
} // namespace

std::variant<LauncherOptions, std::string> LauncherOptions::Parse(const std::vector<std::string>& args,
                                                                  const std::string& defaultPackage,
                                                                  const std::string& defaultData) {
    LauncherOptions options;
    options.packageDir = defaultPackage;
    options.dataDir = defaultData;
    std::string androidOnly;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--debug-mode") {
            options.debugMode = true;
            continue;
        }
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (arg == "--android") {
            options.android = true;
            continue;
        }
        // Help is only recorded; the arguments after it are still checked, so "--help --foo"
        // answers with the unknown option.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (!kValueOptions.contains(arg)) {
            return "unknown option " + arg;
        }
        if (i + 1 >= args.size()) {
            return arg + " needs a value";
        }
        // The increment steps over the value, so the loop does not read it as an option. The value
        // is taken as it stands, even when it starts with dashes.
        if (const std::string refused = take(options, arg, args[++i]); !refused.empty()) {
            return refused;
        }
        if (kAndroidOptions.contains(arg)) {
            // Keeps the last such option for the message. The test waits until after the loop
            // because --android may follow it.
            androidOnly = arg;
        }
    }
    if (!androidOnly.empty() && !options.android) {
        return androidOnly + " answers for the Android side: add --android";
    }
    // Catches an empty default as well as an empty value given on the command line.
    if (options.packageDir.empty()) {
        return "no package folder";
    }
    if (options.dataDir.empty()) {
        return "no data folder: give --data DIR";
    }
    return options;
}

void LauncherOptions::ApplyPlatformAnswers() const {
    if (network) {
        engine::Application::SetInternetReachability(*network);
    }
    // A reference to the shared settings, so the assignments below change what the simulated side
    // answers.
    auto& side = engine::AndroidSide::settings();
    if (sdkChannel) {
        side.sdkChannel = *sdkChannel;
    }
    if (freeDiskBytes) {
        side.availableBytes = *freeDiskBytes;
    }
    if (urlFileSize) {
        side.urlFileSize = *urlFileSize;
    }
    if (splashReply) {
        side.splashReply = *splashReply;
    }
}

} // namespace app

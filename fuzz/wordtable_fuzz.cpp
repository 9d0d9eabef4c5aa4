// Feeds arbitrary bytes to the sensitive-word filter as a packed word table (the first byte picks
// the word column), then runs detection and masking over the same bytes as text. Checks that
// bad tables never escape as errors and that every find lies inside the text without overlap.
#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/core/World.h"
#include "foundation/IllegalWordDetection.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

using nolt::IllegalWordDetection;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    static const bool quiet = (engine::Debug::SetEcho(false), true);
    (void)quiet;
    // Error lines reach the logger, whose settings belong in a data folder of their own.
    static const std::string dataFolder = [] {
        const auto folder = std::filesystem::temp_directory_path() / "nolt-wordtable-fuzz";
        std::filesystem::create_directories(folder);
        return folder.string();
    }();
    engine::World::Reset();
    engine::ApplicationSettings settings;
    settings.dataPath = dataFolder;
    settings.persistentDataPath = dataFolder;
    engine::Application::Configure(settings);
    const std::span<const std::uint8_t> table(data + 1, size - 1);
    IllegalWordDetection::Init(table, static_cast<std::int8_t>(data[0]), false);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IllegalWordDetection::FindResult found;
    if (IllegalWordDetection::DetectIllegalWords(text, false, found)) {
        __builtin_trap();
    }
    // Every byte decodes to at most one UTF-16 unit, so finds end within the byte count.
    std::size_t end = 0;
    for (const auto& [start, span] : found) {
        if (span == 0 || start < end || start + span > text.size()) {
            __builtin_trap();
        }
        end = start + span;
    }
    if (IllegalWordDetection::HasBlockWords(text) != !found.empty()) {
        __builtin_trap();
    }
    if (found.empty() && IllegalWordDetection::Filter(text) != text) {
        __builtin_trap();
    }
    return 0;
}

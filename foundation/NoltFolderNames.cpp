#include "foundation/NoltFolderNames.h"

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/io/Directory.h"
#include "engine/io/SafeName.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace nolt {

namespace {

struct Names {
    const char* legacyName;
    const char* key;
    const char* buildName;
};

constexpr Names kConfig{"config", "BibConf_config", "r1t3lx"};
constexpr Names kForceAB{"force", "BibConf_forceAB", "y9hxud"};
constexpr Names kBackAB{"ab", "BibConf_backAB", "t1op7"};
constexpr Names kWWWCache{"98", "BibConf_wwwCache", "a63r6t"};
constexpr Names kLog{"logs", "BibConf_logs", "u5zpmtx91a"};

const Names& namesOf(NoltFolderNames::Folder folder) {
    switch (folder) {
    case NoltFolderNames::Folder::Config:
        return kConfig;
    case NoltFolderNames::Folder::ForceAB:
        return kForceAB;
    case NoltFolderNames::Folder::BackAB:
        return kBackAB;
    case NoltFolderNames::Folder::WWWCache:
        return kWWWCache;
    case NoltFolderNames::Folder::Log:
        break;
    }
    return kLog;
}

// No file system takes a longer file name: a folder of such a name could never be made.
constexpr std::size_t kMaxNameBytes = 255;

std::optional<std::string> problemOf(std::string_view stored) {
    if (auto problem = engine::SafeName::ProblemOfSegment(stored)) {
        return problem;
    }
    if (stored.size() > kMaxNameBytes) {
        return "it is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    }
    return std::nullopt;
}

bool usesLegacyNames() {
    if (engine::Application::isEditor()) {
        return true;
    }
    const std::string root = engine::Application::persistentDataPath() + "/";
    return engine::Directory::Exists(root + kConfig.legacyName) &&
           engine::Directory::Exists(root + kForceAB.legacyName);
}

} // namespace

std::string NoltFolderNames::Name(Folder folder, RefusalReporter reportRefusal) {
    const Names& names = namesOf(folder);
    if (usesLegacyNames()) {
        return names.legacyName;
    }
    const std::string stored = engine::PlayerPrefs::GetString(names.key, "");
    if (!stored.empty()) {
        const auto problem = problemOf(stored);
        if (!problem) {
            return stored;
        }
        reportRefusal(std::string("NoltBibConf: the stored folder name of ") + names.key + " was refused (" + *problem +
                      "); using " + names.buildName);
    }
    engine::PlayerPrefs::SetString(names.key, names.buildName);
    engine::PlayerPrefs::Save();
    return names.buildName;
}

} // namespace nolt

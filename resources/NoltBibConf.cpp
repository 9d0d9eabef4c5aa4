#include "resources/NoltBibConf.h"

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/io/Directory.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"

#include <mutex>
#include <stdexcept>

namespace nolt {

namespace {

struct Settings {
    std::mutex lock;
    std::string resName = NoltBibConf::kDefaultResName;
    std::string obbDigestPlaceholder = NoltBibConf::kDefaultObbDigestPlaceholder;
};

Settings& settings() {
    static Settings s;
    static const bool registered = (engine::World::OnReset(&s,
                                                           [] {
                                                               std::lock_guard guard(s.lock);
                                                               s.resName = NoltBibConf::kDefaultResName;
                                                               s.obbDigestPlaceholder =
                                                                   NoltBibConf::kDefaultObbDigestPlaceholder;
                                                           }),
                                    true);
    (void)registered;
    return s;
}

struct Folder {
    const char* legacyName;
    const char* key;
    const char* buildName;
};

constexpr Folder kConfig{"config", "BibConf_config", "r1t3lx"};
constexpr Folder kForceAB{"force", "BibConf_forceAB", "y9hxud"};
constexpr Folder kBackAB{"ab", "BibConf_backAB", "t1op7"};
constexpr Folder kWWWCache{"98", "BibConf_wwwCache", "a63r6t"};
constexpr Folder kLog{"logs", "BibConf_logs", "u5zpmtx91a"};

bool usesLegacyNames() {
    if (engine::Application::isEditor()) {
        return true;
    }
    const std::string root = engine::Application::persistentDataPath() + "/";
    return engine::Directory::Exists(root + kConfig.legacyName) &&
           engine::Directory::Exists(root + kForceAB.legacyName);
}

// The logger asks for its folder while holding its file lock, so a refused setting is
// reported from the next frame, after it has been replaced.
void reportRefused(const Folder& folder, std::string problem) {
    engine::MainThreadQueue::Instance().Post(
        [key = std::string(folder.key), problem = std::move(problem), buildName = std::string(folder.buildName)] {
            Debuger::Err("NoltBibConf: the stored folder name of " + key + " was refused (" + problem + "); using " +
                         buildName);
        });
}

std::string folderName(const Folder& folder) {
    if (usesLegacyNames()) {
        return folder.legacyName;
    }
    const std::string stored = engine::PlayerPrefs::GetString(folder.key, "");
    if (!stored.empty()) {
        const auto problem = engine::SafeName::ProblemOfSegment(stored);
        if (!problem) {
            return stored;
        }
        reportRefused(folder, *problem);
    }
    engine::PlayerPrefs::SetString(folder.key, folder.buildName);
    engine::PlayerPrefs::Save();
    return folder.buildName;
}

} // namespace

std::string NoltBibConf::ResName() {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    return s.resName;
}

void NoltBibConf::SetResName(const std::string& name) {
    engine::SafeName::CheckSegment(name);
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.resName = name;
}

std::string NoltBibConf::ObbDigestPlaceholder() {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    return s.obbDigestPlaceholder;
}

void NoltBibConf::SetObbDigestPlaceholder(const std::string& placeholder) {
    if (placeholder.size() != 32) {
        throw std::invalid_argument("NoltBibConf: the expansion-file placeholder must have 32 characters, not " +
                                    std::to_string(placeholder.size()));
    }
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.obbDigestPlaceholder = placeholder;
}

std::string NoltBibConf::DirConfig() {
    return folderName(kConfig);
}
std::string NoltBibConf::DirForceAB() {
    return folderName(kForceAB);
}
std::string NoltBibConf::DirBackAB() {
    return folderName(kBackAB);
}
std::string NoltBibConf::DirWWWCache() {
    return folderName(kWWWCache);
}
std::string NoltBibConf::DirLog() {
    return folderName(kLog);
}

} // namespace nolt

/*
 * Builds the paths of bundles and their configuration files: the force and back folders in
 * persistent data, and the build-in assets in the package. The base folders are computed on first
 * use and kept in a State behind one mutex, along with the resource language and the archive
 * password; a world reset clears them. Path getters copy a base under the lock and append the
 * checked name after releasing it. On these rest the look-ups that prefer updated files, the
 * clearing with its listeners, and the loading of raw bytes.
 */
#include "resources/NoltPathUtil.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/Md5.h"
#include "engine/io/SafeName.h"
#include "engine/io/Zip.h"
#include "resources/NoltBibConf.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltResDepManager.h"

#include <atomic>
#include <mutex>

namespace nolt {

namespace {

// Fixed for the life of the process once taken, so the folder names cannot change under a
// running start.
struct Bases {
    std::string buildin;
    std::string back;
    std::string force;
    std::string forceFileList;
    std::string forceFileTmpLoaded;
    std::string updatedConf;
    std::string backLocalConfig;
    std::string backServerConfig;
};

// The update folders found missing, known for one frame and until this process makes a folder
// or writes a file: a load asks for every bundle, and while neither folder exists that spares
// two failing look-ups a bundle.
struct MissingFolders {
    // Starts at -1 so that a value never filled in does not pass for the answer of frame 0.
    int frame = -1;
    std::uint64_t createCount = 0;
    std::uint64_t writeCount = 0;
    bool forced = false;
    bool back = false;
};

struct State {
    std::mutex lock;
    std::optional<Bases> bases;
    MissingFolders missing;
    std::string resLanguage;
    // Set with the language, under the lock: every path asks for the language, and while there
    // is none (the common case) it needs no lock.
    std::atomic<bool> hasResLanguage = false;
    std::string byteCode = NoltPathUtil::kDefaultByteCode;
};

// The second static registers the reset callback once, on the first call; the comma expression
// only gives it a value to hold. The callback resets field by field under the lock, since a State
// with a mutex cannot be assigned as a whole. A field added to State needs its own line there.
State& state() {
    static State s;
    static const bool registered = (engine::World::OnReset(&s,
                                                           [] {
                                                               std::lock_guard guard(s.lock);
                                                               s.bases.reset();
                                                               s.missing = {};
                                                               s.resLanguage.clear();
                                                               s.hasResLanguage = false;
                                                               s.byteCode = NoltPathUtil::kDefaultByteCode;
                                                           }),
                                    true);
    (void)registered;
    return s;
}

std::string buildinBase() {
    return "jar:file://" + engine::Application::dataPath() + "!/assets/";
}

// A copy with room for a bundle's place below the folder, so appending it allocates nothing more.
constexpr std::size_t kRelativeRoom = 48;

// The member pointer selects which base to return. The result is a copy, because a reset may drop
// the bases once the lock is released. The bases are filled while the lock is held and the mutex
// is not recursive, so GetConfigPath and buildinBase must not call anything that takes it, such as
// basePart or resLanguage.
std::string basePart(std::string Bases::*part) {
    State& s = state();
    std::lock_guard guard(s.lock);
    if (!s.bases) {
        const std::string root = engine::Application::persistentDataPath() + "/";
        const std::string config = NoltPathUtil::GetConfigPath();
        s.bases = Bases{buildinBase(),
                        root + NoltBibConf::DirBackAB() + "/",
                        root + NoltBibConf::DirForceAB() + "/",
                        config + "force.conf",
                        config + "tmpLoaded.conf",
                        config + "important.json",
                        config + "local.conf",
                        config + "server.conf"};
    }
    const std::string& base = (*s.bases).*part;
    std::string copy;
    copy.reserve(base.size() + kRelativeRoom);
    copy = base;
    return copy;
}

// The bundle's place below a storage folder: in the language's folder when it has a variant.
std::string relativePath(std::string_view resName, bool addSuffix) {
    engine::SafeName::CheckRelativePath(resName);
    std::string path;
    const std::string language = NoltPathUtil::resLanguage();
    if (!language.empty() && NoltResDepManager::Singleton().IsDefLanguage(resName, "")) {
        path += language + "/";
    }
    path += resName;
    // The dot is looked for in the requested name, not in the path with the language folder. With
    // language "en" and a variant, "ui/main" gives "en/ui/main.9" and "ui/main.json" gives
    // "en/ui/main.json".
    if (addSuffix && resName.find('.') == std::string_view::npos) {
        path += NoltPathUtil::abSuffix;
    }
    return path;
}

std::string pathIn(std::string base, std::string_view resName, bool addSuffix) {
    // An empty name gives the folder itself, with its closing slash and no suffix.
    if (!resName.empty()) {
        base += relativePath(resName, addSuffix);
    }
    return base;
}

} // namespace

std::string NoltPathUtil::resLanguage() {
    State& s = state();
    if (!s.hasResLanguage) {
        return {};
    }
    // The flag may change between the test above and this lock. If the language was cleared
    // meanwhile, the copy is empty, which is the same answer as having none.
    std::lock_guard guard(s.lock);
    return s.resLanguage;
}

void NoltPathUtil::SetResLanguage(std::string_view language) {
    // An empty language is allowed and switches the language folders off. Any other value becomes
    // a folder name, so it has to be a single segment.
    if (!language.empty()) {
        engine::SafeName::CheckSegment(language);
    }
    State& s = state();
    std::lock_guard guard(s.lock);
    s.resLanguage = language;
    s.hasResLanguage = !language.empty();
}

std::string NoltPathUtil::ByteCode() {
    State& s = state();
    std::lock_guard guard(s.lock);
    return s.byteCode;
}

// Unzip asks for this value on each call, so a change applies to archives read afterwards. A world
// reset brings the default back.
void NoltPathUtil::SetByteCode(std::string password) {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.byteCode = std::move(password);
}

std::string NoltPathUtil::abBuildinPath() {
    return basePart(&Bases::buildin);
}
std::string NoltPathUtil::abBackPath() {
    return basePart(&Bases::back);
}
std::string NoltPathUtil::abforcepath() {
    return basePart(&Bases::force);
}
std::string NoltPathUtil::ForceFileListOutPath() {
    return basePart(&Bases::forceFileList);
}
std::string NoltPathUtil::ForceFileTmpLoadedPath() {
    return basePart(&Bases::forceFileTmpLoaded);
}
std::string NoltPathUtil::UpdatedConfPath() {
    return basePart(&Bases::updatedConf);
}
std::string NoltPathUtil::BackLocalConfigPath() {
    return basePart(&Bases::backLocalConfig);
}
std::string NoltPathUtil::BackServerConfigPath() {
    return basePart(&Bases::backServerConfig);
}

// Computed anew on each call and without the lock, which basePart relies on while it holds the
// mutex.
std::string NoltPathUtil::GetConfigPath() {
    return engine::Application::persistentDataPath() + "/" + NoltBibConf::DirConfig() + "/";
}

std::string NoltPathUtil::GetForceABPath(std::string_view resName) {
    return pathIn(abforcepath(), resName, true);
}

std::string NoltPathUtil::GetBackABPath(std::string_view resName) {
    return pathIn(abBackPath(), resName, true);
}

std::string NoltPathUtil::GetABBuildinPath(std::string_view resName, bool checkSuffix) {
    return pathIn(abBuildinPath(), resName, checkSuffix);
}

std::string NoltPathUtil::GetWWWABBuildInPath(std::string_view resName) {
    return pathIn(buildinBase(), resName, true);
}

// The force folder wins over the back folder, and both win over the package. The build-in path is
// returned without testing that a file is there, so a result does not prove that the bundle
// exists.
std::string NoltPathUtil::GetABPath(std::string_view resName, bool wwwPath) {
    if (std::string forced = GetForceABPath(resName); engine::File::Exists(forced)) {
        return forced;
    }
    if (std::string back = GetBackABPath(resName); engine::File::Exists(back)) {
        return back;
    }
    return wwwPath ? GetWWWABBuildInPath(resName) : GetABBuildinPath(resName, true);
}

namespace {
MissingFolders missingUpdateFolders() {
    // Frame and counters are read before the folders are tested. If a folder is made in between,
    // the stored counts are already out of date and the next call tests again; read afterwards,
    // they could keep a wrong "missing" for the rest of the frame.
    const int frame = engine::Time::frameCount();
    const std::uint64_t createCount = engine::Directory::CreateCount();
    const std::uint64_t writeCount = engine::File::WriteCount();
    {
        State& s = state();
        std::lock_guard guard(s.lock);
        if (s.missing.frame == frame && s.missing.createCount == createCount && s.missing.writeCount == writeCount) {
            return s.missing;
        }
    }
    // The folder tests run between the two locked blocks because abforcepath and abBackPath take
    // the same mutex through basePart; calling them under the lock would deadlock.
    const MissingFolders missing{frame, createCount, writeCount,
                                 !engine::Directory::Exists(NoltPathUtil::abforcepath()),
                                 !engine::Directory::Exists(NoltPathUtil::abBackPath())};
    State& s = state();
    std::lock_guard guard(s.lock);
    s.missing = missing;
    return missing;
}
} // namespace

bool NoltPathUtil::IsInUpdateFolder(std::string_view resName) {
    // An empty name names the folders themselves, never a file.
    if (resName.empty()) {
        return false;
    }
    const MissingFolders missing = missingUpdateFolders();
    // Neither folder is there (a fresh install): only the name check is left to do.
    if (missing.forced && missing.back) {
        engine::SafeName::CheckRelativePath(resName);
        return false;
    }
    // Computed once for both folders, so the name check and the language look-up are not repeated.
    const std::string relative = relativePath(resName, true);
    // A folder known to be missing is skipped without a file test, and the back folder is tested
    // only when the force folder has no such file.
    return (!missing.forced && engine::File::Exists(abforcepath() + relative)) ||
           (!missing.back && engine::File::Exists(abBackPath() + relative));
}

// The two parts are joined without a separator, so url has to bring its own closing slash: "base/"
// and "ui/main" give "base/ui/main.9". No language folder is added.
std::string NoltPathUtil::GetServerPath(std::string_view url, std::string_view resName) {
    std::string path = std::string(url) + std::string(resName);
    if (resName.find('.') == std::string_view::npos) {
        path += abSuffix;
    }
    return path;
}

void NoltPathUtil::InitPath() {
    engine::Directory::Create(GetConfigPath());
    engine::Directory::Create(abBackPath());
    engine::Directory::Create(abforcepath());
}

namespace {
// Held apart from State, so listeners run without its mutex and may ask for paths themselves.
struct Clears {
    NoltPathUtil::ClearEvent clears;
};
} // namespace

NoltPathUtil::ClearEvent& NoltPathUtil::OnClear() {
    return engine::ResetState<Clears>().clears;
}

namespace {
// Listeners hear Before while the files still exist and After once the deletion has returned.
template <class Fn> void clearing(Fn&& clear) {
    NoltPathUtil::OnClear().Invoke(NoltPathUtil::ClearPhase::Before);
    clear();
    NoltPathUtil::OnClear().Invoke(NoltPathUtil::ClearPhase::After);
}
} // namespace

// The three files lie in the config folder shared with the back update, so they are deleted by
// name and the back configuration survives.
void NoltPathUtil::ClearForce() {
    clearing([] {
        engine::File::Delete(UpdatedConfPath());
        engine::File::Delete(ForceFileListOutPath());
        engine::File::Delete(ForceFileTmpLoadedPath());
        engine::Directory::DeleteContents(abforcepath());
    });
}

void NoltPathUtil::ClearBack() {
    clearing([] {
        engine::File::Delete(BackLocalConfigPath());
        engine::File::Delete(BackServerConfigPath());
        engine::Directory::DeleteContents(abBackPath());
    });
}

// One clearing around all three folders gives listeners a single Before and After, where
// ClearForce followed by ClearBack would give two pairs. It also empties the config folder
// completely, not just the files those two name.
void NoltPathUtil::ClearConfigAndForceAndBack() {
    clearing([] {
        engine::Directory::DeleteContents(GetConfigPath());
        engine::Directory::DeleteContents(abforcepath());
        engine::Directory::DeleteContents(abBackPath());
    });
}

// A file in the force folder is a zip archive and its first entry is returned; a text asset from
// the container is returned as it is. A forced file decides the result even when it is empty:
// Unzip then gives nullopt and the container is not tried. The back folder is not looked at.
std::optional<NoltPathUtil::Bytes> NoltPathUtil::LoadBytes(std::string_view name) {
    const std::string forced = GetForceABPath(name);
    if (engine::File::Exists(forced)) {
        return Unzip(engine::File::ReadAllBytes(forced));
    }
    // The bundle stays loaded.
    const auto bundle = NoltBibManager::Singleton().LoadAssetBundle(std::string(name));
    if (!bundle) {
        return std::nullopt;
    }
    const auto package = bundle->LoadAsset<engine::TextAsset>(name);
    if (!package) {
        return std::nullopt;
    }
    const auto bytes = package->bytes();
    // Copied into a vector of its own, so the caller's result does not depend on the asset.
    return Bytes(bytes.begin(), bytes.end());
}

std::optional<NoltPathUtil::Bytes> NoltPathUtil::Unzip(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        return std::nullopt;
    }
    return engine::Zip::ReadFirstEntry(data, ByteCode());
}

std::string NoltPathUtil::GetMd5(std::span<const std::uint8_t> data) {
    return engine::Md5::Hex(data);
}

} // namespace nolt

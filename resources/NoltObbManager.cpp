/*
 * Finds the expansion file through Android's Java classes, reads its header into a table of
 * versions and offsets, and serves bundles from that table. Whatever needs the path or the table
 * calls init first, which runs locate and then readTable a single time. The public loads compare
 * the requested version with the entry before they hand over to the base queue. The overridden
 * hooks loadsAtOnce, immediateLoad and asyncLoad look the name up again and accept any version.
 */
#include "resources/NoltObbManager.h"

#include "engine/android/AndroidJavaClass.h"
#include "engine/android/AndroidSide.h"
#include "engine/app/Debug.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "foundation/GuardedCall.h"
#include "foundation/NoltAndroidBrigde.h"
#include "foundation/XBuffer.h"
#include "resources/NoltABManager.h"
#include "resources/NoltBibConf.h"
#include "resources/NoltPathUtil.h"
#include "resources/ObbHeader.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace nolt {

namespace {
constexpr const char* kMounted = "mounted";

// Tests the ending and not just for a dot: "ui/main.json" becomes "ui/main.json.9", and
// "ui/main.9" stays unchanged.
std::string withObbSuffix(std::string name) {
    if (!name.ends_with(NoltPathUtil::abSuffix)) {
        name += NoltPathUtil::abSuffix;
    }
    return name;
}

// The file's first bytes: the header length, and the header when the file is long enough.
std::vector<std::uint8_t> readHead(const std::string& path, std::uint64_t length) {
    std::ifstream in(path, std::ios::binary);
    // Never asks for more than the file holds. A file of 2 bytes gives a head of 2 bytes, and the
    // length field is then not read.
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(length, XBuffer::intSize)));
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (head.size() == XBuffer::intSize) {
        std::int32_t at = 0;
        const std::int32_t headerLength = XBuffer::ReadInt(head, at);
        // The stored length counts its own field, so it must be larger than that field, and it may
        // not pass the end of the file. A length of 500 in a file of 300 bytes is not followed,
        // and only the field itself is returned for ObbHeader to judge.
        if (headerLength > XBuffer::intSize && static_cast<std::uint64_t>(headerLength) <= length) {
            // Growing the vector keeps the length field at its front, and the second read
            // continues right behind it.
            head.resize(static_cast<std::size_t>(headerLength));
            in.read(reinterpret_cast<char*>(head.data()) + XBuffer::intSize,
                    static_cast<std::streamsize>(headerLength - XBuffer::intSize));
        }
    }
    // One test covers opening and both reads, since a failed open or a short read leaves the
    // stream in a failed state.
    if (!in) {
        throw std::runtime_error("reading the expansion file failed: " + path);
    }
    return head;
}
} // namespace

NoltObbManager& NoltObbManager::Singleton() {
    return engine::ResetSingleton<NoltObbManager>();
}

std::string NoltObbManager::KeyOf(const std::string& resName) {
    return withObbSuffix(NoltABManager::FolderName(resName));
}

void NoltObbManager::init() {
    if (inited) {
        return;
    }
    inited = true;
    // Set before anything can fail: off Android, with storage not mounted, or after an exception
    // in locate, the path stays kNoPath.
    obbFilePath = kNoPath;
    if (!engine::AndroidSide::Present()) {
        return;
    }
    try {
        locate();
        readTable();
    } catch (const std::exception& error) {
        Debuger::Err(error.what(), engine::Debug::TypeName(error) + " reading the expansion file");
        // Drops entries that were added before the exception, so no partly filled table is served.
        obbMap.clear();
    }
}

void NoltObbManager::locate() {
    const engine::AndroidJavaClass environment("android.os.Environment");
    const auto storageState = environment.CallStatic<std::string>("getExternalStorageState");
    // Any other state, read-only mounting included, ends the search here and leaves the path at
    // kNoPath.
    if (storageState != kMounted) {
        Debuger::Err("obb getExternalStorageState>", storageState);
        return;
    }
    const auto storage =
        environment.CallStatic<engine::AndroidJavaObject>("getExternalStorageDirectory").Call<std::string>("getPath");
    const auto activity = NoltAndroidBrigde::Singleton().GetCurrentActivity();
    if (!activity) {
        throw std::runtime_error("no current activity to ask for the package");
    }
    // The package name becomes both a folder and a part of the file name, so it has to be a single
    // path segment.
    const auto packageName = std::string(engine::SafeName::CheckSegment(activity->Call<std::string>("getPackageName")));
    const auto versionCode = activity->Call<engine::AndroidJavaObject>("getPackageManager")
                                 .Call<engine::AndroidJavaObject>("getPackageInfo", {packageName, 0})
                                 .Call<std::int64_t>("getLongVersionCode");
    // With storage "/storage/emulated/0", package "com.example.game" and version code 12 this
    // gives "/storage/emulated/0/Android/obb/com.example.game/main.12.com.example.game.obb".
    obbFilePath =
        storage + "/Android/obb/" + packageName + "/main." + std::to_string(versionCode) + "." + packageName + ".obb";
}

void NoltObbManager::readTable() {
    if (obbFilePath == kNoPath) {
        return;
    }
    Debuger::Wrn("obbFilePath:" + obbFilePath);
    if (!engine::File::Exists(obbFilePath)) {
        Debuger::Err("obb file not exist");
        return;
    }
    const std::uint64_t length = std::filesystem::file_size(obbFilePath);
    try {
        // The file length goes along so that the header can be judged against the real size. An
        // ObbHeaderError ends in the catch below; a failed read is another exception type and
        // passes on to init.
        const auto header = ObbHeader::Read(readHead(obbFilePath, length), length, NoltBibConf::ObbDigestPlaceholder());
        for (const auto& entry : header.entries) {
            obbMap[entry.key] = {entry.version, entry.offset};
        }
    } catch (const ObbHeaderError& error) {
        Debuger::Err(error.what());
        obbMap.clear();
    }
}

const std::string& NoltObbManager::ObbFilePath() {
    init();
    return obbFilePath;
}

int NoltObbManager::GetVersion(const std::string& withFolderResName) {
    init();
    const auto found = obbMap.find(withObbSuffix(withFolderResName));
    return found == obbMap.end() ? kNone : found->second.version;
}

int NoltObbManager::HeldVersion(const std::string& resName) {
    return GetVersion(NoltABManager::FolderName(resName));
}

const NoltObbManager::Obb* NoltObbManager::entryFor(const std::string& resName, int version) {
    init();
    const auto found = obbMap.find(KeyOf(resName));
    // An entry of version 3 answers requests for 0 to 3, and a request for 4 gets null. The
    // pointer leads into obbMap, which is not changed after init, so it stays valid for the
    // caller.
    return found == obbMap.end() || found->second.version < version ? nullptr : &found->second;
}

std::shared_ptr<engine::AssetBundle> NoltObbManager::LoadAssetBundle(const std::string& resName, int version) {
    // The version is checked here because the base queue's load takes only the name.
    return entryFor(resName, version) ? NoltABLoadQueue::LoadAssetBundle(resName) : nullptr;
}

void NoltObbManager::LoadAssetBundle(const std::string& resName, int version, const Callback& onCmp) {
    if (entryFor(resName, version)) {
        NoltABLoadQueue::LoadAssetBundle(resName, onCmp);
        return;
    }
    // A refused request still answers its callback, with a null bundle, before the call returns.
    if (onCmp) {
        GuardedCall([&] { onCmp(resName, nullptr); });
    }
}

void NoltObbManager::LoadAssetBundleAsync(const std::string& resName, int version, const Callback& onCmp,
                                          ResPriority priority) {
    // The immediate overload checks the entry again, so it covers both cases: a Sync request that
    // can be served, and a missing or too old entry that ends in a null callback.
    if (priority == ResPriority::Sync || !entryFor(resName, version)) {
        LoadAssetBundle(resName, version, onCmp);
        return;
    }
    NoltABLoadQueue::LoadAssetBundleAsync(resName, onCmp, priority);
}

std::shared_ptr<engine::AssetBundle> NoltObbManager::Open(const std::string& resName, int version) {
    return LoadAssetBundle(resName, version);
}

void NoltObbManager::OpenAsync(const std::string& resName, int version, ResPriority priority, OnOpened onOpened) {
    // Wraps onOpened in a queue callback that drops the name and passes on only the bundle, which
    // is null when the version is not reached.
    LoadAssetBundleAsync(
        resName, version,
        Callback([onOpened = std::move(onOpened)](
                     const std::string&, const std::shared_ptr<engine::AssetBundle>& bundle) { onOpened({bundle}); }),
        priority);
}

bool NoltObbManager::loadsAtOnce(const std::string& resName, ResPriority priority) {
    // Version 0 accepts any entry that is not negative in version, because the wanted version is
    // unknown at this level.
    return priority == ResPriority::Sync || !entryFor(resName, 0);
}

std::shared_ptr<engine::AssetBundle> NoltObbManager::immediateLoad(const std::string& resName) {
    const Obb* entry = entryFor(resName, 0);
    return entry ? engine::AssetBundle::LoadFromFile(obbFilePath, static_cast<std::uint64_t>(entry->offset)) : nullptr;
}

std::shared_ptr<engine::AssetBundleCreateRequest> NoltObbManager::asyncLoad(const std::string& resName) {
    const Obb* entry = entryFor(resName, 0);
    // A missing entry gives a finished request with a null bundle, so the caller has a request in
    // either case.
    return entry ? engine::AssetBundle::LoadFromFileAsync(obbFilePath, static_cast<std::uint64_t>(entry->offset))
                 : engine::AssetBundleCreateRequest::Finished(nullptr);
}

} // namespace nolt

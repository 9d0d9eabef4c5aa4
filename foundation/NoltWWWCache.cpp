#include "foundation/NoltWWWCache.h"

#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"

#include <algorithm>
#include <exception>

namespace nolt {

NoltWWWCache::NoltWWWCache(std::string folder) : folder(std::move(folder)) {}

bool NoltWWWCache::KeyUsable(const std::string& key) {
    return key != listName && !engine::SafeName::ProblemOfSegment(key);
}

void NoltWWWCache::Init() {
    engine::Directory::Create(folder);
    const std::string listFile = folder + listName;
    if (!versions.empty() || !engine::File::Exists(listFile)) {
        return;
    }
    JSONNodePtr list;
    try {
        list = JSONNode::Parse(engine::File::ReadAllText(listFile));
    } catch (const std::exception& e) {
        Debuger::Err("WWWLoader cache list unreadable", e.what());
        return;
    }
    const auto entries = list ? list->AsArray() : nullptr;
    if (!entries) {
        return;
    }
    for (int i = 0; i < entries->Count(); ++i) {
        const auto entry = entries->Get(i);
        if (!entry || !entry->AsObject() || !entry->ContainsKey("name") || !entry->ContainsKey("ver")) {
            continue;
        }
        const std::string name = entry->Get("name")->Value();
        // The list comes from disk: a name that is no plain file name is never used as a path.
        if (KeyUsable(name)) {
            setListed(name, entry->Get("ver")->Value());
        }
    }
}

std::string NoltWWWCache::HitFile(const std::string& key, const std::string& version) const {
    if (!KeyUsable(key)) {
        return {};
    }
    const std::string* listed = listedVersion(key);
    const std::string file = folder + key;
    return listed && *listed == version && engine::File::Exists(file) ? file : std::string();
}

void NoltWWWCache::Store(const std::string& key, const std::string& version, std::span<const std::uint8_t> body) {
    if (static_cast<std::int64_t>(body.size()) > MaxCacheFileSize || !KeyUsable(key)) {
        return;
    }
    // The entry leaves the list before its body is replaced, and comes back only once the new
    // body is whole on disk: a crash in between leaves a miss, never a listed partial body.
    if (listedVersion(key)) {
        unlist(key);
        if (versions.empty()) {
            engine::File::Delete(folder + listName);
        } else if (!save()) {
            // The list on disk still names the old body: it stays as it is.
            return;
        }
    }
    try {
        engine::File::WriteAllBytes(folder + key, body);
    } catch (const std::exception& e) {
        Debuger::Err("WWWLoader 写文件失败 ", e.what());
        return;
    }
    setListed(key, version);
    save();
}

void NoltWWWCache::DeleteBody(const std::string& key) const {
    if (KeyUsable(key)) {
        engine::File::Delete(folder + key);
    }
}

void NoltWWWCache::Clear() {
    Init();
    engine::File::Delete(folder + listName);
    for (const auto& entry : versions) {
        engine::File::Delete(folder + entry.first);
    }
    versions.clear();
}

bool NoltWWWCache::save() {
    if (versions.empty()) {
        return true;
    }
    auto list = std::make_shared<JSONArray>();
    for (const auto& [name, version] : versions) {
        auto entry = std::make_shared<JSONClass>();
        entry->Add("name", JSONNodePtr(name));
        entry->Add("ver", JSONNodePtr(version));
        list->Add(JSONNodePtr(entry));
    }
    bool saved = true;
    try {
        engine::File::WriteAllText(folder + listName, list->ToString());
    } catch (const std::exception& e) {
        Debuger::Err("WWWLoader cache failed to write file", e.what());
        saved = false;
    }
    if (static_cast<std::int64_t>(versions.size()) > MaxCacheDiskSize / MaxCacheFileSize) {
        Clear();
    }
    return saved;
}

const std::string* NoltWWWCache::listedVersion(const std::string& key) const {
    const auto it =
        std::find_if(versions.begin(), versions.end(), [&key](const auto& entry) { return entry.first == key; });
    return it == versions.end() ? nullptr : &it->second;
}

void NoltWWWCache::setListed(const std::string& key, const std::string& version) {
    const auto it =
        std::find_if(versions.begin(), versions.end(), [&key](const auto& entry) { return entry.first == key; });
    if (it != versions.end()) {
        it->second = version;
    } else {
        versions.emplace_back(key, version);
    }
}

void NoltWWWCache::unlist(const std::string& key) {
    std::erase_if(versions, [&key](const auto& entry) { return entry.first == key; });
}

} // namespace nolt

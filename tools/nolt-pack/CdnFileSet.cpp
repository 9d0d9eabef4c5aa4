/*
 * Copies a folder's files into a versioned CDN mirror and keeps the JSON that describes them.
 * Write compares each file with the previous list and settles its version, Records turns the
 * result into list records, and the remaining methods find, read and update the channel's
 * "version.json". No state is held between calls; what an earlier run did is known only from the
 * files in the tree. A caller must therefore read the old version key before it merges the new
 * one.
 */
#include "tools/nolt-pack/CdnFileSet.h"

#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/Md5.h"
#include "engine/io/SafeName.h"
#include "engine/io/UnsafeNameError.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONNumber.h"

#include <algorithm>
#include <map>

namespace nolt::pack {

namespace {

// Names are relative to the folder and use "/" on every platform, which the depth check and the
// list records depend on. Sorting is needed because a directory is walked in no fixed order.
std::vector<std::string> listedNames(const std::filesystem::path& files) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(files)) {
        if (entry.is_regular_file()) {
            names.push_back(std::filesystem::relative(entry.path(), files).generic_string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

JSONNodePtr number(std::int64_t value) {
    return JSONNodePtr(std::make_shared<JSONNumber>(value));
}

// A missing file gives a null pointer, which the callers take as having no earlier data.
JSONNodePtr readDocument(const std::filesystem::path& path) {
    return engine::File::Exists(path) ? JSONNode::Parse(engine::File::ReadAllText(path)) : JSONNodePtr();
}

// res -> (md5, version) of the previous list's records.
std::map<std::string, std::pair<std::string, int>> previousRecords(const std::filesystem::path& list) {
    std::map<std::string, std::pair<std::string, int>> records;
    const auto document = readDocument(list);
    const auto object = document ? document->AsObject() : nullptr;
    // If the list is missing, is no object or has no "files" array, the result is empty and Write
    // treats every file as new.
    const auto files = object && object->ContainsKey("files") ? object->Get("files")->AsArray() : nullptr;
    if (!files) {
        return records;
    }
    for (const auto& item : files->Childs()) {
        const auto record = item->AsObject();
        // A record lacking one of the three members is skipped, so its file is copied again under
        // the new version.
        if (record && record->ContainsKey("res") && record->ContainsKey("md5") && record->ContainsKey("ver")) {
            records[record->Get("res")->Value()] = {record->Get("md5")->Value(), record->Get("ver")->AsInt()};
        }
    }
    return records;
}

} // namespace

std::vector<CdnFileSet::Listed> CdnFileSet::Write(const std::filesystem::path& files, const std::filesystem::path& root,
                                                  std::string_view mirror, int version,
                                                  const std::filesystem::path& previousList) {
    const auto previous = previousRecords(previousList);
    std::vector<Listed> listed;
    for (const auto& res : listedNames(files)) {
        engine::SafeName::CheckRelativePath(res);
        // One "/" is the limit: "english/b.9" passes and "english/ui/b.9" is refused.
        if (std::count(res.begin(), res.end(), '/') > 1) {
            throw engine::UnsafeNameError("a listed file lies deeper than one language folder: " + res);
        }
        const auto data = engine::File::ReadAllBytes(files / res);
        Listed file{res, engine::Md5::Hex(data), static_cast<std::int64_t>(data.size()), version};
        const auto before = previous.find(res);
        // An old version is kept only if the MD5 is equal and the copy is still in the tree. If a
        // file listed with version 2 is unchanged in a run for version 5, it stays at 2; had its
        // copy under 2 been deleted, it would be written under 5, so that the list points at a
        // file that exists.
        if (before != previous.end() && before->second.first == file.md5 &&
            engine::File::Exists(root / mirror / std::to_string(before->second.second) / res)) {
            file.version = before->second.second;
        } else {
            const std::filesystem::path target = root / mirror / std::to_string(version) / res;
            // The parent may be a language folder below the version folder, so it is created for
            // each file.
            engine::Directory::Create(target.parent_path().string());
            engine::File::WriteAllBytes(target, data);
        }
        listed.push_back(std::move(file));
    }
    return listed;
}

JSONNodePtr CdnFileSet::Records(const std::vector<Listed>& listed) {
    auto array = std::make_shared<JSONArray>();
    for (const auto& file : listed) {
        auto record = std::make_shared<JSONClass>();
        record->Add("res", JSONNodePtr(file.res));
        record->Add("md5", JSONNodePtr(file.md5));
        record->Add("ver", number(file.version));
        record->Add("size", number(file.size));
        // The level is 0 in each record written here.
        record->Add("level", number(0));
        array->Add(JSONNodePtr(record));
    }
    return JSONNodePtr(array);
}

std::filesystem::path CdnFileSet::ConfigFolder(const std::filesystem::path& root, std::string_view channelId,
                                               std::string_view configTag) {
    // Both names are checked before they become part of the path, so neither can lead out of the
    // "config" folder.
    return root / "config" / std::string(engine::SafeName::CheckSegment(channelId)) /
           std::string(engine::SafeName::CheckSegment(configTag));
}

int CdnFileSet::VersionKey(const std::filesystem::path& configFolder, std::string_view key, int fallback) {
    const auto document = readDocument(configFolder / kVersionFileName);
    const auto object = document ? document->AsObject() : nullptr;
    // The fallback covers a missing file, a document that is no object and a missing key alike.
    return object && object->ContainsKey(key) ? object->Get(key)->AsInt() : fallback;
}

void CdnFileSet::MergeVersionKeys(const std::filesystem::path& configFolder, const JSONNodePtr& keys) {
    engine::Directory::Create(configFolder.string());
    const std::filesystem::path versionFile = configFolder / kVersionFileName;
    const JSONNodePtr existing = readDocument(versionFile);
    // Starting from the existing object is what keeps the keys of other file sets. A document that
    // is no object is replaced by a new one.
    auto versionConfig = existing && existing->AsObject() ? existing->AsObject() : std::make_shared<JSONClass>();
    // With "backRes" 3 and "app" 7 in the file, merging "backRes" 5 changes the first and leaves
    // the second.
    for (const auto& [name, value] : keys->AsObject()->GetEnumerator()) {
        versionConfig->Add(name, value);
    }
    engine::File::WriteAllText(versionFile, versionConfig->ToString());
}

} // namespace nolt::pack

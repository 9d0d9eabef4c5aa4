#include "tools/nolt-pack/ForcedCdnTree.h"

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

namespace nolt::pack {

namespace {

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

} // namespace

std::vector<ForcedCdnTree::Listed> ForcedCdnTree::Write(const std::filesystem::path& files,
                                                        const std::filesystem::path& root, std::string_view channelId,
                                                        std::string_view configTag, int version) {
    engine::SafeName::CheckSegment(channelId);
    engine::SafeName::CheckSegment(configTag);
    const std::string ver = std::to_string(version);
    const std::filesystem::path mirror = root / "force" / ver;
    auto array = std::make_shared<JSONArray>();
    std::vector<Listed> listed;
    for (const auto& res : listedNames(files)) {
        engine::SafeName::CheckRelativePath(res);
        if (std::count(res.begin(), res.end(), '/') > 1) {
            throw engine::UnsafeNameError("a forced file lies deeper than one language folder: " + res);
        }
        const auto data = engine::File::ReadAllBytes(files / res);
        const std::filesystem::path target = mirror / res;
        engine::Directory::Create(target.parent_path().string());
        engine::File::WriteAllBytes(target, data);
        Listed file{res, engine::Md5::Hex(data), static_cast<std::int64_t>(data.size())};
        auto record = std::make_shared<JSONClass>();
        record->Add("res", JSONNodePtr(file.res));
        record->Add("md5", JSONNodePtr(file.md5));
        record->Add("ver", number(version));
        record->Add("size", number(file.size));
        record->Add("level", number(0));
        array->Add(JSONNodePtr(record));
        listed.push_back(std::move(file));
    }
    const std::filesystem::path config = root / "config" / std::string(channelId) / std::string(configTag);
    engine::Directory::Create(config.string());
    auto list = std::make_shared<JSONClass>();
    list->Add("title", JSONNodePtr("Update"));
    list->Add("tip", JSONNodePtr("Download {0} MB of resources?"));
    list->Add("files", JSONNodePtr(array));
    engine::File::WriteAllText(config / ("forceList_" + ver + ".json"), list->ToString());

    const std::filesystem::path versionFile = config / "version.json";
    JSONNodePtr existing =
        engine::File::Exists(versionFile) ? JSONNode::Parse(engine::File::ReadAllText(versionFile)) : JSONNodePtr();
    auto versionConfig = existing && existing->AsObject() ? existing->AsObject() : std::make_shared<JSONClass>();
    versionConfig->Add("forceRes", number(version));
    versionConfig->Add("forceResUrl", JSONNodePtr("config/{0}/{1}/forceList_{2}.json"));
    versionConfig->Add("forceDownloadUrl", JSONNodePtr("force/"));
    engine::File::WriteAllText(versionFile, versionConfig->ToString());
    return listed;
}

} // namespace nolt::pack

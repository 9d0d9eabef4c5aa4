#include "engine/hotcode/RuntimeApi.h"

#include "engine/core/ResetSingleton.h"
#include "engine/hotcode/CodeLoadError.h"
#include "engine/hotcode/MetadataImage.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    std::vector<RuntimeApi::ImageLoad> loads;
};

std::vector<RuntimeApi::ImageLoad>& loads() {
    return ResetState<State>().loads;
}

bool alreadyLoaded(const std::string& name) {
    return std::any_of(loads().begin(), loads().end(), [&name](const RuntimeApi::ImageLoad& load) {
        return load.result == LoadImageErrorCode::OK && load.name == name;
    });
}
} // namespace

const std::vector<std::string>& RuntimeApi::CompiledImageNames() {
    static const std::vector<std::string> names = {"corelib.dll", "System.dll",     "System.Core.dll", "Tween.dll",
                                                   "Zip.dll",     "Serializer.dll", "Pipelines.IO.dll"};
    return names;
}

LoadImageErrorCode RuntimeApi::LoadMetadataForAOTAssembly(std::span<const std::uint8_t> image,
                                                          HomologousImageMode mode) {
    if (image.empty()) {
        throw CodeLoadError("metadata image: no bytes");
    }
    const auto header = MetadataImage::Read(image);
    LoadImageErrorCode result = LoadImageErrorCode::OK;
    if (!header) {
        result = LoadImageErrorCode::BAD_IMAGE;
    } else {
        const auto& known = CompiledImageNames();
        if (std::find(known.begin(), known.end(), header->name) == known.end()) {
            result = LoadImageErrorCode::AOT_ASSEMBLY_NOT_FIND;
        } else if (alreadyLoaded(header->name)) {
            result = LoadImageErrorCode::HOMOLOGOUS_ASSEMBLY_HAS_LOADED;
        }
    }
    loads().push_back({header ? header->name : std::string(), mode, result});
    return result;
}

const std::vector<RuntimeApi::ImageLoad>& RuntimeApi::LoadedImages() {
    return loads();
}

const char* ToString(LoadImageErrorCode code) {
    switch (code) {
    case LoadImageErrorCode::OK:
        return "OK";
    case LoadImageErrorCode::BAD_IMAGE:
        return "BAD_IMAGE";
    case LoadImageErrorCode::AOT_ASSEMBLY_NOT_FIND:
        return "AOT_ASSEMBLY_NOT_FIND";
    case LoadImageErrorCode::HOMOLOGOUS_ASSEMBLY_HAS_LOADED:
        return "HOMOLOGOUS_ASSEMBLY_HAS_LOADED";
    }
    return "UNKNOWN";
}

} // namespace engine

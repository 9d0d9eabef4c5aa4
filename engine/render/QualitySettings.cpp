/*
 * Keeps the quality levels and the level-of-detail limits in one state object that the accessors
 * reach through levels(). The active level is an index into two parallel lists, names and pipeline
 * assets, so renderPipeline and SetRenderPipeline work on whichever level was selected last, while
 * the level-of-detail limits are shared by all levels.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
struct Levels {
    std::vector<std::string> names{"Low", "Medium", "High"};
    // The slots must match the names in number, because SetRenderPipeline indexes this list with a
    // level that was checked only against the names.
    std::vector<std::shared_ptr<RenderPipelineAsset>> assets = std::vector<std::shared_ptr<RenderPipelineAsset>>(3);
    int current = 2;
    int maximumLODLevel = 0;
    float lodBias = 1;
};

Levels& levels() {
    return ResetSingleton<Levels>();
}
} // namespace

const std::vector<std::string>& QualitySettings::names() {
    return levels().names;
}

int QualitySettings::GetQualityLevel() {
    return levels().current;
}

void QualitySettings::SetQualityLevel(int level) {
    if (level >= 0 && level < static_cast<int>(levels().names.size())) {
        levels().current = level;
    }
}

std::shared_ptr<RenderPipelineAsset> QualitySettings::renderPipeline() {
    return GetRenderPipelineAssetAt(levels().current);
}

void QualitySettings::SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset) {
    auto& l = levels();
    l.assets[static_cast<std::size_t>(l.current)] = std::move(asset);
}

std::shared_ptr<RenderPipelineAsset> QualitySettings::GetRenderPipelineAssetAt(int level) {
    const auto& l = levels();
    // Null for an index outside the list: with three slots, -1 and 3 both give null.
    return level >= 0 && level < static_cast<int>(l.assets.size()) ? l.assets[static_cast<std::size_t>(level)]
                                                                   : nullptr;
}

int QualitySettings::maximumLODLevel() {
    return levels().maximumLODLevel;
}

void QualitySettings::SetMaximumLODLevel(int level) {
    levels().maximumLODLevel = level;
}

float QualitySettings::lodBias() {
    return levels().lodBias;
}

void QualitySettings::SetLodBias(float bias) {
    levels().lodBias = bias;
}

} // namespace engine

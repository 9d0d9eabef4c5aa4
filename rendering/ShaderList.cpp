/*
 * Switches pipeline quality, sizes the screen and its agent texture, and resolves shaders by name
 * and render texture formats. The static calls for quality and shaders work on the list that woke
 * last, reached through a weak handle. The quality level set by SetPipelineQuality is shared state
 * that UpdateScreenAgentRT reads, so quality has to be set before the texture is made.
 */
#include "rendering/ShaderList.h"

#include "engine/app/Screen.h"
#include "engine/core/ResetSingleton.h"
#include "engine/render/GraphicsCaps.h"
#include "engine/render/QualitySettings.h"
#include "rendering/PipelineConfigExtension.h"
#include "rendering/PipelineSetupError.h"

#include <string>

namespace nolt {

namespace {
// The list that woke last.
struct State {
    engine::Handle<ShaderList> instance;
};

engine::Handle<ShaderList>& instance() {
    return engine::ResetState<State>().instance;
}

// Returns the caller's own reference, so the result is valid only as long as the list's field is.
const std::shared_ptr<engine::RenderPipelineAsset>& required(const std::shared_ptr<engine::RenderPipelineAsset>& asset,
                                                             const char* field) {
    if (!asset) {
        throw PipelineSetupError(std::string("SetPipelineQuality: ShaderList.") + field + " is not set");
    }
    return asset;
}

// Checked before anything changes: a texture of no area cannot be made, and the one in use stays.
void requireArea(const char* operation, int width, int height) {
    if (width < 1 || height < 1) {
        throw PipelineSetupError(std::string(operation) + ": " + std::to_string(width) + " x " +
                                 std::to_string(height) + " has no area; width and height must be at least 1");
    }
}
} // namespace

void ShaderList::Awake() {
    instance() = this;
}

void ShaderList::SetPipelineQuality(int level) {
    if (level < 0 || level > 2) {
        return;
    }
    ShaderList* list = instance().get();
    if (!list) {
        throw PipelineSetupError("SetPipelineQuality: no ShaderList has woken");
    }
    // The high asset is required at every level because its batching flag is set below whichever
    // asset is chosen. Level 1, for example, needs both the high and the middle asset.
    const auto& high = required(list->highQualityPipelineAsset, "highQualityPipelineAsset");
    const auto& chosen = level == 0   ? required(list->lowQualityPipelineAsset, "lowQualityPipelineAsset")
                         : level == 1 ? required(list->middleQualityPipelineAsset, "middleQualityPipelineAsset")
                                      : high;
    engine::QualitySettings::SetRenderPipeline(chosen);
    high->supportsDynamicBatching = true;
    PipelineConfigExtension::quality() = static_cast<PipelineConfigExtension::Quality>(level);
}

void ShaderList::SetResolution(int width, int height) {
    // Checked here too, since the check inside UpdateScreenAgentRT would come only after the
    // screen had changed.
    requireArea("SetResolution", width, height);
    engine::Screen::SetResolution(width, height);
    UpdateScreenAgentRT(width, height);
}

void ShaderList::UpdateScreenAgentRT(int w, int h) {
    requireArea("UpdateScreenAgentRT", w, h);
    if (auto& agent = PipelineConfigExtension::ScreenAgentRT()) {
        agent->Destroy();
        agent.reset();
    }
    // At Low the old texture is gone and none replaces it, which is what makes the UI blur pass
    // draw its overlay instead. A later change of quality shows in the texture only at the next
    // call.
    if (PipelineConfigExtension::quality() == PipelineConfigExtension::Quality::Low) {
        return;
    }
    engine::RenderTextureDescriptor desc(w, h, engine::GraphicsCaps::GetGraphicsFormat(engine::DefaultFormat::LDR), 32);
    desc.useMipMap = false;
    desc.autoGenerateMips = false;
    desc.msaaSamples = 1;
    PipelineConfigExtension::ScreenAgentRT() = std::make_shared<engine::RenderTexture>(desc, "_screen_agent_");
}

std::shared_ptr<engine::Shader> ShaderList::Find(const std::string& name) {
    ShaderList* list = instance().get();
    return list ? list->GetShader(name) : engine::Shader::Find(name);
}

std::shared_ptr<engine::Shader> ShaderList::GetShader(const std::string& name) {
    // Built once: a shader added to the list afterwards is not in the map and goes through the
    // engine's lookup.
    if (!map) {
        mapShader();
    }
    const auto it = map->find(name);
    return it != map->end() ? it->second : engine::Shader::Find(name);
}

void ShaderList::mapShader() {
    // Creating the map first marks it as built even when the list is empty. Null entries are
    // skipped, and of two shaders with one name the later wins.
    map.emplace();
    for (const auto& shader : shaders) {
        if (shader) {
            (*map)[shader->name()] = shader;
        }
    }
}

engine::GraphicsFormat ShaderList::MakeRenderTextureGraphicsFormat(bool isHdrEnabled, bool needsAlpha) {
    using engine::GraphicsCaps;
    using engine::GraphicsFormat;
    if (!isHdrEnabled) {
        return GraphicsCaps::GetGraphicsFormat(engine::DefaultFormat::LDR);
    }
    // This packed format has no alpha channel, so it qualifies only when alpha is not needed. With
    // HDR and alpha both requested, the choice starts at the 16-bit float format below.
    if (!needsAlpha &&
        GraphicsCaps::IsFormatSupported(GraphicsFormat::B10G11R11_UFloatPack32, engine::FormatUsage::Blend)) {
        return GraphicsFormat::B10G11R11_UFloatPack32;
    }
    if (GraphicsCaps::IsFormatSupported(GraphicsFormat::R16G16B16A16_SFloat, engine::FormatUsage::Blend)) {
        return GraphicsFormat::R16G16B16A16_SFloat;
    }
    return GraphicsCaps::GetGraphicsFormat(engine::DefaultFormat::HDR);
}

} // namespace nolt

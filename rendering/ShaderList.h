#pragma once
// The scene's shader list and quality set-up: the three quality levels' pipeline assets, shaders
// kept referenced by the scene (looked up by name through a map built on first use), screen
// resolution and the screen-agent texture. instance is the list that woke last; it reads as none
// once that component is destroyed. SetPipelineQuality throws PipelineSetupError, changing
// nothing, without an instance or with an empty asset field; SetResolution and UpdateScreenAgentRT
// throw it for a width or height below 1, keeping the screen and its texture. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/render/GraphicsFormat.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Shader.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nolt {

class ShaderList final : public engine::Behaviour {
public:
    std::shared_ptr<engine::RenderPipelineAsset> highQualityPipelineAsset;
    std::shared_ptr<engine::RenderPipelineAsset> middleQualityPipelineAsset;
    std::shared_ptr<engine::RenderPipelineAsset> lowQualityPipelineAsset;
    std::vector<std::shared_ptr<engine::Shader>> shaders;

    void Awake() override;

    // Level 0, 1, 2: low, middle, high asset for the active quality level; other levels: nothing.
    static void SetPipelineQuality(int level);
    static void SetResolution(int width, int height);
    static void UpdateScreenAgentRT(int w, int h);
    [[nodiscard]] static std::shared_ptr<engine::Shader> Find(const std::string& name);
    [[nodiscard]] std::shared_ptr<engine::Shader> GetShader(const std::string& name);
    [[nodiscard]] static engine::GraphicsFormat MakeRenderTextureGraphicsFormat(bool isHdrEnabled, bool needsAlpha);

private:
    void mapShader();

    std::optional<std::map<std::string, std::shared_ptr<engine::Shader>, std::less<>>> map;
};

} // namespace nolt

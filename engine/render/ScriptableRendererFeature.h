#pragma once
// A renderer feature: a named, switchable part of a renderer that adds its passes to each camera
// the renderer draws. Create runs when the feature joins a renderer, Dispose when it leaves it or
// the renderer goes. Instance ids are never reused. Main thread only.

#include "engine/render/RenderingData.h"

#include <string>

namespace engine {

class ScriptableRenderer;

class ScriptableRendererFeature {
public:
    explicit ScriptableRendererFeature(std::string name);
    virtual ~ScriptableRendererFeature() = default;
    ScriptableRendererFeature(const ScriptableRendererFeature&) = delete;
    ScriptableRendererFeature& operator=(const ScriptableRendererFeature&) = delete;

    [[nodiscard]] const std::string& name() const { return featureName; }
    void SetName(std::string value) { featureName = std::move(value); }
    [[nodiscard]] int GetInstanceID() const { return instanceId; }
    [[nodiscard]] bool isActive() const { return active; }
    void SetActive(bool value) { active = value; }

    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;
    virtual void Dispose(bool /*disposing*/) {}

private:
    std::string featureName;
    int instanceId;
    bool active = true;
};

} // namespace engine

#pragma once
// A render scene for the image effects: the shaders that PipelineRes hands out (a test leaves one
// out to see the effect without it), the engine's errors, and readers of the commands the frame
// log kept for one command buffer.

#include "engine/core/World.h"
#include "engine/render/RenderCommandLog.h"
#include "engine/render/Shader.h"
#include "rendering/PipelineRes.h"
#include "tests/engine/render/RenderTestScene.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nolt::test {

class EffectTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        installShaders();
        // A fresh world drops the engine log's receivers, so the capture starts after it.
        errorLog.emplace(engine::LogType::Error);
    }

    // A fresh world again, with the pipeline and the shaders, for one case of a table.
    void FreshScene() {
        errorLog.reset();
        engine::World::Reset();
        asset = std::make_shared<engine::RenderPipelineAsset>("pipeline");
        asset->AddRenderer(std::make_shared<engine::ScriptableRenderer>());
        renderer = &asset->GetRenderer(-1);
        engine::GraphicsSettings::SetRenderPipelineAsset(asset);
        installShaders();
        errorLog.emplace(engine::LogType::Error);
    }

    void installShaders() {
        PipelineRes::shaderGetter() = [this](const std::string& name) -> std::shared_ptr<engine::Shader> {
            ++lookups;
            return missing.contains(name) ? nullptr : std::make_shared<engine::Shader>(name);
        };
    }

    [[nodiscard]] const std::vector<std::string>& errors() const { return errorLog->messages; }

    // The commands of one buffer, in order.
    static std::vector<const engine::RenderCommand*> InBuffer(std::string_view buffer) {
        std::vector<const engine::RenderCommand*> list;
        for (const auto& command : engine::RenderCommandLog::Commands()) {
            if (command.buffer == buffer) {
                list.push_back(&command);
            }
        }
        return list;
    }

    static std::vector<const engine::RenderCommand*> OfType(std::string_view buffer, engine::RenderCommandType type) {
        auto list = InBuffer(buffer);
        std::erase_if(list, [type](const auto* command) { return command->type != type; });
        return list;
    }

    // Blits as "source>target#pass", -1 without a material.
    static std::vector<std::string> Blits(std::string_view buffer) {
        std::vector<std::string> list;
        for (const auto* c : OfType(buffer, engine::RenderCommandType::Blit)) {
            list.push_back(std::string(c->sourceName) + ">" + std::string(c->targetName) + "#" +
                           std::to_string(c->materialState ? c->pass : -1));
        }
        return list;
    }

    // Temporaries taken, as "name WxH", in order, from any buffer.
    static std::vector<std::string> Temporaries() {
        std::vector<std::string> list;
        for (const auto* c : engine::RenderCommandLog::OfType(engine::RenderCommandType::GetTemporaryRT)) {
            list.push_back(std::string(c->name) + " " + std::to_string(c->descriptor.width) + "x" +
                           std::to_string(c->descriptor.height));
        }
        return list;
    }

    static std::size_t CountOf(engine::RenderCommandType type) { return engine::RenderCommandLog::OfType(type).size(); }

    std::set<std::string, std::less<>> missing;
    int lookups = 0;
    std::optional<EngineLogCapture> errorLog;
};

} // namespace nolt::test

/*
 * Runs recorded commands and renderer draws, writing what happened to the frame's command log.
 * ExecuteCommandBuffer copies each recorded command into a log entry and hands it to execute,
 * which applies its effect on the texture pool or the shader globals and then fills in the target
 * names. DrawRenderers logs one entry and adds a pick to it for each material that passes the
 * layer, tag and queue tests, in sorted order. Commands take effect strictly in sequence, so a
 * later one sees the globals and temporary textures left by those before it.
 */
#include "engine/render/ScriptableRenderContext.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/InternedNames.h"
#include "engine/render/RenderCommandLog.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace engine {

namespace {
// One material slot of one visible renderer. The pointers are borrowed for a single DrawRenderers
// call, during which the renderer's sharedMaterials keeps the material alive.
struct Candidate {
    Renderer* renderer;
    const Material* material;
    std::string_view tag;
    int queue;
    float distance;
};

// The order of the requested tags decides, not the order of passes in the shader. An empty result
// means no match.
std::string_view findTag(const Shader& shader, const std::vector<ShaderTagId>& tags) {
    for (const auto& tag : tags) {
        if (shader.HasPassTag(tag.name())) {
            return tag.name();
        }
    }
    return {};
}

bool passesFilter(const Renderer& renderer, const FilteringSettings& filtering) {
    const int layer = renderer.gameObject()->layer;
    // The range test comes first because shifting by a negative amount or by 32 and more is
    // undefined. Layer 3, for example, tests bit 8 of the mask.
    const bool inLayers = layer >= 0 && layer < 32 && (static_cast<unsigned>(filtering.layerMask) & (1u << layer)) != 0;
    return inLayers && (filtering.renderingLayerMask & renderer.renderingLayerMask) != 0;
}

void sortCandidates(std::vector<Candidate>& list, SortingCriteria criteria) {
    if (criteria == SortingCriteria::None) {
        return;
    }
    // Any criteria other than None and CommonOpaque sorts far to near within a queue.
    const bool nearFirst = criteria == SortingCriteria::CommonOpaque;
    // Queue comes before distance: with near first, (queue 20, distance 1), (10, 5), (10, 2)
    // becomes (10, 2), (10, 5), (20, 1). Being stable, the sort keeps ties in visible-renderer and
    // slot order.
    std::stable_sort(list.begin(), list.end(), [nearFirst](const Candidate& a, const Candidate& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        return nearFirst ? a.distance < b.distance : a.distance > b.distance;
    });
}
} // namespace

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    const std::string_view camera = RenderPipelineManager::currentCameraName();
    const auto entries = RenderCommandLog::Append(buffer.list.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CommandBuffer::Command& recorded = buffer.list[i];
        RenderCommand& entry = entries[i];
        entry.type = recorded.type;
        entry.filter = recorded.filter;
        entry.clearColor = recorded.clearColor;
        entry.clearDepth = recorded.clearDepth;
        entry.pass = recorded.pass;
        entry.nameId = recorded.nameId;
        entry.name = recorded.name;
        entry.camera = camera;
        entry.buffer = buffer.name();
        entry.source = recorded.source;
        entry.target = recorded.target;
        entry.value = recorded.value;
        entry.descriptor = recorded.descriptor;
        entry.viewport = recorded.viewport;
        // The first matrix lands in view whatever the command is, which is why SetGlobalMatrix
        // reads its value from there.
        if (recorded.matrixCount > 0) {
            entry.view = buffer.matrices[recorded.firstMatrix];
        }
        if (recorded.matrixCount > 1) {
            entry.projection = buffer.matrices[recorded.firstMatrix + 1];
        }
        // Read when the buffer executes, so material changes made after recording are what the log
        // shows.
        if (recorded.material) {
            entry.materialState = recorded.material->state();
        }
        execute(entry);
    }
}

void ScriptableRenderContext::execute(RenderCommand& command) {
    switch (command.type) {
    case RenderCommandType::GetTemporaryRT:
        // The identifier made from the returned pointer shares ownership of the texture, and the
        // nesting level lets ReleaseFrom reclaim the binding later.
        command.source = RenderTexturePool::Get(command.nameId, command.descriptor, command.filter,
                                                RenderPipelineManager::renderLevel());
        break;
    case RenderCommandType::ReleaseTemporaryRT:
        (void)RenderTexturePool::Release(command.nameId);
        break;
    case RenderCommandType::SetGlobalFloat:
    case RenderCommandType::SetGlobalInt:
        // Integers take the same path as floats, carried in the x component.
        Shader::SetGlobalFloat(command.nameId, command.value.x);
        break;
    case RenderCommandType::SetGlobalVector:
    case RenderCommandType::SetGlobalColor:
        Shader::SetGlobalVector(command.nameId, command.value);
        break;
    case RenderCommandType::SetGlobalMatrix:
        Shader::SetGlobalMatrix(command.nameId, command.view);
        break;
    case RenderCommandType::SetGlobalTexture:
        Shader::SetGlobalTexture(command.nameId, command.source);
        break;
    case RenderCommandType::EnableKeyword:
    case RenderCommandType::DisableKeyword:
        Shader::SetKeyword(command.nameId, command.type == RenderCommandType::EnableKeyword);
        break;
    // Other command types change no state here; their log entry is the whole result.
    default:
        break;
    }
    // Has to follow the switch: GetTemporaryRT sets source there, and its name would otherwise be
    // that of the old source.
    command.sourceName = command.source.DisplayName();
    command.targetName = command.target.DisplayName();
}

void ScriptableRenderContext::DrawRenderers(const CullingResults& cullingResults,
                                            const DrawingSettings& drawingSettings,
                                            const FilteringSettings& filteringSettings) {
    // Appended before filtering, so a draw that matches nothing still leaves an entry, without
    // picks.
    auto& entry = RenderCommandLog::Append(RenderCommandType::DrawRenderers);
    entry.camera = RenderPipelineManager::currentCameraName();
    entry.buffer = "DrawRenderers";
    entry.name =
        drawingSettings.shaderTagIds.empty() ? std::string_view() : drawingSettings.shaderTagIds.front().name();
    const Camera* camera = drawingSettings.sortingSettings.camera;
    std::vector<Candidate> candidates;
    for (Renderer* renderer : cullingResults.visibleRenderers) {
        if (!passesFilter(*renderer, filteringSettings)) {
            continue;
        }
        // Without a camera every distance is 0, so sorting falls back to queue and then original
        // order.
        const float distance =
            camera ? (renderer->transform()->position() - camera->transform()->position()).magnitude() : 0.0f;
        for (const auto& material : renderer->sharedMaterials) {
            const auto shader = material ? material->shader() : nullptr;
            const std::string_view tag = shader ? findTag(*shader, drawingSettings.shaderTagIds) : std::string_view();
            // An empty tag covers a null material or shader as well, and testing it first keeps
            // renderQueue() from being called on a null material.
            if (tag.empty() || !filteringSettings.renderQueueRange.Contains(material->renderQueue())) {
                continue;
            }
            candidates.push_back({renderer, material.get(), tag, material->renderQueue(), distance});
        }
    }
    sortCandidates(candidates, drawingSettings.sortingSettings.criteria);
    for (const auto& c : candidates) {
        RenderCommandLog::AddPick(entry, {InternedNames::Intern(c.renderer->gameObject()->name()),
                                          InternedNames::Intern(c.material->name()), c.tag, c.material->state()});
    }
}

} // namespace engine

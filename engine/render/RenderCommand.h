#pragma once
// One command as the frame's command log keeps it once executed: its kind and arguments as
// recorded, the camera and buffer names, the resolved target names and the material's state at
// that moment. Which fields a kind uses:
//   BeginCamera      camera, target (its target texture), viewport, view, projection, state
//   EndCamera        camera
//   ExecutePass      name (pass name), pass (render pass event)
//   GetTemporaryRT   target (the bound name), name, descriptor, filter, source (the pooled texture)
//   ReleaseTemporaryRT target, name; LeakedTemporaryRT as well, when a camera ends with it held
//   Blit             source, target, materialState, pass (-1: all passes)
//   SetRenderTarget  target, source (depth target, or none)
//   ClearRenderTarget clearColor, clearDepth, value (colour)
//   SetGlobal*       name, value (float and int in x), view (matrix), source (texture)
//   EnableKeyword / DisableKeyword  name
//   SetViewProjectionMatrices  view, projection
//   SetViewport      viewport
//   DrawMesh         name (mesh), view (model matrix), materialState, pass
//   DrawRenderers    name (first pass tag), firstPick/pickCount into the log's picks
//   BeginSample / EndSample   name
// Names are views into the process-wide name table and stay valid.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RenderTextureDescriptor.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

enum class RenderCommandType : std::uint8_t {
    BeginCamera,
    EndCamera,
    ExecutePass,
    GetTemporaryRT,
    ReleaseTemporaryRT,
    LeakedTemporaryRT,
    Blit,
    SetRenderTarget,
    ClearRenderTarget,
    SetGlobalFloat,
    SetGlobalInt,
    SetGlobalVector,
    SetGlobalColor,
    SetGlobalMatrix,
    SetGlobalTexture,
    EnableKeyword,
    DisableKeyword,
    SetViewProjectionMatrices,
    SetViewport,
    DrawMesh,
    DrawRenderers,
    BeginSample,
    EndSample,
};

// Global render settings in effect when a camera began rendering.
struct RenderState {
    bool fog = false;
    bool invertCulling = false;
    int maximumLODLevel = 0;
    float lodBias = 1;

    friend bool operator==(const RenderState&, const RenderState&) = default;
};

struct RenderCommand {
    RenderCommandType type{};
    FilterMode filter = FilterMode::Point;
    bool clearColor = false;
    bool clearDepth = false;
    int pass = -1;
    int nameId = -1;
    std::string_view name;
    std::string_view camera;
    std::string_view buffer;
    RenderTargetIdentifier source;
    RenderTargetIdentifier target;
    std::string_view sourceName;
    std::string_view targetName;
    // The material's values when the command ran; null without a material.
    std::shared_ptr<const MaterialState> materialState;
    Vector4 value;
    RenderTextureDescriptor descriptor;
    Rect viewport;
    Matrix4x4 view;
    Matrix4x4 projection;
    std::uint32_t firstPick = 0;
    std::uint32_t pickCount = 0;
    RenderState state;
};

} // namespace engine

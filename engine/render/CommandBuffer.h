#pragma once
// A list of render commands that runs when a render context executes it (it can run more than
// once). Recording only stores the command; temporary textures, globals and keywords change when
// the buffer executes, in order. A temporary texture size below 1 throws std::invalid_argument at
// recording. Main thread only; most buffers come from CommandBufferPool.

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCommand.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class CommandBuffer {
public:
    explicit CommandBuffer(std::string_view name = "Unnamed command buffer");

    [[nodiscard]] std::string_view name() const { return bufferName; }
    void SetName(std::string_view value);
    [[nodiscard]] std::size_t commandCount() const { return list.size(); }
    [[nodiscard]] bool empty() const { return list.empty(); }
    void Clear();

    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& desc, FilterMode filter = FilterMode::Point);
    void GetTemporaryRT(int nameId, int width, int height, int depthBuffer = 0, FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default);
    void GetTemporaryRT(int nameId, int width, int height, int depthBuffer, FilterMode filter, GraphicsFormat format);
    void ReleaseTemporaryRT(int nameId);

    // A plain copy without material; with one, pass -1 draws all of the material's passes.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
              const std::shared_ptr<Material>& material, int pass = -1);
    void SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth = {});
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor);

    void SetGlobalFloat(int nameId, float value);
    void SetGlobalInt(int nameId, int value);
    void SetGlobalVector(int nameId, const Vector4& value);
    void SetGlobalColor(int nameId, const Color& value);
    void SetGlobalMatrix(int nameId, const Matrix4x4& value);
    void SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture);
    void EnableShaderKeyword(std::string_view keyword);
    void DisableShaderKeyword(std::string_view keyword);

    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    void SetViewport(const Rect& pixelRect);
    void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix, const std::shared_ptr<Material>& material,
                  int submeshIndex = 0, int shaderPass = -1);

    void BeginSample(std::string_view sampleName);
    void EndSample(std::string_view sampleName);

private:
    friend class ScriptableRenderContext;

    // A command as recorded: what its kind needs and no more, so recording stays cheap; matrices,
    // which few kinds carry, live beside the list.
    struct Command {
        RenderCommandType type{};
        FilterMode filter = FilterMode::Point;
        bool clearColor = false;
        bool clearDepth = false;
        std::uint8_t matrixCount = 0;
        int pass = -1;
        int nameId = -1;
        std::uint32_t firstMatrix = 0;
        std::string_view name;
        RenderTargetIdentifier source;
        RenderTargetIdentifier target;
        std::shared_ptr<Material> material;
        Vector4 value;
        RenderTextureDescriptor descriptor;
        Rect viewport;
    };

    Command& add(RenderCommandType type);
    Command& addNamed(RenderCommandType type, int nameId);
    void addMatrix(Command& command, const Matrix4x4& matrix);

    std::string_view bufferName;
    std::vector<Command> list;
    std::vector<Matrix4x4> matrices;
};

} // namespace engine

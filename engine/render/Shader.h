#pragma once
// A shader as game code holds it: a name and the pass tags it draws with. Find is the engine's own
// lookup by name; it knows the shaders added to the engine (AddBuiltin) and answers null for any
// other name; the pipeline's own shaders are always there. The statics also hold the global shader state that command
// buffers and game code set: properties by id and enabled keywords. Main thread only; a fresh world clears both.

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderTargetIdentifier.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader : public Asset {
public:
    explicit Shader(std::string name, std::vector<std::string> passTags = {})
        : shaderName(std::move(name)), tags(std::move(passTags)) {}
    virtual ~Shader() = default;

    [[nodiscard]] const std::string& name() const override { return shaderName; }
    [[nodiscard]] const std::vector<std::string>& passTags() const { return tags; }
    [[nodiscard]] int passCount() const { return static_cast<int>(tags.size()); }
    [[nodiscard]] bool HasPassTag(std::string_view tag) const;

    // The pipeline's own depth-copy shader, which Find always knows (unless it is removed).
    static constexpr std::string_view copyDepthShaderName = "Hidden/Pipeline/CopyDepth";

    [[nodiscard]] static std::shared_ptr<Shader> Find(std::string_view name);
    static void AddBuiltin(std::shared_ptr<Shader> shader);
    // Takes a shader out of the engine, as a build that stripped it.
    static void RemoveBuiltin(std::string_view name);

    [[nodiscard]] static int PropertyToID(std::string_view name);

    // Global properties; reading one never set gives zeros or an empty name.
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    [[nodiscard]] static float GetGlobalFloat(std::string_view name);
    static void SetGlobalInt(int id, int value);
    [[nodiscard]] static int GetGlobalInt(std::string_view name);
    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    [[nodiscard]] static Vector4 GetGlobalVector(std::string_view name);
    static void SetGlobalColor(int id, const Color& value);
    [[nodiscard]] static Color GetGlobalColor(std::string_view name);
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    [[nodiscard]] static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static void SetGlobalTexture(int id, const RenderTargetIdentifier& texture);
    static void SetGlobalTexture(std::string_view name, const RenderTargetIdentifier& texture) {
        SetGlobalTexture(PropertyToID(name), texture);
    }
    // The name of the target last set under that property, empty when none is.
    [[nodiscard]] static std::string_view GetGlobalTextureName(std::string_view name);

    static void SetKeyword(int keywordId, bool enabled);
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    [[nodiscard]] static bool IsKeywordEnabled(std::string_view keyword);

private:
    std::string shaderName;
    std::vector<std::string> tags;
};

} // namespace engine

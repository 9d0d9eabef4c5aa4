#pragma once
// A shader as game code holds it: a name and the pass tags it draws with. Find is the engine's own lookup by name; it
// knows the shaders added to the engine (AddBuiltin) and answers null for any other name.

#include "engine/assets/Asset.h"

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

    [[nodiscard]] static std::shared_ptr<Shader> Find(std::string_view name);
    static void AddBuiltin(std::shared_ptr<Shader> shader);

private:
    std::string shaderName;
    std::vector<std::string> tags;
};

} // namespace engine

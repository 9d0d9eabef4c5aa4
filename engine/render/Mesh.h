#pragma once
// A mesh as draw commands name it. The recording backend draws nothing, so a mesh is its name and
// vertex count.

#include "engine/assets/Asset.h"

#include <string>

namespace engine {

class Mesh final : public Asset {
public:
    Mesh(std::string name, int vertices) : meshName(std::move(name)), vertices(vertices) {}

    [[nodiscard]] const std::string& name() const override { return meshName; }
    [[nodiscard]] int vertexCount() const { return vertices; }

private:
    std::string meshName;
    int vertices;
};

} // namespace engine

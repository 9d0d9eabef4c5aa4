#pragma once
// The renderer of an object's mesh.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {};

} // namespace engine

#pragma once
// The renderer of a sprite mask: it draws with its shared material like any renderer and only
// writes the stencil the masked sprites test against. Main thread only.

#include "engine/render/Renderer.h"

namespace engine {

class SpriteMask final : public Renderer {};

} // namespace engine

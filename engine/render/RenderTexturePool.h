#pragma once
// The temporary render textures that command buffers get and release by property name. A texture
// released goes back to the pool and is handed out again for an equal descriptor and filter. Each
// binding remembers the render nesting level it was made at, so the pipeline can take back what a
// camera left bound. Main thread only; a fresh world empties the pool.

#include "engine/render/RenderTexture.h"

#include <memory>
#include <vector>

namespace engine {

class RenderTexturePool {
public:
    // Binds a pooled texture to the name (a texture already bound to it goes back first).
    static const std::shared_ptr<RenderTexture>& Get(int nameId, const RenderTextureDescriptor& desc, FilterMode filter,
                                                     int level);
    // False when nothing is bound to the name.
    static bool Release(int nameId);
    // The texture bound to the name, or null.
    [[nodiscard]] static RenderTexture* Bound(int nameId);
    // Releases every binding made at level or deeper; the names released, in binding order.
    [[nodiscard]] static std::vector<int> ReleaseFrom(int level);

    [[nodiscard]] static int boundCount();
    [[nodiscard]] static int textureCount();
};

} // namespace engine

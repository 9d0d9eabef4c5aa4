#pragma once
// A scene component and the process-wide switchboard of eight feature slots. An enabled component
// opens its slot every frame (Update), carrying its radial blur parameters; renderer features ask
// IsOpen or GetObj while adding their passes; every slot closes at the end of a render context
// whose cameras are all Game cameras, so editor, preview and reflection renders leave the game's
// slots alone. Slots hold their component weakly: a destroyed one reads as none. A slot value
// outside 0..7 throws std::out_of_range. The slots and the end-of-context handler are set up by the
// first static call. Main thread only; a fresh world drops the slots.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/ScriptableRenderContext.h"

#include <cstdint>
#include <span>
#include <vector>

namespace nolt {

class FeatureToggle final : public engine::Behaviour {
public:
    enum class Name : std::int32_t {
        Grab = 0,
        径向模糊 = 1,
        Placeholder1 = 2,
        Placeholder2 = 3,
        Placeholder3 = 4,
        Placeholder4 = 5,
        Placeholder5 = 6,
        Null = 7,
    };

    Name enableName = Name::Null;
    engine::Vector2 radialBlurCenter{0.5f, 0.5f};
    float radialBlurSize = 0.01f;
    std::int32_t radialBlurSamplerCount = 4;
    bool radialBlurSplitChannel = false;
    float radialBlurSplitChannelPower = 1;

    void Update() override;

    static void Open(Name name, FeatureToggle* obj);
    [[nodiscard]] static bool IsOpen(Name name);
    [[nodiscard]] static FeatureToggle* GetObj(Name name);
    static void FrameCleanup();
    static void Init();
    static void OnEndContextRendering(engine::ScriptableRenderContext& context,
                                      std::span<engine::Camera* const> cameras);

    [[nodiscard]] static const std::vector<bool>& ToggleOn();
    [[nodiscard]] static const std::vector<engine::Handle<FeatureToggle>>& FeatureToggleObjs();
};

} // namespace nolt

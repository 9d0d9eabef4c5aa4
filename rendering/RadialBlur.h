#pragma once
// A radial blur on one camera: while enabled its pass draws the camera image blurred about center.
// Its material is the assigned one, else one made at wake from ShaderPath (without that shader:
// one error, and the pass draws nothing). A splitChannel above 0.0001 splits the colour channels.
// Main thread only.

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "rendering/CameraImageBase.h"
#include "rendering/RadialBlurInnerPass.h"

#include <memory>
#include <string>

namespace nolt {

class RadialBlur final : public CameraImageBase {
public:
    using InnerPass = RadialBlurInnerPass;

    engine::Vector2 center{0.5f, 0.5f};
    float size = 0.01f;
    int samplerCount = 4;
    float splitChannel = 1;
    float splitChannelPower = 1;
    std::shared_ptr<engine::Material> mat;
    std::shared_ptr<InnerPass> pass;

    [[nodiscard]] static std::string ShaderPath() { return "Game/PostPrecessing/RadialBlur"; }
    [[nodiscard]] std::shared_ptr<CameraImagePass> renderPass() const override { return pass; }

    void Awake() override;
};

} // namespace nolt

#pragma once
// The radial blur component's pass on its camera: draws the camera colour through the component's
// material with the component's parameters as they are this frame. It refers to its component
// weakly; with the component gone, or without a usable material, it draws nothing. Main thread
// only.

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargetHandle.h"
#include "rendering/CameraImagePass.h"

#include <memory>

namespace nolt {

class RadialBlur;

class RadialBlurInnerPass final : public CameraImagePass {
public:
    RadialBlurInnerPass(std::shared_ptr<engine::Material> material, RadialBlur* owner);

    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

private:
    std::shared_ptr<engine::Material> mat;
    engine::Handle<RadialBlur> component;
    engine::RenderTargetHandle copyHandle{"_RadialBlurSrcCopy"};
};

} // namespace nolt

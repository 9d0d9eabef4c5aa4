#pragma once
// The UI blur on the final (UI) camera: shows the screen-agent texture, the image of the other
// game cameras, blurred behind the interface with a fade in and out, or a tinted overlay at
// quality Low. Its material and pass are made at Start from the "Pipeline/Blur" shader (without
// it: one error, and the pass draws nothing); ResetPass makes them anew and, while enabled, puts
// the new pass in the old one's place. Prefabs name it "UIBlur". Main thread only.

#include "engine/render/Material.h"
#include "rendering/CameraImageBase.h"
#include "rendering/UIBlurInnerPass.h"
#include "rendering/UIBlurSetting.h"

#include <memory>

namespace nolt {

class UIBlur final : public CameraImageBase {
public:
    using Setting = UIBlurSetting;
    using InnerPass = UIBlurInnerPass;

    std::shared_ptr<Setting> setting = std::make_shared<Setting>();
    std::shared_ptr<engine::Material> mat;
    std::shared_ptr<InnerPass> pass;

    [[nodiscard]] std::shared_ptr<CameraImagePass> renderPass() const override { return pass; }

    void Start() override;
    void ResetPass();

private:
    void makePass();
};

} // namespace nolt

#include "rendering/UIBlurSetting.h"

#include "rendering/PipelineConfigExtension.h"

namespace nolt {

bool UIBlurSetting::isUsed() const {
    return useState.value_or(PipelineConfigExtension::UseScreenAgentRT());
}

void UIBlurSetting::SetIsUsed(bool value) {
    if (useState && *useState == value) {
        return;
    }
    blurScale = 0;
    if (!useState && !value) {
        // Nothing is shown, so there is nothing to fade out: a fade-out from here would start at
        // full blur.
        PipelineConfigExtension::UseScreenAgentRT() = false;
        return;
    }
    // On in both directions: the cameras stay routed until the fade-out ends.
    PipelineConfigExtension::UseScreenAgentRT() = true;
    useState = value;
}

void UIBlurSetting::CopyFrom(const UIBlurSetting& other) {
    SetIsUsed(other.isUsed());
    blurScale = other.blurScale;
    blurFadeInTime = other.blurFadeInTime;
    blurFadeOutTime = other.blurFadeOutTime;
    color = other.color;
    lowColor = other.lowColor;
    blurCount = other.blurCount;
    blurSize = other.blurSize;
}

} // namespace nolt

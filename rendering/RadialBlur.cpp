#include "rendering/RadialBlur.h"

#include "rendering/EffectMaterial.h"

namespace nolt {

void RadialBlur::Awake() {
    CameraImageBase::Awake();
    if (!mat) {
        mat = EffectMaterial::Create(ShaderPath(), "RadialBlur");
    }
    pass = std::make_shared<InnerPass>(mat, this);
}

} // namespace nolt

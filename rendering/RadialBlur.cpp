/*
 * Lets component data create a radial blur by name and fill in its parameters, and prepares the
 * blur's pass at wake.
 */
#include "rendering/RadialBlur.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "rendering/EffectMaterial.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* blur = object.AddComponent<RadialBlur>();
    const engine::ComponentFields read("RadialBlur", fields);
    read.ReadEnum("Event", blur->Event);
    read.Read("center", blur->center);
    read.Read("size", blur->size);
    read.Read("samplerCount", blur->samplerCount);
    read.Read("splitChannel", blur->splitChannel);
    read.Read("splitChannelPower", blur->splitChannelPower);
}

// Static initialisation runs the registration; the constant is only its carrier.
const bool registered = (engine::ComponentRegistry::RegisterBuiltin("RadialBlur", build), true);
} // namespace

void RadialBlur::Awake() {
    CameraImageBase::Awake();
    // An assigned material wins; the pass is built afterwards because it takes the material as it
    // is at that moment.
    if (!mat) {
        mat = EffectMaterial::Create(ShaderPath(), "RadialBlur");
    }
    pass = std::make_shared<InnerPass>(mat, this);
}

} // namespace nolt

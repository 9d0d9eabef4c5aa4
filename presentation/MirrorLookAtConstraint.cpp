/*
 * Start settles the side once from the ancestors' names, and LateUpdate then writes the roll only
 * when it differs from the last one sent. A reparenting after Start therefore leaves the sign as
 * it was.
 */
#include "presentation/MirrorLookAtConstraint.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* c = object.AddComponent<MirrorLookAtConstraint>();
    const engine::ComponentFields read("MirrorLookAtConstraint", fields);
    read.Read("Roll", c->Roll);
}

// The comma operator drops the call's result and yields true, so the registration happens while
// this constant is initialised.
const bool registered = (engine::ComponentRegistry::RegisterBuiltin("MirrorLookAtConstraint", build), true);

bool namedRight(const std::string& name) {
    std::string lower = name;
    // Taking unsigned char matters: std::tolower is undefined for the negative values a signed
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "right";
}
} // namespace

void MirrorLookAtConstraint::Awake() {
    if (!lookAt) {
        lookAt = GetComponent<engine::LookAtConstraint>();
    }
}

void MirrorLookAtConstraint::Start() {
    auto* node = transform()->parent();
    for (int level = 0; node && level < kAncestorLevels; ++level, node = node->parent()) {
        if (namedRight(node->gameObject()->name())) {
            isMirror = true;
            return;
        }
    }
}

void MirrorLookAtConstraint::LateUpdate() {
    auto* constraint = lookAt.get();
    // While there is no constraint, cacheRoll is left alone, so a pending Roll is still sent once
    // lookAt is set.
    if (!constraint || Roll == cacheRoll) {
        return;
    }
    constraint->roll = isMirror ? -Roll : Roll;
    cacheRoll = Roll;
}

} // namespace nolt

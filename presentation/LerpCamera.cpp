/*
 * Moves Flow2 over the ground plane from drags or set positions and holds it inside x and z
 * limits. The movers write the position at once; LateUpdate then clamps it, with the limits is20
 * selects, and records the result in closeVector3 for SetClosePosition. Init separately indexes
 * the grid children by number.
 */
#include "presentation/LerpCamera.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Quaternion.h"

#include <charconv>
#include <cmath>
#include <string>

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* c = object.AddComponent<LerpCamera>();
    const engine::ComponentFields read("LerpCamera", fields);
    read.Read("DragScale", c->DragScale);
    read.Read("TargetMinX", c->TargetMinX);
    read.Read("TargetMaxX", c->TargetMaxX);
    read.Read("TargetMinZ", c->TargetMinZ);
    read.Read("TargetMaxZ", c->TargetMaxZ);
    read.Read("TargetMinX16", c->TargetMinX16);
    read.Read("TargetMaxX16", c->TargetMaxX16);
    read.Read("TargetMinZ16", c->TargetMinZ16);
    read.Read("TargetMaxZ16", c->TargetMaxZ16);
    read.Read("is20", c->is20);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("LerpCamera", build), true);

// Ties go to the even neighbour, as the default rounding mode does.
float roundHalfEven(float value) {
    return std::nearbyint(value);
}

// The whole name must be a number: "12" gives 12, while "12a" or an overflowing one gives 0. Such
// children share key 0 and the last one keeps it.
int parseKey(const std::string& name) {
    int key = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
    return error == std::errc() && end == name.data() + name.size() ? key : 0;
}

float clampTo(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}
} // namespace

void LerpCamera::Init() {
    auto* grids = GridsRoot.get();
    // A filled gridMap marks the work as done; without a GridsRoot it stays unset, so a later call
    // can still build it.
    if (gridMap || !grids) {
        return;
    }
    gridMap.emplace();
    for (auto* child : grids->children()) {
        (*gridMap)[parseKey(child->gameObject()->name())] = child;
    }
}

void LerpCamera::LateUpdate() {
    auto* moved = Flow2.get();
    if (!moved) {
        return;
    }
    // While isMoveState is set the limits are not applied, but the position is still recorded
    // below.
    if (!isMoveState) {
        auto at = moved->position();
        at.x = clampTo(at.x, is20 ? TargetMinX : TargetMinX16, is20 ? TargetMaxX : TargetMaxX16);
        at.z = clampTo(at.z, is20 ? TargetMinZ : TargetMinZ16, is20 ? TargetMaxZ : TargetMaxZ16);
        moved->SetPosition(at);
    }
    closeVector3 = moved->position();
}

void LerpCamera::SetPositionOffSize(const engine::Vector2& delta) {
    auto* moved = Flow2.get();
    if (!Flow || !moved) {
        return;
    }
    float a = 0;
    float b = 0;
    // Only the larger axis counts, and a tie goes to y. A delta of (5, 3) gives a = 5, b = 0;
    // (1.4, 0) rounds to 1 and is dropped, while (1.6, 0) rounds to 2 and moves.
    if (std::abs(delta.x) > std::abs(delta.y)) {
        a = roundHalfEven(delta.x);
        if (std::abs(a) < 2) {
            return;
        }
    } else {
        b = roundHalfEven(delta.y);
        if (std::abs(b) < 2) {
            return;
        }
    }
    // Horizontal drag feeds z and vertical drag feeds x, both turned 20 degrees about the y axis;
    // the height stays as it was.
    const auto v = engine::Quaternion::Euler(0, -20, 0) * engine::Vector3{b * DragScale, 0, a * DragScale};
    moved->SetPosition(moved->position() + engine::Vector3{v.x, 0, v.z});
}

void LerpCamera::SetPosition(float x, float z) {
    if (auto* moved = Flow2.get()) {
        moved->SetPosition({x, moved->position().y, z});
    }
}

void LerpCamera::SetClosePosition() {
    if (auto* moved = Flow2.get()) {
        // Returns to where the last LateUpdate left Flow2, dropping any move made since.
        moved->SetPosition(closeVector3);
    }
}

} // namespace nolt

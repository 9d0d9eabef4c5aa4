/*
 * Changes the position, scale or rotation of the transform it is given. Most calls build a full
 * vector with filler values, pick an axis mask and hand both to a small helper, which reads the
 * current value, merges in the masked components and writes the result back. World position and
 * rotation go through SetPosition and SetRotation, while local values are assigned as fields.
 * Rotation setters and resets skip the read and overwrite the whole value. The one query walks the
 * tree below a node instead of changing it.
 */
#include "foundation/TransformExtension.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace nolt {

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Which components an operation touches.
struct Axes {
    bool x, y, z;
};
// Masks passed to the helpers below. A component marked false keeps its current value, whatever
// the accompanying vector holds there.
constexpr Axes kX{true, false, false}, kY{false, true, false}, kZ{false, false, true};
constexpr Axes kXY{true, true, false}, kYZ{false, true, true}, kXZ{true, false, true}, kXYZ{true, true, true};

// Works on a copy of v, so the caller decides where the result is stored. Unmasked components of
// `with` are ignored, which is why callers can fill them with 0: v (1, 2, 3) with kXZ and (7, 0,
// 9) gives (7, 2, 9).
Vector3 replaced(Vector3 v, Axes axes, const Vector3& with) {
    v.x = axes.x ? with.x : v.x;
    v.y = axes.y ? with.y : v.y;
    v.z = axes.z ? with.z : v.z;
    return v;
}

// Same masking as replaced, but relative to the current value: (2, 3, 4) with kX and (-1, -1, -1)
// gives (-2, 3, 4).
Vector3 multiplied(Vector3 v, Axes axes, const Vector3& by) {
    v.x = axes.x ? v.x * by.x : v.x;
    v.y = axes.y ? v.y * by.y : v.y;
    v.z = axes.z ? v.z * by.z : v.z;
    return v;
}

// The read and the write must both be in world space; mixing position() with localPosition would
// shift the unmasked components of a node whose parent is not at the origin.
void setWorld(Transform& t, Axes axes, const Vector3& with) {
    t.SetPosition(replaced(t.position(), axes, with));
}

// Needs no mask, since a 0 in `by` already leaves that component alone. The offset is added as
// given, so it runs along the scene's axes and not along the node's own rotated ones.
void moveWorld(Transform& t, const Vector3& by) {
    t.SetPosition(t.position() + by);
}

void setLocal(Transform& t, Axes axes, const Vector3& with) {
    t.localPosition = replaced(t.localPosition, axes, with);
}

// The offset is in the parent's space; the node's own localRotation is not applied to it.
void moveLocal(Transform& t, const Vector3& by) {
    t.localPosition = t.localPosition + by;
}

void setScale(Transform& t, Axes axes, const Vector3& with) {
    t.localScale = replaced(t.localScale, axes, with);
}

// Builds on the scale already there, so repeated calls compound, unlike setScale, which gives the
// same result however often it runs.
void multiplyScale(Transform& t, Axes axes, const Vector3& by) {
    t.localScale = multiplied(t.localScale, axes, by);
}

// Negates the masked components, so a second flip with the same mask restores the first scale. The
// node's position and rotation stay as they are.
void flip(Transform& t, Axes axes) {
    multiplyScale(t, axes, {-1, -1, -1});
}

// Appends the node before its children, so a parent precedes its descendants in the result. The
// test is on the child's own flag before descending: an inactive child is left out with its whole
// subtree, even if nodes below it are active themselves. The starting node is not tested.
void collect(Transform& t, std::vector<Transform*>& out) {
    out.push_back(&t);
    for (Transform* child : t.children()) {
        if (child->gameObject()->activeSelf()) {
            collect(*child, out);
        }
    }
}

} // namespace

void TransformExtension::setX(Transform& t, float x) {
    setWorld(t, kX, {x, 0, 0});
}
void TransformExtension::setY(Transform& t, float y) {
    setWorld(t, kY, {0, y, 0});
}
void TransformExtension::setZ(Transform& t, float z) {
    setWorld(t, kZ, {0, 0, z});
}
void TransformExtension::setXY(Transform& t, float x, float y) {
    setWorld(t, kXY, {x, y, 0});
}
void TransformExtension::setYZ(Transform& t, float y, float z) {
    setWorld(t, kYZ, {0, y, z});
}
void TransformExtension::setXZ(Transform& t, float x, float z) {
    setWorld(t, kXZ, {x, 0, z});
}

void TransformExtension::translateX(Transform& t, float x) {
    moveWorld(t, {x, 0, 0});
}
void TransformExtension::translateY(Transform& t, float y) {
    moveWorld(t, {0, y, 0});
}
void TransformExtension::translateZ(Transform& t, float z) {
    moveWorld(t, {0, 0, z});
}
void TransformExtension::translateXY(Transform& t, float x, float y) {
    moveWorld(t, {x, y, 0});
}
void TransformExtension::translateXZ(Transform& t, float x, float z) {
    moveWorld(t, {x, 0, z});
}
void TransformExtension::translateYZ(Transform& t, float y, float z) {
    moveWorld(t, {0, y, z});
}
// Moves the node to the scene's origin; below a displaced parent this leaves a localPosition other
// than 0.
void TransformExtension::resetPosition(Transform& t) {
    t.SetPosition({0, 0, 0});
}

void TransformExtension::setLocalX(Transform& t, float x) {
    setLocal(t, kX, {x, 0, 0});
}
void TransformExtension::setLocalY(Transform& t, float y) {
    setLocal(t, kY, {0, y, 0});
}
void TransformExtension::setLocalZ(Transform& t, float z) {
    setLocal(t, kZ, {0, 0, z});
}
void TransformExtension::setLocalXY(Transform& t, float x, float y) {
    setLocal(t, kXY, {x, y, 0});
}
void TransformExtension::setLocalYZ(Transform& t, float y, float z) {
    setLocal(t, kYZ, {0, y, z});
}
void TransformExtension::setLocalXZ(Transform& t, float x, float z) {
    setLocal(t, kXZ, {x, 0, z});
}
// All three components are replaced, so there is no current value to read or mask to apply.
void TransformExtension::setLocalPosition(Transform& t, float x, float y, float z) {
    t.localPosition = {x, y, z};
}

void TransformExtension::translateLocal(Transform& t, float x, float y, float z) {
    moveLocal(t, {x, y, z});
}
void TransformExtension::translateLocalX(Transform& t, float x) {
    moveLocal(t, {x, 0, 0});
}
void TransformExtension::translateLocalY(Transform& t, float y) {
    moveLocal(t, {0, y, 0});
}
void TransformExtension::translateLocalZ(Transform& t, float z) {
    moveLocal(t, {0, 0, z});
}
void TransformExtension::translateLocalXY(Transform& t, float x, float y) {
    moveLocal(t, {x, y, 0});
}
void TransformExtension::translateLocalXZ(Transform& t, float x, float z) {
    moveLocal(t, {x, 0, z});
}
void TransformExtension::translateLocalYZ(Transform& t, float y, float z) {
    moveLocal(t, {0, y, z});
}
void TransformExtension::resetLocalPosition(Transform& t) {
    t.localPosition = {0, 0, 0};
}

// Sets an absolute factor: a localScale.x of 2 becomes 3 after setScaleX(3), where scaleX(3) would
// make it 6.
void TransformExtension::setScaleX(Transform& t, float x) {
    setScale(t, kX, {x, 0, 0});
}
void TransformExtension::setScaleY(Transform& t, float y) {
    setScale(t, kY, {0, y, 0});
}
void TransformExtension::setScaleZ(Transform& t, float z) {
    setScale(t, kZ, {0, 0, z});
}
void TransformExtension::setScaleXY(Transform& t, float x, float y) {
    setScale(t, kXY, {x, y, 0});
}
void TransformExtension::setScaleYZ(Transform& t, float y, float z) {
    setScale(t, kYZ, {0, y, z});
}
void TransformExtension::setScaleXZ(Transform& t, float x, float z) {
    setScale(t, kXZ, {x, 0, z});
}
void TransformExtension::setScaleXYZ(Transform& t, float x, float y, float z) {
    t.localScale = {x, y, z};
}
void TransformExtension::resetScale(Transform& t) {
    t.localScale = {1, 1, 1};
}

// The unmasked 1s are neutral factors, and the mask skips them anyway. A factor of 0 loses the old
// size, which no later multiplication brings back; setScaleX can still set a new one.
void TransformExtension::scaleX(Transform& t, float x) {
    multiplyScale(t, kX, {x, 1, 1});
}
void TransformExtension::scaleY(Transform& t, float y) {
    multiplyScale(t, kY, {1, y, 1});
}
void TransformExtension::scaleZ(Transform& t, float z) {
    multiplyScale(t, kZ, {1, 1, z});
}
void TransformExtension::scaleXY(Transform& t, float x, float y) {
    multiplyScale(t, kXY, {x, y, 1});
}
void TransformExtension::scaleYZ(Transform& t, float y, float z) {
    multiplyScale(t, kYZ, {1, y, z});
}
void TransformExtension::scaleXZ(Transform& t, float x, float z) {
    multiplyScale(t, kXZ, {x, 1, z});
}
void TransformExtension::scaleXYZ(Transform& t, float x, float y, float z) {
    multiplyScale(t, kXYZ, {x, y, z});
}

void TransformExtension::flipX(Transform& t) {
    flip(t, kX);
}
void TransformExtension::flipY(Transform& t) {
    flip(t, kY);
}
void TransformExtension::flipZ(Transform& t) {
    flip(t, kZ);
}
void TransformExtension::flipXY(Transform& t) {
    flip(t, kXY);
}
void TransformExtension::flipYZ(Transform& t) {
    flip(t, kYZ);
}
void TransformExtension::flipXZ(Transform& t) {
    flip(t, kXZ);
}
void TransformExtension::flipXYZ(Transform& t) {
    flip(t, kXYZ);
}
// Keeps the magnitudes and drops the signs, so (-2, 3, -1) becomes (2, 3, 1). It does not track
// flips: a negative scale set by other means is made positive too.
void TransformExtension::resetFilpXYZ(Transform& t) {
    const Vector3 s = t.localScale;
    t.localScale = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Built from the angle alone without reading the current rotation, so unlike setX it does not
// preserve the other axes. Calling setRotationX and then setRotationY leaves just the Y turn.
void TransformExtension::setRotationX(Transform& t, float angle) {
    t.SetRotation(Quaternion::Euler(angle, 0, 0));
}
void TransformExtension::setRotationY(Transform& t, float angle) {
    t.SetRotation(Quaternion::Euler(0, angle, 0));
}
void TransformExtension::setRotationZ(Transform& t, float angle) {
    t.SetRotation(Quaternion::Euler(0, 0, angle));
}
void TransformExtension::setLocalRotationX(Transform& t, float angle) {
    t.localRotation = Quaternion::Euler(angle, 0, 0);
}
void TransformExtension::setLocalRotationY(Transform& t, float angle) {
    t.localRotation = Quaternion::Euler(0, angle, 0);
}
void TransformExtension::setLocalRotationZ(Transform& t, float angle) {
    t.localRotation = Quaternion::Euler(0, 0, angle);
}
// Sets all three angles in one call; chaining the single-axis setters would keep the last one
// alone.
void TransformExtension::setLocalRotation(Transform& t, float x, float y, float z) {
    t.localRotation = Quaternion::Euler(x, y, z);
}

// Accumulates on the current rotation: two calls with 30 turn the node by 60 degrees. The new turn
// must stay the right-hand factor, because quaternion products depend on order; on the left it
// would turn about the parent's axis.
void TransformExtension::rotateX(Transform& t, float angle) {
    t.localRotation = t.localRotation * Quaternion::Euler(angle, 0, 0);
}
void TransformExtension::rotateY(Transform& t, float angle) {
    t.localRotation = t.localRotation * Quaternion::Euler(0, angle, 0);
}
void TransformExtension::rotateZ(Transform& t, float angle) {
    t.localRotation = t.localRotation * Quaternion::Euler(0, 0, angle);
}

// The result starts with t itself, so it is never empty, and callers wanting descendants alone
// must skip the first element. The pointers are borrowed from the scene, and the list does not
// follow later changes to the tree.
std::vector<Transform*> TransformExtension::getChilds(Transform& t) {
    std::vector<Transform*> found;
    collect(t, found);
    return found;
}

// Afterwards the node coincides with its parent in position, rotation and scale.
void TransformExtension::resetLocal(Transform& t) {
    t.localPosition = {0, 0, 0};
    t.localRotation = Quaternion::identity();
    t.localScale = {1, 1, 1};
}

// Position and rotation are reset in the scene, but the scale is the local one, so a scaled parent
// still affects the node's final size.
void TransformExtension::resetGlobal(Transform& t) {
    t.SetPosition({0, 0, 0});
    t.SetRotation(Quaternion::identity());
    t.localScale = {1, 1, 1};
}

} // namespace nolt

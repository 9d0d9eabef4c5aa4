#pragma once
// One-line changes of a scene node's placement: each reads the current value, changes the
// named components and writes it back. "World" is the position or rotation in the scene,
// "local" relative to the parent; scale is always the local scale. Angles in degrees.
// Stateless; main thread.

#include "engine/core/Transform.h"

#include <vector>

namespace nolt {

class TransformExtension {
public:
    using Transform = engine::Transform;

    static void setX(Transform& t, float x);
    static void setY(Transform& t, float y);
    static void setZ(Transform& t, float z);
    static void setXY(Transform& t, float x, float y);
    static void setYZ(Transform& t, float y, float z);
    static void setXZ(Transform& t, float x, float z);

    static void translateX(Transform& t, float x);
    static void translateY(Transform& t, float y);
    static void translateZ(Transform& t, float z);
    static void translateXY(Transform& t, float x, float y);
    static void translateXZ(Transform& t, float x, float z);
    static void translateYZ(Transform& t, float y, float z);
    static void resetPosition(Transform& t);

    static void setLocalX(Transform& t, float x);
    static void setLocalY(Transform& t, float y);
    static void setLocalZ(Transform& t, float z);
    static void setLocalXY(Transform& t, float x, float y);
    static void setLocalYZ(Transform& t, float y, float z);
    static void setLocalXZ(Transform& t, float x, float z);
    static void setLocalPosition(Transform& t, float x, float y, float z);

    static void translateLocal(Transform& t, float x, float y, float z);
    static void translateLocalX(Transform& t, float x);
    static void translateLocalY(Transform& t, float y);
    static void translateLocalZ(Transform& t, float z);
    static void translateLocalXY(Transform& t, float x, float y);
    static void translateLocalXZ(Transform& t, float x, float z);
    static void translateLocalYZ(Transform& t, float y, float z);
    static void resetLocalPosition(Transform& t);

    static void setScaleX(Transform& t, float x);
    static void setScaleY(Transform& t, float y);
    static void setScaleZ(Transform& t, float z);
    static void setScaleXY(Transform& t, float x, float y);
    static void setScaleYZ(Transform& t, float y, float z);
    static void setScaleXZ(Transform& t, float x, float z);
    static void setScaleXYZ(Transform& t, float x, float y, float z);
    static void resetScale(Transform& t);

    static void scaleX(Transform& t, float x);
    static void scaleY(Transform& t, float y);
    static void scaleZ(Transform& t, float z);
    static void scaleXY(Transform& t, float x, float y);
    static void scaleYZ(Transform& t, float y, float z);
    static void scaleXZ(Transform& t, float x, float z);
    static void scaleXYZ(Transform& t, float x, float y, float z);

    static void flipX(Transform& t);
    static void flipY(Transform& t);
    static void flipZ(Transform& t);
    static void flipXY(Transform& t);
    static void flipYZ(Transform& t);
    static void flipXZ(Transform& t);
    static void flipXYZ(Transform& t);
    // Every component of the local scale made non-negative.
    static void resetFilpXYZ(Transform& t);

    // World rotation of that one axis; the other two become 0.
    static void setRotationX(Transform& t, float angle);
    static void setRotationY(Transform& t, float angle);
    static void setRotationZ(Transform& t, float angle);
    static void setLocalRotationX(Transform& t, float angle);
    static void setLocalRotationY(Transform& t, float angle);
    static void setLocalRotationZ(Transform& t, float angle);
    static void setLocalRotation(Transform& t, float x, float y, float z);

    // Turns the node about its own axis.
    static void rotateX(Transform& t, float angle);
    static void rotateY(Transform& t, float angle);
    static void rotateZ(Transform& t, float angle);

    // The node itself and its active descendants, depth first.
    [[nodiscard]] static std::vector<Transform*> getChilds(Transform& t);
    static void resetLocal(Transform& t);
    static void resetGlobal(Transform& t);
};

} // namespace nolt

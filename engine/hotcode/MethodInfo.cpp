#include "engine/hotcode/MethodInfo.h"

#include "engine/hotcode/CodeLoadError.h"

namespace engine {

MethodInfo::MethodInfo(std::string name, bool isPublic, bool isStatic, NoltSceneObjectBoolMethod entry)
    : methodName(std::move(name)), publicFlag(isPublic), staticFlag(isStatic), entry(entry) {}

void MethodInfo::Invoke(GameObject* sceneObject, bool flag) const {
    if (!staticFlag) {
        throw CodeLoadError("method " + methodName + " is not static and needs a target object");
    }
    if (!entry) {
        throw CodeLoadError("method " + methodName + " has no code");
    }
    entry(sceneObject, flag);
}

} // namespace engine

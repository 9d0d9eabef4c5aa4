#pragma once
// One method of a loaded code module's type. Invoke calls a static method with the scene object
// and the flag; an instance method has no target here and is refused with CodeLoadError.
// What the method throws comes out of Invoke unchanged.

#include "engine/hotcode/CodeModuleAbi.h"

#include <string>

namespace engine {

class MethodInfo {
public:
    MethodInfo(std::string name, bool isPublic, bool isStatic, NoltSceneObjectBoolMethod entry);

    [[nodiscard]] const std::string& name() const { return methodName; }
    [[nodiscard]] bool IsPublic() const { return publicFlag; }
    [[nodiscard]] bool IsStatic() const { return staticFlag; }

    void Invoke(GameObject* sceneObject, bool flag) const;

private:
    std::string methodName;
    bool publicFlag;
    bool staticFlag;
    NoltSceneObjectBoolMethod entry;
};

} // namespace engine

#pragma once
// Shorthand for scene objects and their components. A null object is ignored (absent or empty
// results). Interfaces are kinds that do not derive from engine::Component; asking for a
// component class as an interface logs "<kind>: is not an actual interface!" to the engine's
// error log and finds nothing. Stateless; main thread.

#include "engine/app/Debug.h"
#include "engine/core/GameObject.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace nolt {

class SceneObjectExtension {
public:
    using GameObject = engine::GameObject;

    // The direct children's objects, in child order.
    [[nodiscard]] static std::vector<GameObject*> getChilds(GameObject* obj);
    // The layer on the object and every descendant, inactive ones included. An unknown name is
    // an error line and changes nothing.
    static void setLayer(GameObject* obj, std::string_view layerName);
    static void setLayer(GameObject* obj, int layer);

    template <class T> static T* GetOrAddComponent(GameObject* obj);
    template <class T> static void removeComponent(GameObject* obj);
    template <class T> [[nodiscard]] static T* GetInterface(GameObject* obj);
    template <class T> [[nodiscard]] static std::vector<T*> GetInterfaces(GameObject* obj);

private:
    template <class T> static bool isInterface();
};

template <class T> T* SceneObjectExtension::GetOrAddComponent(GameObject* obj) {
    if (!obj) {
        return nullptr;
    }
    if (T* found = obj->GetComponent<T>()) {
        return found;
    }
    return obj->AddComponent<T>();
}

template <class T> void SceneObjectExtension::removeComponent(GameObject* obj) {
    if (obj) {
        engine::Object::Destroy(obj->GetComponent<T>());
    }
}

template <class T> bool SceneObjectExtension::isInterface() {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        engine::Debug::LogError(engine::Debug::TypeName(typeid(T)) + ": is not an actual interface!");
        return false;
    } else {
        return true;
    }
}

template <class T> T* SceneObjectExtension::GetInterface(GameObject* obj) {
    if (!isInterface<T>() || !obj) {
        return nullptr;
    }
    for (auto* component : obj->GetComponents<engine::Component>()) {
        if (auto* found = dynamic_cast<T*>(component)) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObjectExtension::GetInterfaces(GameObject* obj) {
    std::vector<T*> found;
    if (!isInterface<T>() || !obj) {
        return found;
    }
    for (auto* component : obj->GetComponents<engine::Component>()) {
        if (auto* typed = dynamic_cast<T*>(component)) {
            found.push_back(typed);
        }
    }
    return found;
}

} // namespace nolt

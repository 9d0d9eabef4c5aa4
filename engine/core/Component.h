#pragma once
// A part of a game object. The engine calls the lifecycle methods: Awake once when the object
// is first active, OnEnable/OnDisable as the component becomes active and enabled or stops
// being so, Start before its first Update, Update and LateUpdate every frame while active and
// enabled, OnGUI in the GUI pass, OnDestroy once at destruction (only after Awake).

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    [[nodiscard]] GameObject* gameObject() const { return owner; }
    [[nodiscard]] Transform* transform() const;
    template <class T> [[nodiscard]] T* GetComponent() const;

    // Behaviours can be switched off; a plain component is always enabled.
    [[nodiscard]] virtual bool IsEnabled() const { return true; }
    [[nodiscard]] bool isActiveAndEnabled() const { return enabledState; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() : Object("") {}
    void destroyObject() override;
    // Brings the enabled state in line with the object's activity and the enabled flag.
    void refreshEnabledState();
    virtual void onDeactivated() {}

private:
    friend class GameObject;
    friend class Engine;
    void runDestroyCallbacks();
    void runStartIfPending();

    GameObject* owner = nullptr;
    bool awoken = false;
    bool started = false;
    bool enabledState = false;
};

} // namespace engine

// Component's templates need the whole GameObject.
#include "engine/core/GameObject.h"

#pragma once
// Base of everything that lives in the scene. Scene objects are owned by the engine (game
// objects) or by their game object (components); code elsewhere keeps a Handle, which reads
// as null as soon as the object is destroyed. Main thread only.

#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    [[nodiscard]] const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    [[nodiscard]] int GetInstanceID() const { return instanceId; }
    [[nodiscard]] bool IsDestroyed() const { return destroyed; }

    // Destroys a game object (with its children) or a component. Null is ignored.
    static void Destroy(Object* object);

protected:
    explicit Object(std::string name);
    virtual void destroyObject() = 0;
    void markDestroyed() { destroyed = true; }

private:
    std::string objectName;
    int instanceId;
    bool destroyed = false;
};

// A weak reference to a scene object: null once the object is destroyed.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            ptr = std::static_pointer_cast<T>(std::shared_ptr<Object>(object->shared_from_this()));
        }
    }

    [[nodiscard]] T* get() const {
        auto strong = ptr.lock();
        return strong && !strong->IsDestroyed() ? strong.get() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::weak_ptr<T> ptr;
};

} // namespace engine

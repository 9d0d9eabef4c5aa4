/*
 * Numbers objects from 1 upwards and passes Destroy on to the type's own destroyObject, unless the
 * object is already marked destroyed.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
int nextInstanceId() {
    static std::atomic<int> counter{0};
    return ++counter;
}
} // namespace

Object::Object(std::string name) : objectName(std::move(name)), instanceId(nextInstanceId()) {}

void Object::Destroy(Object* object) {
    if (object && !object->destroyed) {
        object->destroyObject();
    }
}

} // namespace engine

#pragma once
// A reference from an asset to a scene object, by exposed name: resolved through the binding
// table of the player that builds the graph, else the default value. Plain value.

#include "engine/core/Object.h"
#include "engine/timeline/ExposedPropertyTable.h"

#include <string>

namespace engine {

template <class T> struct ExposedReference {
    std::string exposedName;
    Handle<T> defaultValue;

    // The bound object when the table holds the name (null when it is not a T), else the default.
    [[nodiscard]] T* Resolve(const ExposedPropertyTable* table) const {
        if (table && !exposedName.empty()) {
            bool bound = false;
            Object* value = table->GetReferenceValue(exposedName, bound);
            if (bound) {
                return dynamic_cast<T*>(value);
            }
        }
        return defaultValue.get();
    }
};

} // namespace engine

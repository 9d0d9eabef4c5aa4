#pragma once
// The binding table of a timeline's player: scene objects by exposed name, so that assets stored
// outside the scene can refer to objects inside it. Entries are weak: a destroyed object reads as
// null. Main thread only.

#include "engine/core/Object.h"

#include <string_view>

namespace engine {

class ExposedPropertyTable {
public:
    virtual ~ExposedPropertyTable() = default;

    virtual void SetReferenceValue(std::string_view id, Object* value) = 0;
    virtual void ClearReferenceValue(std::string_view id) = 0;
    // Null when the id is not bound or its object is gone; idValid tells which.
    [[nodiscard]] virtual Object* GetReferenceValue(std::string_view id, bool& idValid) const = 0;
};

} // namespace engine

#pragma once
// A hot-update code module loaded from its bytes: a shared object written to an anonymous
// in-memory file and opened by the system loader, so nothing is written to disk. Its type table
// is read once at load. A loaded module stays mapped for the life of the process, because code it
// handed out (callbacks, routines) may still run after its Assembly is dropped.
// Load throws CodeLoadError with the reason when the bytes are no loadable module.

#include "engine/hotcode/CodeType.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Assembly {
public:
    [[nodiscard]] static std::shared_ptr<Assembly> Load(std::span<const std::uint8_t> bytes);

    // Null when the module has no type of that name.
    [[nodiscard]] const CodeType* GetType(std::string_view name) const;
    [[nodiscard]] const std::vector<CodeType>& GetTypes() const { return typeList; }

    explicit Assembly(std::vector<CodeType> types);

private:
    std::vector<CodeType> typeList;
};

} // namespace engine

#pragma once
// One type of a loaded code module with its methods, in the order the module lists them.

#include "engine/hotcode/BindingFlags.h"
#include "engine/hotcode/MethodInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CodeType {
public:
    CodeType(std::string name, std::vector<MethodInfo> methods);

    [[nodiscard]] const std::string& name() const { return typeName; }
    [[nodiscard]] const std::vector<MethodInfo>& GetMethods() const { return methodList; }
    // The first method of that name whose visibility and kind the flags allow; null when none.
    [[nodiscard]] const MethodInfo* GetMethod(std::string_view name, BindingFlags flags) const;

private:
    std::string typeName;
    std::vector<MethodInfo> methodList;
};

} // namespace engine

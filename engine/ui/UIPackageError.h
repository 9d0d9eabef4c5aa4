#pragma once
// A UI package that cannot be loaded or read, or an object it cannot make.

#include <stdexcept>
#include <string>

namespace engine::ui {

class UIPackageError : public std::runtime_error {
public:
    explicit UIPackageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine::ui

#pragma once
// The Java side of the platform as the game calls it: static methods of a class by name. The fake
// Android side records every call in order and answers from the results set for it (empty text
// when none was set). Main thread only; a fresh world forgets calls and answers.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AndroidJavaClass {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<std::string> args;
    };

    explicit AndroidJavaClass(std::string className) : name(std::move(className)) {}

    [[nodiscard]] const std::string& className() const { return name; }

    std::string CallStatic(std::string_view method, std::vector<std::string> args = {}) const;

    [[nodiscard]] static const std::vector<Call>& Calls();
    static void SetAnswer(std::string_view className, std::string_view method, std::string answer);

private:
    std::string name;
};

} // namespace engine

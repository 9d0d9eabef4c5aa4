#include "engine/android/AndroidJavaClass.h"

#include "engine/core/World.h"

#include <map>

namespace engine {

namespace {
struct State {
    std::vector<AndroidJavaClass::Call> calls;
    std::map<std::string, std::string, std::less<>> answers;
};

State& state() {
    static State s;
    static const bool registered = (World::OnReset(&s, [] { s = State{}; }), true);
    (void)registered;
    return s;
}

std::string answerKey(std::string_view className, std::string_view method) {
    return std::string(className) + "." + std::string(method);
}
} // namespace

std::string AndroidJavaClass::CallStatic(std::string_view method, std::vector<std::string> args) const {
    state().calls.push_back({name, std::string(method), std::move(args)});
    const auto it = state().answers.find(answerKey(name, method));
    return it == state().answers.end() ? std::string() : it->second;
}

const std::vector<AndroidJavaClass::Call>& AndroidJavaClass::Calls() {
    return state().calls;
}

void AndroidJavaClass::SetAnswer(std::string_view className, std::string_view method, std::string answer) {
    state().answers[answerKey(className, method)] = std::move(answer);
}

} // namespace engine

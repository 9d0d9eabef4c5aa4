/*
 * Turns each log call into a message with a kind, a text and a stack trace. The public calls
 * funnel through LogMessage into deliver, which prints to stderr and then invokes the handlers.
 * Handlers run on the main thread: a message logged there reaches them before the call returns,
 * one from another thread is posted to MainThreadQueue and reaches them later.
 */
#include "engine/app/Debug.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/ResetSingleton.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace engine {

namespace {
using Handlers = Event<const std::string&, const std::string&, LogType>;

struct State {
    Handlers handlers;
};

Handlers& handlers() {
    return ResetState<State>().handlers;
}

// Kept outside State, so a reset of that state leaves it alone; atomic because deliver reads it on
// whichever thread logs.
std::atomic<bool> echo{true};

const char* kindName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "error";
    case LogType::Assert:
        return "assert";
    case LogType::Warning:
        return "warning";
    case LogType::Log:
        return "log";
    case LogType::Exception:
        return "exception";
    }
    return "log";
}

void deliver(LogType type, std::string text, std::string stackTrace) {
    if (echo.load()) {
        static std::mutex echoLock;
        // The guard ends with this block, so a handler that logs in turn does not meet a held
        // lock.
        std::lock_guard guard(echoLock);
        std::fprintf(stderr, "[%s] %s\n", kindName(type), text.c_str());
    }
    if (MainThreadQueue::IsMainThread()) {
        handlers().Invoke(text, stackTrace, type);
        return;
    }
    // The task owns its strings, since the logging call may have returned before it runs. Handlers
    // are looked up when it runs, so one added in between gets the message too.
    MainThreadQueue::Instance().Post([type, text = std::move(text), stackTrace = std::move(stackTrace)] {
        handlers().Invoke(text, stackTrace, type);
    });
}
} // namespace

void Debug::Log(std::string_view message) {
    LogMessage(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    LogMessage(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    LogMessage(LogType::Error, message);
}
void Debug::LogAssertion(std::string_view message) {
    LogMessage(LogType::Assert, message);
}

void Debug::LogException(const std::exception& error, std::string_view stackTrace) {
    LogMessage(LogType::Exception, TypeName(error) + ": " + error.what(), stackTrace);
}

void Debug::LogMessage(LogType type, std::string_view message, std::string_view stackTrace) {
    deliver(type, std::string(message), std::string(stackTrace));
}

void Debug::AddLogMessageReceived(LogMessageHandler handler) {
    handlers().Add(std::move(handler));
}

void Debug::RemoveLogMessageReceived(const LogMessageHandler& handler) {
    handlers().Remove(handler);
}

void Debug::SetEcho(bool on) {
    echo.store(on);
}

std::string Debug::TypeName(const std::exception& error) {
    // typeid sees the dynamic type behind the reference: a std::runtime_error passed as
    // std::exception gives its own name.
    return TypeName(typeid(error));
}

std::string Debug::TypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // The demangler allocates with malloc, hence std::free. "St13runtime_error" becomes
    // "std::runtime_error"; if demangling fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

} // namespace engine

#pragma once
// The engine's own log. Every message goes to the echo (stderr, switchable) and to the
// log-message event with its text, stack trace and kind. Messages logged on other threads
// reach the event on the main thread, in the next frame.

#include "engine/core/Delegate.h"

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

class Debug {
public:
    using LogMessageHandler = Delegate<void(const std::string& text, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    // Text "<type>: <what>", kind Exception.
    static void LogException(const std::exception& error, std::string_view stackTrace = {});
    static void LogMessage(LogType type, std::string_view message, std::string_view stackTrace = {});

    static void AddLogMessageReceived(LogMessageHandler handler);
    static void RemoveLogMessageReceived(const LogMessageHandler& handler);

    static void SetEcho(bool on);
    // Readable name of an exception's dynamic type.
    [[nodiscard]] static std::string TypeName(const std::exception& error);
    [[nodiscard]] static std::string TypeName(const std::type_info& type);
};

} // namespace engine

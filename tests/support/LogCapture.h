#pragma once
// What a test reads back of the logs, as plain texts. LogCapture reads the lines the logger
// (Debuger) queued for its console since the test began or the last Forget; EngineLogCapture
// collects the engine log's messages of chosen kinds from Listen on, as the engine delivers
// them on the main thread. Main thread.

#include "engine/app/Debug.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nolt::test {

class LogCapture {
public:
    // Oldest first.
    [[nodiscard]] static std::vector<std::string> Lines();
    // Some line holds the part.
    [[nodiscard]] static bool Logged(std::string_view part);
    // Some line is exactly the text.
    [[nodiscard]] static bool LoggedExactly(std::string_view text);
    [[nodiscard]] static int Count(std::string_view part);
    [[nodiscard]] static int CountExactly(std::string_view text);
    [[nodiscard]] static std::vector<std::string> LinesWith(std::string_view part);
    // Later reads see only the lines queued after this call.
    static void Forget();
};

class EngineLogCapture {
public:
    EngineLogCapture() = default;
    ~EngineLogCapture();
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    void Listen(std::initializer_list<engine::LogType> kinds);
    [[nodiscard]] const std::vector<std::string>& Texts() const { return texts; }
    // Some message holds the part.
    [[nodiscard]] bool Has(std::string_view part) const;
    void Clear() { texts.clear(); }

private:
    std::vector<engine::LogType> kinds;
    std::vector<std::string> texts;
    engine::Debug::LogMessageHandler handler;
};

} // namespace nolt::test

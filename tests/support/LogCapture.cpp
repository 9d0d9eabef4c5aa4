/*
 * Reads queued log lines from a mark that Forget moves to the queue's end, and collects engine
 * messages through a registered handler. The LogCapture queries build on Lines, which copies the
 * texts out. The mark is shared by the whole process and returns to zero when the world resets.
 */
#include "tests/support/LogCapture.h"

#include "engine/core/World.h"
#include "foundation/Debuger.h"

#include <algorithm>

namespace nolt::test {

namespace {

std::size_t& forgotten() {
    static std::size_t count = 0;
    // A static initialiser runs once, so the reset callback is registered on the first call only;
    // the comma expression supplies the bool.
    static const bool registered = (engine::World::OnReset(&count, [] { count = 0; }), true);
    (void)registered;
    return count;
}

bool holds(const std::string& line, std::string_view part) {
    return line.find(part) != std::string::npos;
}

} // namespace

std::vector<std::string> LogCapture::Lines() {
    const auto pending = Debuger::PendingLines();
    std::vector<std::string> texts;
    // With 5 lines forgotten and 7 queued, indexes 5 and 6 are read. If the queue is now shorter
    // than the mark, the clamp makes the loop read nothing.
    for (std::size_t i = std::min(forgotten(), pending.size()); i < pending.size(); ++i) {
        texts.push_back(pending[i].text);
    }
    return texts;
}

bool LogCapture::Logged(std::string_view part) {
    return Count(part) > 0;
}

bool LogCapture::LoggedExactly(std::string_view text) {
    return CountExactly(text) > 0;
}

int LogCapture::Count(std::string_view part) {
    const auto lines = Lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [part](const auto& l) { return holds(l, part); }));
}

int LogCapture::CountExactly(std::string_view text) {
    const auto lines = Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

std::vector<std::string> LogCapture::LinesWith(std::string_view part) {
    auto lines = Lines();
    std::erase_if(lines, [part](const auto& l) { return !holds(l, part); });
    return lines;
}

void LogCapture::Forget() {
    forgotten() = Debuger::PendingLines().size();
}

EngineLogCapture::~EngineLogCapture() {
    if (handler) {
        engine::Debug::RemoveLogMessageReceived(handler);
    }
}

void EngineLogCapture::Listen(std::initializer_list<engine::LogType> wanted) {
    kinds.assign(wanted);
    // A fresh world drops the engine's handlers: listening again registers once more.
    if (handler) {
        // Removing first keeps a handler that is still registered from being added twice.
        engine::Debug::RemoveLogMessageReceived(handler);
    } else {
        // The handler captures this, so the destructor has to remove it before the object goes.
        handler =
            engine::Debug::LogMessageHandler([this](const std::string& text, const std::string&, engine::LogType type) {
                if (std::find(kinds.begin(), kinds.end(), type) != kinds.end()) {
                    texts.push_back(text);
                }
            });
    }
    engine::Debug::AddLogMessageReceived(handler);
}

bool EngineLogCapture::Has(std::string_view part) const {
    return std::any_of(texts.begin(), texts.end(), [part](const auto& t) { return holds(t, part); });
}

} // namespace nolt::test

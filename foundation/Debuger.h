#pragma once
// The process-wide logger and the component of the on-screen console. Log, Wrn and Err join
// their values with "," and send the line to the engine log (echo), the console's pending
// queue and the day's log file. Log and Wrn work only while debugging is on; Err always
// reaches the queue. Callable from any thread: file appends share one lock, the queue another.
// The day file stays open between lines; each line is one whole append. A failing append is
// reported to the engine log and never reaches the caller; the next line opens the file again.
// Registered secrets never show in a line, raw or URL-escaped.
// The console is hidden until a one-finger gesture of screen quadrants opens it; shown, it
// runs the registered gesture triggers and draws the lines in the GUI pass (main thread).

#include "engine/app/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/gui/GUIStyle.h"
#include "engine/io/AppendFile.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <atomic>
#include <charconv>
#include <concepts>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nolt {

class Debuger final : public engine::Behaviour {
public:
    struct PendingLine {
        std::string text;
        engine::Color color;
    };
    // One line the console shows, in its own style (size 18, wrapped, the line's colour).
    struct DebugInfo {
        std::string msg;
        engine::GUIStyle style;
    };
    using TriggerCallback = std::function<void(const std::string&)>;

    template <class... Values> static void Log(const Values&... values);
    template <class... Values> static void Wrn(const Values&... values);
    template <class... Values> static void Err(const Values&... values);

    [[nodiscard]] static bool Enabled() { return able; }
    static void SetEnabled(bool value);
    // Debugging on for good (the version configuration's "log" switch).
    static void SetWorking();
    [[nodiscard]] static bool IsWorking() { return debugWorking; }
    // An error line from the next frame on, on the main thread: for callers that hold a lock the
    // logger may need (the log folder's name is asked for under the file lock).
    static void ErrNextFrame(std::string text);
    // Replaces the opening gesture (one quadrant number per element); an empty one is ignored.
    static void SetTrigger(std::span<const std::string> trigger);
    // Runs callback with the trigger's text when the shown console sees that gesture (quadrant
    // numbers joined by ","); callbacks of one trigger run in the order they were added.
    static void AddTrigger(const std::string& trigger, TriggerCallback callback);
    // Handler of the engine's log-message event.
    static void OnSystemLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);

    // A value that must never show in a line (a device id, account name or token put into a URL):
    // from now on the console, the day file, the echo and the exception pop-up show it, raw or
    // URL-escaped, as "***". Empty values are ignored. Any thread; a fresh world forgets them.
    static void AddSecret(std::string_view value);
    // The text as the logger shows it: every registered secret masked.
    [[nodiscard]] static std::string Masked(std::string text);

    // The joined text of values, as Log writes it.
    template <class... Values> [[nodiscard]] static std::string Join(const Values&... values);

    // Lines waiting for the console, oldest first (a copy).
    [[nodiscard]] static std::vector<PendingLine> PendingLines();
    [[nodiscard]] static std::string ExceptionText();
    // Lines the console has taken from the queue, oldest first (a copy).
    [[nodiscard]] static std::vector<DebugInfo> ShownLines();
    // The day file's name for a local date, "{year}-{month}-{day}.log".
    [[nodiscard]] static std::string LogFileName(const engine::DateTime& date);

    static inline std::atomic<bool> able{true};
    static inline std::atomic<bool> debugWorking{false};
    static inline std::atomic<bool> PopupException{false};
    static inline std::atomic<bool> logToConsole{false};
    static inline std::atomic<bool> logToGUI{false};

    static inline const engine::Color colorLog{1, 1, 1, 1};
    static inline const engine::Color colorWrn{1, 0.92156863f, 0.015686275f, 1};
    static inline const engine::Color colorErr{1, 0, 0, 1};

    // The console keeps at least this many pending lines; older ones are dropped beyond it.
    static constexpr std::size_t kMaxPendingLines = 4096;
    // The shown list loses its oldest line in each GUI pass while it holds more than this.
    static constexpr std::size_t kMaxShownLines = 908;
    // The opening gesture of the console, quadrant numbers joined by ",".
    static inline std::string defaultTrigger = "1,2,3,4,1,4,3,2,1,2,3,4,3,2,1,4,1,2,3,4,1,2,3";

    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    engine::Rect windRect;
    engine::Rect screenRect;
    bool isOpen = false;
    engine::Vector2 scrollPos;
    float offset = 10;
    bool newBarStyle = false;
    std::vector<std::string> triggerNow;
    std::vector<std::string> triggerArr;
    std::map<std::string, std::vector<TriggerCallback>, std::less<>> triggerMap;
    float updateInterval = 0.3f;
    float accum = 0;
    float frames = 0;
    float timeleft = 0;
    std::string frameStr;

private:
    enum class Kind { Log, Wrn, Err };

    static void emit(Kind kind, std::string text);
    static void createInstance();
    static void getShouldDebug();
    static void setShouldDebug(bool andException);
    static std::string getLogFilePath(const engine::DateTime& date);
    static void clearOldLogFiles();
    static void Log2File(std::string_view logType, const std::string& log);
    static void appendDayLine(const engine::DateTime& now, std::string_view line);
    static void closeDayFile();
    static bool isLastLogSame(const std::string& log);
    static void queueLine(std::string text, const engine::Color& color);
    static void addException(const std::string& logString, const std::string& stackTrace);
    static void reset();

    void updateFrameRate();
    void readGesture();
    void addXiangXian(const engine::Vector3& position);
    void checkTriggerShowGUI();
    void installBarStyles();
    static void takePendingLines();
    void debugWindow(int windowId);
    void saveLogToDisk();
    static const bool resetRegistered;

    template <class T> static void appendText(std::string& out, const T& value);

    static inline engine::Handle<Debuger> instance;
    static inline std::atomic<bool> logLock{false};
    static inline std::string cacheLogPath;
    static inline std::mutex fileLockObj;
    // The open day file and its date, under fileLockObj.
    static inline std::unique_ptr<engine::AppendFile> dayFile;
    static inline engine::DateTime dayFileDate;
    // Registered secrets, longest first, replaced whole on each registration so that a line masks
    // with the list it took; anySecrets spares lines the lock while none is registered.
    static inline std::mutex secretLock;
    static inline std::shared_ptr<const std::vector<std::string>> secrets;
    static inline std::atomic<bool> anySecrets{false};
    static inline std::mutex queueLock;
    static inline std::deque<PendingLine> toLogQueue;
    static inline std::vector<DebugInfo> logList;
    static inline std::string exceptionStr;
};

template <class T> void Debuger::appendText(std::string& out, const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_array_v<T>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
        out += "Null";
    } else if constexpr (std::is_same_v<V, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        out += value;
    } else if constexpr (std::is_convertible_v<const V&, std::string_view> && !std::is_pointer_v<V>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        out += value ? std::string_view(value) : std::string_view("Null");
    } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
        char buffer[64];
        const auto result = [&] {
            if constexpr (std::is_enum_v<V>) {
                return std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::underlying_type_t<V>>(value));
            } else {
                return std::to_chars(buffer, buffer + sizeof buffer, value);
            }
        }();
        out.append(buffer, result.ptr);
    } else if constexpr (requires {
                             value == nullptr;
                             *value;
                         }) {
        if (value == nullptr) {
            out += "Null";
        } else {
            appendText(out, *value);
        }
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        if (!value.has_value()) {
            out += "Null";
        } else {
            appendText(out, *value);
        }
    } else if constexpr (requires { value.ToString(); }) {
        out += value.ToString();
    } else if constexpr (requires { value.name(); }) {
        out += value.name();
    } else {
        static_assert(sizeof(V) == 0, "Debuger cannot print this type");
    }
}

template <class... Values> std::string Debuger::Join(const Values&... values) {
    std::string text;
    if constexpr (sizeof...(Values) > 0) {
        bool first = true;
        (
            [&] {
                if (!first) {
                    text += ',';
                }
                first = false;
                appendText(text, values);
            }(),
            ...);
    }
    return text;
}

template <class... Values> void Debuger::Log(const Values&... values) {
    if (!able || !debugWorking) {
        return;
    }
    emit(Kind::Log, Join(values...));
}

template <class... Values> void Debuger::Wrn(const Values&... values) {
    if (!able || !debugWorking) {
        return;
    }
    emit(Kind::Wrn, Join(values...));
}

template <class... Values> void Debuger::Err(const Values&... values) {
    emit(Kind::Err, Join(values...));
}

} // namespace nolt

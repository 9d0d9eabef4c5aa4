/*
 * Takes log lines from any thread and feeds them to the engine log, an on-screen console and one
 * log file per day. emit is the common path: it masks secrets, makes sure the console exists, then
 * echoes, queues and writes the line. Queued lines wait until OnGUI, on the main thread, moves
 * them into the shown list, and a gesture across the screen's quadrants brings the console up.
 * queueLock guards the lines and exception text, fileLockObj the day file and its cached folder,
 * and secretLock the secrets; none is taken while another is held.
 */
#include "foundation/Debuger.h"

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "engine/net/UrlEscape.h"
#include "foundation/NoltFolderNames.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

namespace nolt {

namespace {
namespace fs = std::filesystem;

constexpr const char* kDoDebugKey = "Debuger_doDebug";
constexpr const char* kPopupExceptionKey = "Debuger_popupException";
constexpr int kLogFileDays = 7;
// Shows the newest lines: the view keeps its position past the end of the content.
constexpr float kScrollToEnd = 2147483648.0f;
constexpr float kLineFontSize = 18;
constexpr std::string_view kSecretMask = "***";

// Keeps the logger's own engine echo from coming back through the capture handler, and is
// cleared again however the emitting step ends.
class LogLockScope {
public:
    // Scopes must not nest on one flag: the destructor clears it outright instead of restoring the
    // earlier value.
    explicit LogLockScope(std::atomic<bool>& flag) : flag(flag) { flag = true; }
    ~LogLockScope() { flag = false; }
    LogLockScope(const LogLockScope&) = delete;
    LogLockScope& operator=(const LogLockScope&) = delete;

private:
    std::atomic<bool>& flag;
};

// Answers 0 unless the whole part is a number: for "12a" from_chars stops at the "a", and the end
// check rejects it.
int parseDatePart(std::string_view part) {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc{} && end == part.data() + part.size() ? value : 0;
}

std::string logFolder() {
    return engine::Application::persistentDataPath() + "/" +
           NoltFolderNames::Name(NoltFolderNames::Folder::Log, Debuger::ErrNextFrame);
}

engine::GUIStyle lineStyle(const engine::Color& color) {
    engine::GUIStyle style;
    style.fontSize = static_cast<int>(kLineFontSize);
    style.wordWrap = true;
    style.normal.textColor = color;
    return style;
}

// Builds the key that triggerMap is searched with: quadrants 1, 2, 3 give "1,2,3". Strings passed
// to AddTrigger have to use the same form to be found.
std::string joinQuadrants(const std::vector<std::string>& quadrants) {
    std::string text;
    for (const auto& quadrant : quadrants) {
        if (!text.empty()) {
            text += ',';
        }
        text += quadrant;
    }
    return text;
}

// The save file's date line, in one form whatever the device's region: MM/dd/yyyy HH:mm:ss.
std::string invariantDate(const engine::DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                  t.second);
    return buffer;
}

// A shown line does not store its kind, so it is recovered from the text colour. The error and
// warning colours must therefore stay distinct from each other and from the plain one.
const char* typeWord(const engine::Color& color) {
    if (color == Debuger::colorErr) {
        return "error:";
    }
    return color == Debuger::colorWrn ? "warning:" : "log:";
}

bool sameDay(const engine::DateTime& a, const engine::DateTime& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

// 16 characters hold any 32-bit number, which needs 11 at most with its sign; to_chars writes no
// terminator, so the returned end pointer sets the length.
void appendNumber(std::string& out, int value) {
    char buffer[16];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The parts are views into text, which must outlive them. There is always at least one part: empty
// text gives a single empty one.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

} // namespace

// A fresh world starts with the logger as the process starts: enabled, everything else off.
const bool Debuger::resetRegistered = (engine::World::OnReset(&Debuger::able, [] { reset(); }), true);

void Debuger::SetEnabled(bool value) {
    if (value) {
        // able has to be set first, as createInstance does nothing while it is false.
        able = true;
        createInstance();
        return;
    }
    able = false;
    if (Debuger* console = instance.get()) {
        engine::Object::Destroy(console->gameObject());
    }
}

void Debuger::SetWorking() {
    createInstance();
    // createInstance comes first because a new console reloads the flags from the preferences and
    // turns the echo off, which would undo setShouldDebug. Without a console no preference is
    // written.
    if (instance) {
        setShouldDebug(false);
    }
}

void Debuger::ErrNextFrame(std::string text) {
    // logFolder hands this function on as its error callback and can run under fileLockObj, on the
    // way from Log2File. Posting the message lets Err run from the queue instead of inside that
    // lock.
    engine::MainThreadQueue::Instance().Post([text = std::move(text)] { Err(text); });
}

void Debuger::AddSecret(std::string_view value) {
    if (value.empty()) {
        return;
    }
    const std::string escaped = engine::UrlEscape::Escape(value);
    std::lock_guard guard(secretLock);
    // Registered again with every request that carries it: nothing to do then.
    if (secrets && std::find(secrets->begin(), secrets->end(), value) != secrets->end()) {
        return;
    }
    // The list is copied, extended and swapped in, never changed in place, so a Masked call on
    // another thread can go on reading the list it already holds without the lock.
    auto next =
        secrets ? std::make_shared<std::vector<std::string>>(*secrets) : std::make_shared<std::vector<std::string>>();
    for (std::string_view form : {value, std::string_view(escaped)}) {
        if (std::find(next->begin(), next->end(), form) == next->end()) {
            next->emplace_back(form);
        }
    }
    // A secret that holds another is masked whole before the shorter one is looked for.
    std::stable_sort(next->begin(), next->end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    secrets = std::move(next);
    anySecrets.store(true, std::memory_order_release);
}

std::string Debuger::Masked(std::string text) {
    // Until the first secret is registered, lines pass without touching the lock. The acquire here
    // pairs with the release store in AddSecret.
    if (!anySecrets.load(std::memory_order_acquire)) {
        return text;
    }
    std::shared_ptr<const std::vector<std::string>> values;
    {
        std::lock_guard guard(secretLock);
        values = secrets;
    }
    if (!values) {
        return text;
    }
    for (const auto& value : *values) {
        // The search resumes behind the inserted mask. For a secret such as "*", looking again
        // from the same place would find the mask itself and never end.
        for (auto at = text.find(value); at != std::string::npos; at = text.find(value, at + kSecretMask.size())) {
            text.replace(at, value.size(), kSecretMask);
        }
    }
    return text;
}

void Debuger::SetTrigger(std::span<const std::string> trigger) {
    if (!able) {
        return;
    }
    // A new console fills triggerArr from defaultTrigger, so it has to exist before the caller's
    // sequence is stored. An empty sequence leaves the current one in force.
    createInstance();
    Debuger* console = instance.get();
    if (console && !trigger.empty()) {
        console->triggerArr.assign(trigger.begin(), trigger.end());
    }
}

void Debuger::AddTrigger(const std::string& trigger, TriggerCallback callback) {
    if (!able) {
        return;
    }
    createInstance();
    Debuger* console = instance.get();
    if (console && callback) {
        // Several callbacks may share one key and run in the order they were added. They run only
        // for gestures made while logToGUI is on; before that, a gesture is compared with the
        // opening sequence alone.
        console->triggerMap[trigger].push_back(std::move(callback));
    }
}

void Debuger::OnSystemLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    // Set while emit is echoing: the line arriving here is then the logger's own and has already
    // been handled.
    if (logLock) {
        return;
    }
    // The engine log already has this message, so the echo is switched off while it is passed on,
    // and put back at the end.
    const bool echo = logToConsole.exchange(false);
    switch (type) {
    case engine::LogType::Warning:
        Wrn(logString);
        break;
    case engine::LogType::Log:
        Log(logString);
        break;
    default:
        Err(logString);
        // Exceptions are recognised by their text, not by the log type. The stack trace becomes a
        // line of its own, and both are collected for the popup when that is enabled.
        if (logString.find("Exception") != std::string::npos) {
            Err(stackTrace);
            if (PopupException) {
                addException(logString, stackTrace);
            }
        }
    }
    logToConsole = echo;
}

std::vector<Debuger::PendingLine> Debuger::PendingLines() {
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    std::lock_guard guard(queueLock);
    return {toLogQueue.begin(), toLogQueue.end()};
}

std::string Debuger::ExceptionText() {
    std::lock_guard guard(queueLock);
    return exceptionStr;
}

std::vector<Debuger::DebugInfo> Debuger::ShownLines() {
    std::lock_guard guard(queueLock);
    return logList;
}

std::string Debuger::LogFileName(const engine::DateTime& date) {
    // Month and day are not padded, as in 2024-3-7.log. clearOldLogFiles reads the date back from
    // this form, so the two must change together.
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day) + ".log";
}

void Debuger::Update() {
    updateFrameRate();
    readGesture();
}

void Debuger::OnGUI() {
    // Uncleared exception text reopens the window on every pass, even after Close or Hide;
    // pressing Clear empties it and ends that.
    if (PopupException && !ExceptionText().empty()) {
        isOpen = true;
        logToGUI = true;
    }
    if (!able || !logToGUI) {
        return;
    }
    // While the window is closed, lines stay in the pending queue, where queueLine limits their
    // number.
    if (!isOpen) {
        if (engine::GUILayout::Button("Open", {engine::GUILayout::MinWidth(100), engine::GUILayout::MinHeight(60)})) {
            isOpen = true;
            scrollPos.y = kScrollToEnd;
        }
        return;
    }
    if (!newBarStyle) {
        installBarStyles();
        newBarStyle = true;
    }
    takePendingLines();
    windRect = engine::GUI::Window(
        0, windRect, [this](int windowId) { debugWindow(windowId); }, "DebugWindow(fps:" + frameStr + ")");
}

void Debuger::OnDestroy() {
    // When the console is destroyed from elsewhere, logging is switched off, so createInstance
    // does not build another one. SetEnabled(false) has cleared able by then, and a console that
    // is no longer the registered one changes nothing.
    if (instance.get() == this && able) {
        able = false;
    }
}

void Debuger::emit(Kind kind, std::string text) {
    // Masking comes before everything else, so the echo, the queue and the file all receive the
    // masked text.
    text = Masked(std::move(text));
    // Creating the console loads debugWorking from the preferences and sets logToConsole, both of
    // which are tested below; the first line would otherwise be handled under old settings.
    createInstance();
    LogLockScope lockScope(logLock);
    if (logToConsole) {
        const auto echoType = kind == Kind::Log   ? engine::LogType::Log
                              : kind == Kind::Wrn ? engine::LogType::Warning
                                                  : engine::LogType::Error;
        engine::Debug::LogMessage(echoType, text);
    }
    const engine::Color& color = kind == Kind::Log ? colorLog : kind == Kind::Wrn ? colorWrn : colorErr;
    // Only the screen skips an immediate repeat; the log file still gets every line.
    if (!isLastLogSame(text)) {
        queueLine(text, color);
    }
    if (debugWorking) {
        Log2File(kind == Kind::Log ? "log" : kind == Kind::Wrn ? "wrn" : "err", text);
    }
}

void Debuger::createInstance() {
    if (!able) {
        return;
    }
    // Scene objects and the console's handle belong to the main thread: a worker never reads
    // the handle, and its line waits for the console.
    const bool onMainThread = engine::MainThreadQueue::IsMainThread();
    if (onMainThread && instance) {
        return;
    }
    // Outside play there is no console to show the lines, so they go to the engine log.
    if (!engine::Application::isPlaying()) {
        logToConsole = true;
        return;
    }
    if (!onMainThread) {
        return;
    }
    getShouldDebug();
    auto* object = engine::GameObject::Create("[DebugerInstance]");
    engine::GameObject::DontDestroyOnLoad(object);
    auto* console = object->AddComponent<Debuger>();
    instance = console;
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // The window is a square on the shorter side: on a 1080 x 1920 screen it is 1080 / 1.1, about
    // 982, wide and high.
    const float side = std::min(width, height) / 1.1f;
    console->screenRect = {0, 0, width, height};
    console->windRect = {10, 10, side, side};
    console->triggerArr.clear();
    for (auto part : split(defaultTrigger, ',')) {
        console->triggerArr.emplace_back(part);
    }
    logToConsole = false;
    clearOldLogFiles();
}

void Debuger::getShouldDebug() {
    // A preference that was never stored reads as -1 and so counts as off.
    debugWorking = engine::PlayerPrefs::GetInt(kDoDebugKey, -1) > 0;
    PopupException = engine::PlayerPrefs::GetInt(kPopupExceptionKey, -1) > 0;
    if (!debugWorking) {
        closeDayFile();
    }
}

void Debuger::setShouldDebug(bool andException) {
    // Stored as a preference, so a console created in a later run starts with file logging on as
    // well.
    engine::PlayerPrefs::SetInt(kDoDebugKey, 1);
    logToConsole = true;
    debugWorking = true;
    if (!andException) {
        return;
    }
    PopupException = true;
    engine::PlayerPrefs::SetInt(kPopupExceptionKey, 1);
    engine::PlayerPrefs::Save();
    // Comes after the flags are set, so this warning is itself handled under the new settings.
    Wrn("已开启异常错误自动弹窗提示");
}

// Under fileLockObj.
std::string Debuger::getLogFilePath(const engine::DateTime& date) {
    if (cacheLogPath.empty()) {
        cacheLogPath = logFolder() + "/";
    }
    // The error_code form keeps a failure from being thrown as a filesystem_error, which Log2File,
    // catching only IoError, would let through to whoever logged the line.
    std::error_code error;
    fs::create_directories(cacheLogPath, error);
    return cacheLogPath + LogFileName(date);
}

void Debuger::clearOldLogFiles() {
    const fs::path folder = logFolder();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return;
    }
    const double now = engine::Engine::Instance().clock().LocalNow().ToLocalSeconds();
    // Expired files are collected first and removed after the loop, because it is unspecified
    // whether a running directory_iterator notices entries removed under it.
    std::vector<fs::path> expired;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) {
            continue;
        }
        // Kept in a named string because the parts from split point into it.
        const std::string stem = entry.path().stem().string();
        const auto parts = split(stem, '-');
        if (parts.size() != 3) {
            continue;
        }
        const engine::DateTime date{parseDatePart(parts[0]), parseDatePart(parts[1]), parseDatePart(parts[2])};
        // A name that forms no real date was not written by the logger: leave it alone.
        if (!date.IsValid()) {
            continue;
        }
        // Age counts from the date in the name, not from the file's own time stamp. With that date
        // taken as midnight, at noon on the 8th the file of the 1st is 7.5 days old and goes,
        // while that of the 2nd, at 6.5, stays.
        if ((now - date.ToLocalSeconds()) / 86400.0 >= kLogFileDays) {
            expired.push_back(entry.path());
        }
    }
    for (const auto& path : expired) {
        fs::remove(path, error);
    }
}

void Debuger::Log2File(std::string_view logType, const std::string& log) {
    const engine::DateTime now = engine::Engine::Instance().clock().LocalNow();
    std::string line;
    // The prefix needs at most 16 characters: 2 for the line break, 3 for the type, 1 dash, 8 for
    // the time and 2 for the colon and blank. An error at 9:05:07 starts "err-9:5:7: ".
    line.reserve(log.size() + 20);
    line += "\r\n";
    line += logType;
    line += '-';
    appendNumber(line, now.hour);
    line += ':';
    appendNumber(line, now.minute);
    line += ':';
    appendNumber(line, now.second);
    line += ": ";
    line += log;
    // The message is carried out of the locked block so that the warning is raised after
    // fileLockObj is released. emit still holds logLock then, so OnSystemLog ignores the warning
    // instead of trying to write it to the same file.
    std::string failure;
    {
        std::lock_guard guard(fileLockObj);
        try {
            appendDayLine(now, line);
        } catch (const engine::IoError& error) {
            // The next line opens the file again, wherever it went.
            dayFile.reset();
            failure = error.what();
        }
    }
    if (!failure.empty()) {
        engine::Debug::LogWarning("Debuger: " + failure);
    }
}

// Under fileLockObj. A new day, or a file removed or replaced since it was opened, opens the
// day's file anew (and its folder when it is gone).
void Debuger::appendDayLine(const engine::DateTime& now, std::string_view line) {
    if (!dayFile || !sameDay(now, dayFileDate) || !dayFile->StillNamed()) {
        // Dropped before the new file is opened: if opening throws, dayFile stays null and the
        // next line tries again. The date is recorded only once the file is open.
        dayFile.reset();
        dayFile = std::make_unique<engine::AppendFile>(getLogFilePath(now));
        dayFileDate = now;
    }
    dayFile->Append(line);
}

void Debuger::closeDayFile() {
    std::lock_guard guard(fileLockObj);
    dayFile.reset();
}

bool Debuger::isLastLogSame(const std::string& log) {
    std::lock_guard guard(queueLock);
    // Pending lines are newer than shown ones, so the last shown line matters only when the queue
    // is empty. Only neighbours are compared: A, A, B, A is kept as A, B, A.
    if (!toLogQueue.empty()) {
        return toLogQueue.back().text == log;
    }
    return !logList.empty() && logList.back().msg == log;
}

void Debuger::queueLine(std::string text, const engine::Color& color) {
    std::lock_guard guard(queueLock);
    toLogQueue.push_back({std::move(text), color});
    // Past the limit the oldest pending line is dropped, which bounds the queue while no window is
    // open to empty it.
    if (toLogQueue.size() > kMaxPendingLines) {
        toLogQueue.pop_front();
    }
}

void Debuger::addException(const std::string& logString, const std::string& stackTrace) {
    // This text goes straight to the popup without passing through emit, so it is masked here, and
    // before queueLock is taken because Masked takes a lock of its own.
    const std::string text = Masked(logString + "\n" + stackTrace);
    std::lock_guard guard(queueLock);
    if (exceptionStr.empty()) {
        exceptionStr = text;
    } else {
        exceptionStr += "\n" + text;
    }
}

void Debuger::updateFrameRate() {
    if (!logToGUI) {
        return;
    }
    const float frameTime = engine::Time::deltaTime();
    // A paused frame has no rate and would add 0 / 0 to the sums.
    if (frameTime <= 0) {
        return;
    }
    timeleft -= frameTime;
    // Dividing the time scale by the scaled frame time cancels the scale: 1 / 0.02 and 0.5 / 0.01
    // both give 50 frames per second. The average of these is shown once the interval has run out.
    accum += engine::Time::timeScale() / frameTime;
    frames += 1;
    if (timeleft > 0) {
        return;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(accum / frames));
    frameStr = buffer;
    // Adding the interval rather than assigning it carries the overshoot of the last frame into
    // the next period.
    timeleft += updateInterval;
    accum = 0;
    frames = 0;
}

void Debuger::readGesture() {
    if (engine::Input::touchSupported()) {
        // Only a single finger draws the gesture. With none or several the trail is left as it
        // stands, and the mouse is not consulted on a touch device.
        if (engine::Input::touchCount() != 1) {
            return;
        }
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended) {
            checkTriggerShowGUI();
        } else if (touch.phase == engine::TouchPhase::Moved) {
            addXiangXian({touch.position.x, touch.position.y, 0});
        }
        return;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        checkTriggerShowGUI();
    } else if (engine::Input::GetMouseButton(0)) {
        addXiangXian(engine::Input::mousePosition());
    }
}

void Debuger::addXiangXian(const engine::Vector3& position) {
    const auto halfWidth = static_cast<float>(engine::Screen::width() / 2);
    const auto halfHeight = static_cast<float>(engine::Screen::height() / 2);
    // Quadrants are numbered as in a coordinate system. On a 1920 x 1080 screen the halves are 960
    // and 540, so (1500, 800) is "1" and (100, 800) is "2"; a point exactly on a middle line
    // counts to the lower side.
    const char* quadrant =
        position.y > halfHeight ? (position.x > halfWidth ? "1" : "2") : (position.x > halfWidth ? "4" : "3");
    // Movement inside one quadrant adds nothing, so the trail records only the changes from one to
    // the next.
    if (triggerNow.empty() || triggerNow.back() != quadrant) {
        triggerNow.emplace_back(quadrant);
    }
}

void Debuger::checkTriggerShowGUI() {
    if (!logToGUI) {
        // The whole trail must equal the sequence, with no extra quadrant before or after it. It
        // is cleared whether or not it matches, so the next gesture starts empty.
        const bool opens = triggerNow == triggerArr;
        triggerNow.clear();
        if (opens) {
            logToGUI = true;
            logToConsole = true;
            setShouldDebug(true);
        }
        return;
    }
    const std::string key = joinQuadrants(triggerNow);
    triggerNow.clear();
    const auto it = triggerMap.find(key);
    if (it == triggerMap.end()) {
        return;
    }
    // A callback may register further triggers while the list runs.
    const auto callbacks = it->second;
    for (const auto& callback : callbacks) {
        callback(key);
    }
}

void Debuger::installBarStyles() {
    engine::GUISkin& skin = engine::GUI::skin();
    // Each style is copied, altered and stored back, so its remaining settings are kept.
    engine::GUIStyle bar = skin.verticalScrollbar;
    bar.fixedWidth = 50;
    bar.stretchWidth = true;
    skin.verticalScrollbar = bar;
    engine::GUIStyle thumb = skin.verticalScrollbarThumb;
    thumb.fixedWidth = 50;
    thumb.stretchWidth = true;
    thumb.alignment = engine::TextAnchor::MiddleCenter;
    skin.verticalScrollbarThumb = thumb;
}

void Debuger::takePendingLines() {
    // Worker threads read both containers in isLastLogSame, so the move from one to the other
    // happens under the lock.
    std::lock_guard guard(queueLock);
    for (auto& line : toLogQueue) {
        logList.push_back({std::move(line.text), lineStyle(line.color)});
    }
    toLogQueue.clear();
    if (logList.size() > kMaxShownLines) {
        logList.erase(logList.begin());
    }
}

void Debuger::debugWindow(int /*windowId*/) {
    using engine::GUILayout;
    // Taken once for the whole pass, so Clear and the text area agree on what is displayed even if
    // the exception text changes meanwhile.
    const std::string exception = ExceptionText();
    const bool exceptionPending = !exception.empty();
    const GUILayout::Options button60 = {GUILayout::MinWidth(60), GUILayout::MinHeight(60)};
    GUILayout::BeginArea({offset, offset, windRect.width - 2 * offset, windRect.height - 2 * offset});
    GUILayout::Space(10);
    GUILayout::BeginHorizontal();
    if (GUILayout::Button("Close", button60)) {
        isOpen = false;
    }
    GUILayout::Space(5);
    if (GUILayout::Button("Clear", button60)) {
        std::lock_guard guard(queueLock);
        // Clear empties only what is in view: first the exception text, and on a later press the
        // ordinary lines behind it.
        if (exceptionPending) {
            exceptionStr.clear();
        } else {
            logList.clear();
        }
    }
    GUILayout::Space(5);
    if (GUILayout::Button("Hide", button60)) {
        logToGUI = false;
    }
    GUILayout::EndHorizontal();
    GUILayout::Space(5);
    scrollPos = GUILayout::BeginScrollView(scrollPos, {GUILayout::Width(windRect.width - 2 * offset)});
    if (exceptionPending) {
        GUILayout::Label(exception, lineStyle(colorErr));
    } else {
        // Only the main thread changes the list, so it reads it here without the lock.
        for (const auto& line : logList) {
            GUILayout::Label(line.msg, line.style);
        }
    }
    GUILayout::EndScrollView();
    GUILayout::BeginHorizontal();
    if (GUILayout::Button("Save", {GUILayout::MaxWidth(80), GUILayout::MinHeight(60)})) {
        saveLogToDisk();
    }
    GUILayout::Space(50);
    if (GUILayout::Button("Up", button60)) {
        // A step of 0.7 of the window height keeps part of the previous text in sight: 700 for a
        // window 1000 high.
        scrollPos.y -= 0.7f * windRect.height;
    }
    if (GUILayout::Button("Down", button60)) {
        scrollPos.y += 0.7f * windRect.height;
    }
    GUILayout::EndHorizontal();
    GUILayout::EndArea();
    engine::GUI::DragWindow(screenRect);
}

void Debuger::saveLogToDisk() {
    const engine::DateTime now = engine::Engine::Instance().clock().LocalNow();
    std::string text = ExceptionText();
    // Pending exception text is saved alone; otherwise the file gets the application's identifier,
    // the date and each shown line, such as "warning:>text". Lines still in the pending queue are
    // not included.
    if (text.empty()) {
        text = engine::Application::identifier() + "\n" + invariantDate(now) + "\n\n";
        for (const auto& line : ShownLines()) {
            text += typeWord(line.style.normal.textColor);
            text += '>';
            text += line.msg;
            text += '\n';
        }
    }
    const std::string& folder = engine::Application::isMobilePlatform() ? engine::Application::persistentDataPath()
                                                                        : engine::Application::dataPath();
    const std::string path = folder + "/log" + std::to_string(now.Ticks()) + ".txt";
    try {
        engine::File::WriteAllText(path, text);
    } catch (const std::exception& error) {
        Err("failed to save the log to " + path, error.what());
        return;
    }
    Log("日志已保存到>" + path);
}

void Debuger::reset() {
    // With the handle dropped first, an old console destroyed later fails the identity test in
    // OnDestroy and cannot switch the new world's logging off.
    instance.reset();
    able = true;
    debugWorking = false;
    PopupException = false;
    logToConsole = false;
    logToGUI = false;
    logLock = false;
    {
        std::lock_guard guard(fileLockObj);
        // Cleared together with the open file, so the next line works out the folder afresh.
        cacheLogPath.clear();
        dayFile.reset();
    }
    {
        std::lock_guard guard(secretLock);
        secrets.reset();
        anySecrets = false;
    }
    std::lock_guard guard(queueLock);
    toLogQueue.clear();
    logList.clear();
    exceptionStr.clear();
}

} // namespace nolt

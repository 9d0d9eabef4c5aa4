#include "foundation/Debuger.h"

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "foundation/NoltFolderNames.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace nolt {

namespace {
namespace fs = std::filesystem;

constexpr const char* kDoDebugKey = "Debuger_doDebug";
constexpr const char* kPopupExceptionKey = "Debuger_popupException";
constexpr int kLogFileDays = 7;

// Keeps the logger's own engine echo from coming back through the capture handler, and is
// cleared again however the emitting step ends.
class LogLockScope {
public:
    explicit LogLockScope(std::atomic<bool>& flag) : flag(flag) { flag = true; }
    ~LogLockScope() { flag = false; }
    LogLockScope(const LogLockScope&) = delete;
    LogLockScope& operator=(const LogLockScope&) = delete;

private:
    std::atomic<bool>& flag;
};

int parseDatePart(std::string_view part) {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc{} && end == part.data() + part.size() ? value : 0;
}

std::string logFolder() {
    return engine::Application::persistentDataPath() + "/" +
           NoltFolderNames::Name(NoltFolderNames::Folder::Log, Debuger::ErrNextFrame);
}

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
    if (instance) {
        setShouldDebug(false);
    }
}

void Debuger::ErrNextFrame(std::string text) {
    engine::MainThreadQueue::Instance().Post([text = std::move(text)] { Err(text); });
}

void Debuger::OnSystemLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    if (logLock) {
        return;
    }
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
    std::lock_guard guard(queueLock);
    return {toLogQueue.begin(), toLogQueue.end()};
}

std::string Debuger::ExceptionText() {
    std::lock_guard guard(queueLock);
    return exceptionStr;
}

std::string Debuger::LogFileName(const engine::DateTime& date) {
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day) + ".log";
}

void Debuger::OnDestroy() {
    if (instance.get() == this && able) {
        able = false;
    }
}

void Debuger::emit(Kind kind, std::string text) {
    createInstance();
    LogLockScope lockScope(logLock);
    if (logToConsole) {
        const auto echoType = kind == Kind::Log   ? engine::LogType::Log
                              : kind == Kind::Wrn ? engine::LogType::Warning
                                                  : engine::LogType::Error;
        engine::Debug::LogMessage(echoType, text);
    }
    const engine::Color& color = kind == Kind::Log ? colorLog : kind == Kind::Wrn ? colorWrn : colorErr;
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
    const auto width = static_cast<float>(engine::Screen::width);
    const auto height = static_cast<float>(engine::Screen::height);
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
    debugWorking = engine::PlayerPrefs::GetInt(kDoDebugKey, -1) > 0;
    PopupException = engine::PlayerPrefs::GetInt(kPopupExceptionKey, -1) > 0;
}

void Debuger::setShouldDebug(bool andException) {
    engine::PlayerPrefs::SetInt(kDoDebugKey, 1);
    logToConsole = true;
    debugWorking = true;
    if (!andException) {
        return;
    }
    PopupException = true;
    engine::PlayerPrefs::SetInt(kPopupExceptionKey, 1);
    engine::PlayerPrefs::Save();
    Wrn("已开启异常错误自动弹窗提示");
}

std::string Debuger::getLogFilePath() {
    std::string folder;
    {
        std::lock_guard guard(fileLockObj);
        if (cacheLogPath.empty()) {
            cacheLogPath = logFolder() + "/";
        }
        folder = cacheLogPath;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    return folder + LogFileName(engine::Engine::Instance().clock().LocalNow());
}

void Debuger::clearOldLogFiles() {
    const fs::path folder = logFolder();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return;
    }
    const double now = engine::Engine::Instance().clock().LocalNow().ToLocalSeconds();
    std::vector<fs::path> expired;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) {
            continue;
        }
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
        if ((now - date.ToLocalSeconds()) / 86400.0 >= kLogFileDays) {
            expired.push_back(entry.path());
        }
    }
    for (const auto& path : expired) {
        fs::remove(path, error);
    }
}

void Debuger::Log2File(std::string_view logType, const std::string& log) {
    const std::string path = getLogFilePath();
    const engine::DateTime now = engine::Engine::Instance().clock().LocalNow();
    std::ostringstream line;
    line << "\r\n" << logType << '-' << now.hour << ':' << now.minute << ':' << now.second << ": " << log;
    bool written = false;
    {
        std::lock_guard guard(fileLockObj);
        std::ofstream file(path, std::ios::binary | std::ios::app);
        file << line.str();
        file.close();
        written = !file.fail();
    }
    if (!written) {
        engine::Debug::LogWarning("Debuger: cannot append to " + path);
    }
}

bool Debuger::isLastLogSame(const std::string& log) {
    std::lock_guard guard(queueLock);
    if (!toLogQueue.empty()) {
        return toLogQueue.back().text == log;
    }
    return !logList.empty() && logList.back().msg == log;
}

void Debuger::queueLine(std::string text, const engine::Color& color) {
    std::lock_guard guard(queueLock);
    toLogQueue.push_back({std::move(text), color});
    if (toLogQueue.size() > kMaxPendingLines) {
        toLogQueue.pop_front();
    }
}

void Debuger::addException(const std::string& logString, const std::string& stackTrace) {
    std::lock_guard guard(queueLock);
    if (exceptionStr.empty()) {
        exceptionStr = logString + "\n" + stackTrace;
    } else {
        exceptionStr += "\n" + logString + "\n" + stackTrace;
    }
}

void Debuger::reset() {
    instance.reset();
    able = true;
    debugWorking = false;
    PopupException = false;
    logToConsole = false;
    logToGUI = false;
    logLock = false;
    {
        std::lock_guard guard(fileLockObj);
        cacheLogPath.clear();
    }
    std::lock_guard guard(queueLock);
    toLogQueue.clear();
    logList.clear();
    exceptionStr.clear();
}

} // namespace nolt

#include "startup/AndroidAppUpdaterMonitor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/Debuger.h"
#include "startup/NoltApplicationUpdater.h"
#include "startup/NoltStartupTip.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nolt {

namespace {
engine::Handle<AndroidAppUpdaterMonitor> instance;

template <class T> std::optional<T> number(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string_view part(std::string_view text, char separator, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) {
        const auto at = text.find(separator);
        if (at == std::string_view::npos) {
            return {};
        }
        text.remove_prefix(at + 1);
    }
    return text.substr(0, text.find(separator));
}
} // namespace

AndroidAppUpdaterMonitor* AndroidAppUpdaterMonitor::GetInstance() {
    if (auto* existing = Existing()) {
        return existing;
    }
    auto* object = engine::GameObject::Create(ObjectName);
    engine::GameObject::DontDestroyOnLoad(object);
    auto* monitor = object->AddComponent<AndroidAppUpdaterMonitor>();
    instance = monitor;
    return monitor;
}

AndroidAppUpdaterMonitor* AndroidAppUpdaterMonitor::Existing() {
    return instance.get();
}

void AndroidAppUpdaterMonitor::Init(engine::Action onDownloaed, engine::Action onErr) {
    downloadCb = std::move(onDownloaed);
    errorCb = std::move(onErr);
}

void AndroidAppUpdaterMonitor::Awake() {
    RegisterMessage(MonitorFuncName, [this](const std::string& msg) { DownloadMonitor(msg); });
}

void AndroidAppUpdaterMonitor::OnApplicationPause(bool paused) {
    NoltApplicationUpdater::Singleton().OnAppPause(paused);
}

void AndroidAppUpdaterMonitor::reportProgress(const std::string& value) {
    const auto loaded = number<double>(part(value, '+', 0));
    const auto total = number<std::int64_t>(part(value, '+', 1));
    if (!loaded || !total || *total <= 0) {
        return;
    }
    NoltStartupTip::Singleton().TipProgress(NoltApplicationUpdater::Singleton().className(),
                                            static_cast<float>(*loaded / static_cast<double>(*total)),
                                            static_cast<double>(*total) / 1024.0, false);
}

void AndroidAppUpdaterMonitor::DownloadMonitor(const std::string& msg) {
    const auto colon = msg.find(':');
    if (colon == std::string::npos) {
        return;
    }
    const std::string_view kind(msg.data(), colon);
    const std::string value(part(std::string_view(msg).substr(colon + 1), ':', 0));
    if (kind == "progress") {
        reportProgress(value);
    } else if (kind == "complete") {
        reportProgress(value);
        if (downloadCb) {
            downloadCb();
        }
    } else if (kind == "failed") {
        Debuger::Log("appIf the download is not successful, please check the network connection\n", msg);
        if (errorCb) {
            errorCb();
        }
    }
}

} // namespace nolt

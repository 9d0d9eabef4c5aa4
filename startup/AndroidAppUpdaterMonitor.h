#pragma once
// Receives the platform side's messages about the app package download and the app's pause and
// resume, for the app update. It lives on a scene object named "AndroidAppUpdaterMonitor" that
// GetInstance creates on first use and keeps through scene loads. Messages "progress:<loaded>+
// <total>" and "complete:..." update the loading window, "complete" then runs downloadCb and
// "failed:..." errorCb; anything else, or a message without ":", is ignored. A resume asks the
// updater to offer the installation again. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"

#include <string>

namespace nolt {

class AndroidAppUpdaterMonitor final : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "AndroidAppUpdaterMonitor";
    static constexpr const char* MonitorFuncName = "DownloadMonitor";

    [[nodiscard]] static AndroidAppUpdaterMonitor* GetInstance();
    // The monitor when one exists, without creating it.
    [[nodiscard]] static AndroidAppUpdaterMonitor* Existing();

    void Init(engine::Action onDownloaed, engine::Action onErr);
    void DownloadMonitor(const std::string& msg);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    engine::Action downloadCb;
    engine::Action errorCb;

private:
    static void reportProgress(const std::string& value);
};

} // namespace nolt

#pragma once
// Runs the start-up and update sequence once per process, between the splash and the start of
// the hot-update module. Each step starts from the previous step's completion callback; the
// launcher's callback runs once at the end (not when the sequence stops at a maintenance or
// restart prompt). In debug mode it runs right after the local configuration and the clean-up,
// with no server request. Without a language-selection view the sequence goes on with the
// current resource language, so it never waits for a choice nobody can make.
// Process-wide singleton; main thread only.

#include "engine/core/Delegate.h"

#include <string>

namespace nolt {

class NoltStartupManager {
public:
    static NoltStartupManager& Singleton();

    void Start(engine::Action callback, bool debugMode);

    void selectLanguage();
    void onLanguageSelected(const std::string& language);
    void updateApp();
    void endBaseCheck();
    void maintainOrRepair();
    void updateForce();
    void startEnd();

    static constexpr const char* kRepairKey = "_StartUp_Repair_Game";

    engine::Action callBack;
    int flag = 0;
    int flagTotal = 1;

private:
    // False when the repair asked for a restart and the sequence stops.
    bool repair();
};

} // namespace nolt

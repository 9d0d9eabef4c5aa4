#include "startup/NoltStartupManager.h"

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/Screen.h"
#include "engine/assets/Caching.h"
#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltWWWLoader.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"
#include "startup/HistoryServer.h"
#include "startup/NoltApplicationUpdater.h"
#include "startup/NoltBackFileList.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltConfigManager.h"
#include "startup/NoltEventMarker.h"
#include "startup/NoltForceFileList.h"
#include "startup/NoltForceManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLaunchFlowRecord.h"
#include "startup/NoltLoadingPannel.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltMaintainNotice.h"
#include "startup/NoltNotice.h"
#include "startup/NoltPopupPanel.h"
#include "startup/NoltSelectLanguagePannel.h"
#include "startup/NoltServerList.h"
#include "startup/NoltSpecialMarker.h"
#include "startup/NoltStartupTip.h"
#include "startup/NoltVersionConfig.h"
#include "startup/NoltVersionConfigChecker.h"

#include <exception>

namespace nolt {

NoltStartupManager& NoltStartupManager::Singleton() {
    return engine::ResetSingleton<NoltStartupManager>();
}

void NoltStartupManager::Start(engine::Action callback, bool debugMode) {
    NoltLaunchFlowRecord::DoEvent(FlowEvent::Launch);
    engine::Screen::sleepTimeout() = engine::SleepTimeout::NeverSleep;
    Debuger::Log(std::string("theLanguageOfTheSystem > ") + engine::ToString(engine::Application::systemLanguage()));
    NoltLanguageConfig::LoadLanguage();
    NoltChannelManager::Init();
    NoltStartupTip::SetView(NoltPopupPanel::CreateInstance(), NoltLoadingPannel::CreateInstance(),
                            NoltSelectLanguagePannel::CreateInstance());
    callBack = std::move(callback);
    NoltPathUtil::InitPath();
    NoltResDepManager::Singleton().SetUpdatedTables(NoltForceManager::RecordedTables());
    auto& localConfig = NoltLocalConfig::Singleton();
    localConfig.Init();
    if (localConfig.IsNewApp) {
        Debuger::Log("this is the new package");
        NoltPathUtil::ClearForce();
        NoltForceManager::Singleton().Clear();
    } else if (localConfig.IsOldApp) {
        Debuger::Log("this is the old bag");
        // The configuration was already read from the package, as an older package's always is;
        // reading it again would register every gesture a second time.
        NoltPathUtil::ClearConfigAndForceAndBack();
    }
    if (debugMode) {
        if (callBack) {
            callBack();
        }
        return;
    }
    NoltLaunchFlowRecord::DoEvent(FlowEvent::CheckAppUpdate);
    engine::Caching::ClearCache();
    NoltWWWLoader::Singleton().SetUseCache(false);
    NoltVersionConfig::Singleton().SetUrlList(localConfig.ConfigUrlList);
    NoltVersionConfigChecker::Singleton().SetUrlList(localConfig.ConfigUrlList);
    NoltVersionConfig::Singleton().CheckUpdate([this] { selectLanguage(); }, false);
}

void NoltStartupManager::selectLanguage() {
    NoltEventMarker::Singleton().Mark("启动游戏", "");
    const auto& list = NoltVersionConfig::Singleton().MultiLanguageList;
    const bool offered = list && list->Count() > 0;
    if (!NoltLanguageConfig::LanguageSelected() && offered) {
        if (NoltStartupTip::langaugeView()) {
            NoltStartupTip::Singleton().ShowLanguageSelect(
                list, [this](const std::string& language) { onLanguageSelected(language); });
            return;
        }
        Debuger::Log("no language selection view, keeping language>" + NoltPathUtil::resLanguage());
    }
    updateApp();
}

void NoltStartupManager::onLanguageSelected(const std::string& language) {
    NoltEventMarker::Singleton().Mark("选择语言", "");
    NoltLanguageConfig::SelectLanguage(language);
    NoltForceManager::Singleton().AddUpdateLanguage(language);
    NoltForceManager::Singleton().UpdateEnd();
    updateApp();
}

void NoltStartupManager::updateApp() {
    auto& config = NoltVersionConfig::Singleton();
    if (!config.ForceLanguage.empty() && NoltLanguageConfig::UseResLanguage(config.ForceLanguage)) {
        NoltLanguageConfig::SelectLanguage(config.ForceLanguage);
        NoltForceManager::Singleton().AddUpdateLanguage(config.ForceLanguage);
        NoltForceManager::Singleton().UpdateEnd();
    }

    auto& app = NoltApplicationUpdater::Singleton();
    app.Reset(config.AppVersion);
    app.SetUrlList(config.AppUrlList);
    auto& force = NoltForceFileList::Singleton();
    force.Reset(config.ForceResVersion);
    force.SetUrlList(config.ForceResUrlList);
    force.ForceCheckVersion = config.ForceCheckForceVersion;
    force.downloadUrlList = config.ForceDownloadUrlList;
    auto& back = NoltBackFileList::Singleton();
    back.Reset(config.BackResVersion);
    back.SetUrlList(config.BackResUrlList);
    back.downloadType = config.BackDownloadType;
    back.downloadUrlList = config.BackDownloadUrlList;
    NoltServerList::Singleton().Reset(config.ServerListVersion);
    NoltServerList::Singleton().SetUrlList(config.ServerListUrlList);
    NoltNotice::Singleton().Reset(config.NoticeVersion);
    NoltNotice::Singleton().SetUrlList(config.NoticeUrlList);
    NoltMaintainNotice::Singleton().SetUrlList(config.MaintainNoticeUrlList);
    HistoryServer::Singleton().Reset(-1);
    HistoryServer::Singleton().SetUrlList(config.LoginUrlList);
    NoltSpecialMarker::Singleton().Reset(-1);
    NoltSpecialMarker::Singleton().SetUrlList(config.MarkUrlList);

    if (!NoltVersionConfig::IsUnderMark() && config.doIPMarkCheck) {
        flagTotal = 2;
        NoltSpecialMarker::Singleton().CheckUpdate([this] { endBaseCheck(); }, false);
    } else {
        flagTotal = 1;
    }
    app.CheckUpdate([this] { endBaseCheck(); }, false);
}

void NoltStartupManager::endBaseCheck() {
    ++flag;
    if (flag >= flagTotal) {
        maintainOrRepair();
    }
}

void NoltStartupManager::maintainOrRepair() {
    const auto& config = NoltVersionConfig::Singleton();
    if (!config.MaintainDesc.empty()) {
        NoltStartupTip::Singleton().TipForRestartGame(config.MaintainDesc, nullptr);
        return;
    }
    if (!repair()) {
        return;
    }
    if (engine::PlayerPrefs::HasKey(kRepairKey)) {
        engine::PlayerPrefs::DeleteKey(kRepairKey);
        engine::PlayerPrefs::Save();
    }
    updateForce();
}

bool NoltStartupManager::repair() {
    const auto& json = NoltVersionConfig::Singleton().RepairJson;
    if (!json) {
        return true;
    }
    const int resVersion = json["resVersion"]->AsInt();
    if (NoltLocalConfig::Singleton().LocalForceResVersion >= resVersion ||
        engine::PlayerPrefs::GetInt(kRepairKey, -1) >= 0) {
        return true;
    }
    const bool all = json["all"]->AsBool();
    const bool force = json["force"]->AsBool();
    const bool back = json["back"]->AsBool();
    const bool pref = json["pref"]->AsBool();
    Debuger::Wrn("fix the client>", all, force, back, pref);
    if (all) {
        NoltPathUtil::ClearConfigAndForceAndBack();
        engine::PlayerPrefs::DeleteAll();
    } else {
        if (force) {
            NoltPathUtil::ClearForce();
        }
        if (back) {
            NoltPathUtil::ClearBack();
        }
        if (pref) {
            engine::PlayerPrefs::DeleteAll();
        }
    }
    engine::PlayerPrefs::SetInt(kRepairKey, 1);
    engine::PlayerPrefs::Save();
    if (!json["restart"]->AsBool()) {
        return true;
    }
    NoltStartupTip::Singleton().TipForRestartGame(json["tip"]->Value(), nullptr);
    return false;
}

void NoltStartupManager::updateForce() {
    const auto& config = NoltVersionConfig::Singleton();
    if (NoltVersionConfig::IsUnderMark()) {
        Debuger::Err("the audit status is skipped ForceFileList renewal");
        if (!config.ForceLanguage.empty()) {
            NoltLanguageConfig::UseResLanguage(config.ForceLanguage);
        }
        startEnd();
        return;
    }
    NoltLaunchFlowRecord::DoEvent(FlowEvent::CheckResUpdate);
    NoltForceFileList::Singleton().CheckUpdate(NoltLocalConfig::Singleton().LocalForceResVersion,
                                               [this] { startEnd(); });
}

void NoltStartupManager::startEnd() {
    NoltLaunchFlowRecord::DoEvent(FlowEvent::UpdateResEnd);
    const bool underMark = NoltVersionConfig::IsUnderMark();
    auto& localConfig = NoltLocalConfig::Singleton();
    if (!underMark) {
        localConfig.SaveToLocal(NoltVersionConfig::Singleton().ForceResVersion);
    }
    NoltAbcManager::Singleton().Init(underMark);
    const bool reload = localConfig.IsNewApp || localConfig.IsOldApp;
    NoltResDepManager::Singleton().LoadDeps(reload);
    NoltConfigManager::Singleton().LoadBeans(reload);
    NoltServerList::Singleton().CheckUpdate(nullptr, true);
    NoltNotice::Singleton().CheckUpdate(nullptr, true);
    NoltStartupTip::Singleton().DisposeView();
    if (!NoltResDepManager::Singleton().HasLanguage(NoltPathUtil::resLanguage())) {
        NoltLanguageConfig::UseResLanguage(NoltLanguageConfig::DefaultLanguage());
    }
    Debuger::Log("end use language>" + NoltPathUtil::resLanguage());
    NoltEventMarker::Singleton().Mark("热更结束", "");
    if (callBack) {
        callBack();
    }
}

} // namespace nolt

// test-labels: threads
// Every start-up download against a loopback server that answers badly: each row of the table
// names the download, the fault and the outcome it must end in. A failure ends in a prompt, a
// retry (after the mirrors were rotated through) or a clear error; only a slow trickle of the
// right bytes completes, and nothing unverified is listed or used.

#include "engine/android/AndroidSide.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "engine/net/WebRequest.h"
#include "foundation/BaseEventID.h"
#include "foundation/Debuger.h"
#include "foundation/GED.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltWWWLoader.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/HistoryServer.h"
#include "startup/NoltApplicationUpdater.h"
#include "startup/NoltBackFileList.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltForceFileList.h"
#include "startup/NoltForceManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLanguageFileList.h"
#include "startup/NoltLoadingPannel.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltNotice.h"
#include "startup/NoltPopupPanel.h"
#include "startup/NoltServerList.h"
#include "startup/NoltStartupTip.h"
#include "startup/NoltVersionConfig.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using nolt::NoltPathUtil;
using nolt::test::LocalHttpServer;
using nolt::test::LogCapture;
using Bytes = std::vector<std::uint8_t>;

// The numeric value picks the row of kExpected and the entry in nameOf, so a new download needs
// its row, its name and its place in kDownloads at the same position as here.
enum class Download {
    VersionConfig,
    AppPackage,
    ForcedList,
    ForcedFiles,
    BackList,
    BackFiles,
    LanguageFiles,
    ServerList,
    Notice,
    LoginHistory
};
// The numeric value is the column in kExpected, so the order here and the order of a row's letters
// must change together.
enum class Fault { NotFound, ServerError, Stall, CutOff, WrongBytes, Reset, Trickle, RedirectToFile, RedirectToFtp };
enum class Outcome {
    Prompt,    // the player is asked (retry or quit)
    Retry,     // fetched again by itself, every mirror in turn, nothing taken from the bad answers
    Error,     // the caller hears of the failure and an error line says what failed
    Completes, // the right bytes arrived, however slowly, and are in use
    Unchecked, // taken as served: the document carries no digest to check it against
    Hangs,     // none of the above within the row's time
};

// Decides which downloads are run: one missing here has its row in the table but no test.
constexpr std::array kDownloads = {Download::VersionConfig, Download::AppPackage, Download::ForcedList,
                                   Download::ForcedFiles,   Download::BackList,   Download::BackFiles,
                                   Download::LanguageFiles, Download::ServerList, Download::Notice,
                                   Download::LoginHistory};
constexpr std::array kFaults = {Fault::NotFound, Fault::ServerError,    Fault::Stall,
                                Fault::CutOff,   Fault::WrongBytes,     Fault::Reset,
                                Fault::Trickle,  Fault::RedirectToFile, Fault::RedirectToFtp};

// Short names keep the table's columns aligned. Hangs has none because no row may expect it, so a
// run that returns it fails.
constexpr auto P = Outcome::Prompt;
constexpr auto R = Outcome::Retry;
constexpr auto E = Outcome::Error;
constexpr auto C = Outcome::Completes;
constexpr auto U = Outcome::Unchecked;

// The table: one row per download, one column per fault, in the order of kFaults:
//                                   404 500 stall cut wrong reset trickle file: ftp:
constexpr std::array<std::array<Outcome, 9>, 10> kExpected = {{
    /* version configuration */ {P, P, P, P, P, P, C, P, P},
    /* app package           */ {P, P, P, P, U, P, C, P, P},
    /* forced list           */ {P, P, P, P, P, P, C, P, P},
    /* forced files          */ {P, P, P, P, P, P, C, P, P},
    /* background list       */ {R, R, R, R, R, R, C, R, R},
    /* background files      */ {R, R, R, R, R, R, C, R, R},
    /* language files        */ {E, E, E, E, E, E, C, E, E},
    /* server list           */ {R, R, R, R, R, R, C, R, R},
    /* notice                */ {E, E, E, E, U, E, C, E, E},
    /* login history         */ {E, E, E, E, E, E, C, E, E},
}};

// The names become part of the test names, where googletest accepts letters, digits and
// underscores and needs every name to be unique. They stand in the order of the enum, since its
// value is the index.
const char* nameOf(Download download) {
    constexpr std::array names = {"VersionConfig", "AppPackage",    "ForcedList", "ForcedFiles", "BackList",
                                  "BackFiles",     "LanguageFiles", "ServerList", "Notice",      "LoginHistory"};
    return names[static_cast<std::size_t>(download)];
}

const char* nameOf(Fault fault) {
    constexpr std::array names = {"NotFound", "ServerError", "Stall",          "CutOff",       "WrongBytes",
                                  "Reset",    "Trickle",     "RedirectToFile", "RedirectToFtp"};
    return names[static_cast<std::size_t>(fault)];
}

const char* nameOf(Outcome outcome) {
    constexpr std::array names = {"Prompt", "Retry", "Error", "Completes", "Unchecked", "Hangs"};
    return names[static_cast<std::size_t>(outcome)];
}

// googletest finds this overload through the enum's namespace and prints the word in a failing
// test's parameter instead of a bare number.
void PrintTo(Download download, std::ostream* out) {
    *out << nameOf(download);
}

void PrintTo(Fault fault, std::ostream* out) {
    *out << nameOf(fault);
}

Bytes bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// How the server answers a request of the body under the fault.
LocalHttpServer::Answer answerOf(Fault fault, const std::string& body) {
    using Served = LocalHttpServer::Fault;
    // Begins as the healthy answer. Except for the two error statuses, a fault changes just the
    // delivery or the location, so the body handed in stays the one the digests and comparisons
    // are made from.
    LocalHttpServer::Answer answer{200, body};
    switch (fault) {
    case Fault::NotFound:
        return {404, "missing"};
    case Fault::ServerError:
        return {500, "down"};
    case Fault::Stall:
        answer.fault = Served::Stall;
        answer.stallAt = 0;
        return answer;
    case Fault::CutOff:
        answer.fault = Served::Truncate;
        return answer;
    case Fault::WrongBytes:
        answer.fault = Served::WrongBytes;
        return answer;
    case Fault::Reset:
        answer.fault = Served::Reset;
        return answer;
    case Fault::Trickle:
        // About forty pieces, 15 ms apart: longer than the loader's lowered time-out in total.
        answer.fault = Served::Trickle;
        // The 4096 byte package goes out 102 bytes at a time, which makes 41 pieces and about 0.6
        // s. The lower bound matters for bodies under 40 bytes: the notice has 36, where the
        // division gives 0, so it is sent byte by byte and still takes more than half a second.
        answer.trickleBytes = std::max<std::size_t>(1, body.size() / 40);
        answer.trickleGap = std::chrono::milliseconds(15);
        return answer;
    case Fault::RedirectToFile:
        // The location leaves HTTP. The table expects the same end as for a plain failure, so
        // content from such a target must never pass as the download.
        answer.location = "file:///etc/passwd";
        return answer;
    case Fault::RedirectToFtp:
        answer.location = "ftp://127.0.0.1/bundle";
        return answer;
    }
    return answer;
}

// Builds the list with digests of the right bodies, so altered bytes can't match them. The outer
// object is left open on purpose: callers append "}" or further keys such as "urls" before closing
// it, and without that the text is not valid JSON.
std::string forcedListOf(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string list = R"({"title": "T", "tip": "t", "files": [)";
    for (const auto& [res, body] : files) {
        // The text ends in "[" just before the first entry, which therefore gets no comma; later
        // it ends in "}" and a comma is put in front. The ver of 4 is what the tests' file paths
        // contain: "/m1/{0}/" is served as "/m1/4/".
        list += (list.back() == '[' ? "" : ",") + std::string(R"({"res": ")") + res + R"(", "md5": ")" +
                NoltPathUtil::GetMd5(bytesOf(body)) + R"(", "ver": 4, "level": 1, "size": )" +
                std::to_string(body.size()) + "}";
    }
    return list + "]";
}

// The three bodies differ in content, so one file delivered in place of another shows up in a
// comparison of bytes or digests.
const std::string kPackage(4096, 'p');
const std::string kBundle = "bundle bytes " + std::string(500, 'b');
const std::string kPack = "script pack " + std::string(500, 's');

// One test per pair of download and fault. SetUp prepares the launcher's state, run() picks the
// method for the download, and that method sets up the server's answers, starts the real download
// code, steps frames with until() and turns what it sees into an Outcome. The test body alone
// compares it with the table, while the EXPECT lines inside the methods check side effects the
// outcome can't express.
class ServerFaultTest : public nolt::test::FreshWorld,
                        public ::testing::WithParamInterface<std::tuple<Download, Fault>> {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        ConfigureApplication({.systemLanguage = engine::SystemLanguage::English});
        CopyPackage(NOLT_SAMPLE_PACKAGE_DIR);
        engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
        nolt::Debuger::SetWorking();
        nolt::NoltLanguageConfig::LoadLanguage();
        nolt::NoltChannelManager::Init();
        nolt::NoltLocalConfig::Singleton().Init();
        // Set after Init, so it holds whatever Init loaded. It lies below the ver 4 of the listed
        // files.
        nolt::NoltLocalConfig::Singleton().PacakgeForceResVersion = 2;
        NoltPathUtil::InitPath();
        popup = nolt::NoltPopupPanel::CreateInstance();
        nolt::NoltStartupTip::SetView(popup, nolt::NoltLoadingPannel::CreateInstance(), nullptr);
        // Half a second is less than the 0.6 s or so a trickle takes in total. A time-out measured
        // over the whole transfer would give up here, while one measured from the last progress
        // lets the 15 ms gaps pass.
        if (fault() == Fault::Trickle) {
            nolt::NoltWWWLoader::TimeOut = 0.5f;
        }
    }

    static Download download() { return std::get<0>(GetParam()); }
    static Fault fault() { return std::get<1>(GetParam()); }
    void faulty(const std::string& path, const std::string& body) { server.Set(path, answerOf(fault(), body)); }
    void healthy(const std::string& path, const std::string& body) { server.Set(path, {200, body}); }
    // The window pointer is tested first because the panel may not have one yet when a wait begins
    // to poll.
    [[nodiscard]] bool asking() const { return popup->window && popup->window->visible(); }
    // How often the global event is sent from now on.
    static std::shared_ptr<int> counted(nolt::BaseEventID event) {
        // The count is shared with the listener, which stays registered after this function
        // returns; a local integer would leave it with a dangling reference.
        auto count = std::make_shared<int>(0);
        nolt::GED::ED().addListener(static_cast<int>(event), engine::Action([count] { ++*count; }));
        return count;
    }

    // Steps frames until the condition holds; false after the hang limit of wall time. While a
    // transfer runs, the clock follows the wall clock (as in the launcher), so a trickle is not
    // taken for a stall; otherwise, and once the server holds every stalled transfer, it runs
    // ahead, but at most 250 times as fast, so the writer threads (10 ms periods) finish within a
    // few seconds of engine time.
    bool until(const std::function<bool()>& condition) {
        // With the 1 ms sleep below, 10 ms of wall time, one writer period, is at most 2.5 s of
        // engine time. A larger step would let engine time-outs expire before the writers get a
        // turn.
        constexpr float kAhead = 0.25f;
        // The limit is measured on the steady clock and not in engine time, which runs ahead and
        // would reach it far too early.
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        // The condition is tested before the first step, so one that already holds costs no frame.
        // It is also tested after the last step and before the limit, so a late success still
        // counts.
        while (!condition()) {
            const auto now = std::chrono::steady_clock::now();
            if (now - start > nolt::test::kHangLimit) {
                return false;
            }
            const bool transferring =
                engine::WebRequest::ActiveCount() > 0 || engine::AndroidSide::ActiveDownloads() > 0;
            const float wall = std::chrono::duration<float>(now - last).count();
            // Updated on each pass, including the fast ones, so the first frame of a new transfer
            // gets just the time since the previous pass and not the whole idle stretch.
            last = now;
            // A stall is waited out only once the server holds every transfer in flight.
            const bool held = server.HeldAnswers() >= static_cast<int>(engine::WebRequest::ActiveCount());
            if (transferring && (fault() != Fault::Stall || !held)) {
                // The lower bound keeps the engine clock moving when passes follow each other
                // within microseconds. The upper bound keeps a pause of the machine from looking
                // like a stall: after 2 s without a turn the engine sees 0.1 s, well under the
                // lowered time-out of 0.5 s.
                Step(std::clamp(wall, 0.001f, 0.1f));
                std::this_thread::yield();
                continue;
            }
            Step(kAhead);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // For the downloads that come in two stages, true puts the fault on the list and false on the
    // files it names.
    Outcome run() {
        switch (download()) {
        case Download::VersionConfig:
            return versionConfig();
        case Download::AppPackage:
            return appPackage();
        case Download::ForcedList:
            return forced(true);
        case Download::ForcedFiles:
            return forced(false);
        case Download::BackList:
            return background(true);
        case Download::BackFiles:
            return background(false);
        case Download::LanguageFiles:
            return languageFiles();
        case Download::ServerList:
            return serverList();
        case Download::Notice:
            return notice();
        case Download::LoginHistory:
            return loginHistory();
        }
        // No row expects Hangs, so a download without a case above fails its test instead of
        // passing unnoticed.
        return Outcome::Hangs;
    }

    // Both mirrors answer badly: a prompt only after each was tried.
    [[nodiscard]] bool bothTried(const std::string& first, const std::string& second) const {
        return server.RequestCount(first) > 0 && server.RequestCount(second) > 0;
    }

    Outcome versionConfig() {
        const std::string document = R"({"app": 3, "forceRes": 1, "notice": 2})";
        faulty("/v1/version.json", document);
        faulty("/v2/version.json", document);
        auto& config = nolt::NoltVersionConfig::Singleton();
        // Both mirrors carry the same fault, so moving on to the second one can't rescue the
        // download.
        config.SetUrlList({server.Url("/v1/version.json"), server.Url("/v2/version.json")});
        int read = 0;
        config.CheckUpdate([&read] { ++read; }, false);
        if (!until([&] { return read > 0 || asking(); })) {
            return Outcome::Hangs;
        }
        if (read > 0) {
            // The document says app 3. If the callback ran with any other version, a bad answer
            // was accepted, and Unchecked, which this row never expects, makes the test fail.
            return config.AppVersion == 3 ? Outcome::Completes : Outcome::Unchecked;
        }
        // For wrong bytes the prompt alone is enough; for the other faults it must not come before
        // the second mirror was asked.
        EXPECT_TRUE(fault() == Fault::WrongBytes || bothTried("/v1/version.json", "/v2/version.json"));
        return Outcome::Prompt;
    }

    Outcome appPackage() {
        faulty("/app/game.apk", kPackage);
        // Local version 1 against offered version 2 makes the updater ask first. That question is
        // the normal offer and not yet a failure.
        nolt::NoltLocalConfig::Singleton().LocalAppVersion = 1;
        nolt::NoltVersionConfig::Singleton().AppVersion = 2;
        auto& updater = nolt::NoltApplicationUpdater::Singleton();
        updater.Reset(2);
        updater.SetUrlList({server.Url("/app/game.apk")});
        updater.CheckUpdate([] {}, false);
        if (!until([this] { return asking(); })) {
            return Outcome::Hangs;
        }
        // Confirming starts the download. The next wait relies on this click having closed the
        // question: a window still showing would be counted at once as the prompt for a failed
        // download.
        EXPECT_TRUE(popup->m_confirmBtn->FireClick()) << "update now";
        const auto& installs = engine::AndroidSide::Installs();
        if (!until([&] { return !installs.empty() || asking(); })) {
            return Outcome::Hangs;
        }
        if (installs.empty()) {
            return Outcome::Prompt;
        }
        const Bytes installed = engine::File::ReadAllBytes(installs.back());
        // Reaching the installer is not enough for Completes. Altered bytes that get this far give
        // Unchecked, which is what the table expects for this row, as nothing here hands the
        // updater a digest.
        return installed == bytesOf(kPackage) ? Outcome::Completes : Outcome::Unchecked;
    }

    // The forced list at /list/5 names a bundle and a script pack; both file mirrors serve them.
    Outcome forced(bool faultyList) {
        const std::vector<std::pair<std::string, std::string>> files = {{"hero.9", kBundle}, {"main.lbytes", kPack}};
        const std::string list = forcedListOf(files) + "}";
        // Exactly one stage is faulty, the list here or the files in the loop below, so a prompt
        // can be blamed on that stage.
        faultyList ? faulty("/list/5", list) : healthy("/list/5", list);
        for (const char* mirror : {"/m1/4/", "/m2/4/"}) {
            for (const auto& [res, body] : files) {
                faultyList ? healthy(mirror + res, body) : faulty(mirror + res, body);
            }
        }
        auto& force = nolt::NoltForceFileList::Singleton();
        force.Reset(5);
        // The placeholder {2} is filled with the version given to Reset, so the request goes to
        // "/list/5"; in the file mirrors {0} is the file's ver.
        force.SetUrlList({server.Url("/list/{2}")});
        force.SetDownloadUrl({server.Url("/m1/{0}/"), server.Url("/m2/{0}/")});
        int done = 0;
        force.CheckUpdate(3, engine::Action([&done] { ++done; }));
        if (!until([&] { return done > 0 || asking(); })) {
            return Outcome::Hangs;
        }
        if (done > 0) {
            const auto conf = nolt::JSONNode::LoadFromFile(NoltPathUtil::ForceFileListOutPath());
            // The script pack is compared byte for byte on disk, while the bundle is judged by the
            // digest in the recorded list. Both must fit, or the outcome is Unchecked.
            const bool pack = engine::File::ReadAllBytes(NoltPathUtil::GetForceABPath("main.lbytes")) == bytesOf(kPack);
            return pack && conf->Get("hero.9")->Get("md5")->Value() == NoltPathUtil::GetMd5(bytesOf(kBundle))
                       ? Outcome::Completes
                       : Outcome::Unchecked;
        }
        // A prompt must leave no trace: a file or a recorded list left over from a failed update
        // could be taken for a finished one at the next start.
        for (const auto& [res, body] : files) {
            EXPECT_FALSE(engine::File::Exists(NoltPathUtil::GetForceABPath(res))) << res << " was written";
        }
        EXPECT_FALSE(engine::File::Exists(NoltPathUtil::ForceFileListOutPath())) << "nothing is recorded";
        // With a faulty list the file mirrors are never reached, so their request counts say
        // something only when the files are at fault.
        if (!faultyList) {
            EXPECT_TRUE(bothTried("/m1/4/hero.9", "/m2/4/hero.9")) << "the restarts rotate the mirrors";
        }
        return Outcome::Prompt;
    }

    // The background list at /back/7 names one bundle, served by /res/3/.
    Outcome background(bool faultyList) {
        const std::string list = forcedListOf({{"hero.9", kBundle}}) + R"(, "urls": []})";
        faultyList ? faulty("/back/7", list) : healthy("/back/7", list);
        faultyList ? healthy("/res/4/hero.9", kBundle) : faulty("/res/4/hero.9", kBundle);
        auto& back = nolt::NoltBackFileList::Singleton();
        back.Reset(7);
        back.SetUrlList({server.Url("/back/{2}")});
        back.SetDownloadUrl({server.Url("/res/{0}/")});
        int listed = 0;
        back.CheckUpdate(engine::Action([&listed] { ++listed; }), false);
        // There is just one address for the list, so a second request for it can only be a repeat.
        // That is how a retry without a question is recognised.
        if (!until([&] { return listed > 0 || server.RequestCount("/back/7") > 1; })) {
            return Outcome::Hangs;
        }
        if (listed == 0) {
            EXPECT_FALSE(back.IsFileListLoaded());
            return Outcome::Retry;
        }
        // The list's own rows end here. Had a bad list been accepted, this Completes would differ
        // from the Retry the table expects, and the row would fail.
        if (faultyList) {
            return Outcome::Completes;
        }
        // Started only after the list has been announced, since the list names the files to fetch.
        back.BeginBackDownload();
        auto& router = nolt::NoltABManager::Singleton();
        if (!until([&] { return back.isAllLoaded() || server.RequestCount("/res/4/hero.9") > 1; })) {
            return Outcome::Hangs;
        }
        if (back.isAllLoaded()) {
            return Outcome::Completes;
        }
        // The list offers version 4, so a local version of 4 would mean the bad download was
        // recorded as done and would not be fetched again.
        EXPECT_LT(router.GetLocalVersion("hero.9", "", true), 4) << "a bad answer is not recorded as on disk";
        EXPECT_FALSE(engine::File::Exists(NoltPathUtil::GetBackABPath("hero.9")));
        return Outcome::Retry;
    }

    // A forced update in the default language leaves its list's French file for the language
    // download, which fetches it from the forced mirror.
    Outcome languageFiles() {
        // The list is healthy and just the French file is faulty. The forced update must therefore
        // finish without that file, or the wait for it below ends in Hangs.
        healthy("/list/5", forcedListOf({{"fr/voice.lgbytes", kPack}}) + "}");
        faulty("/m1/4/fr/voice.lgbytes", kPack);
        auto& force = nolt::NoltForceFileList::Singleton();
        force.Reset(5);
        force.SetUrlList({server.Url("/list/{2}")});
        force.SetDownloadUrl({server.Url("/m1/{0}/")});
        nolt::NoltVersionConfig::Singleton().ForceDownloadUrlList = {server.Url("/m1/{0}/")};
        int updated = 0;
        force.CheckUpdate(3, engine::Action([&updated] { ++updated; }));
        if (!until([&] { return updated > 0; })) {
            return Outcome::Hangs;
        }
        // Collects the callback's verdicts; the wait ends at the first, and that one decides the
        // outcome.
        std::vector<bool> results;
        EXPECT_TRUE(nolt::NoltLanguageFileList::Singleton().Download(
            "fr", [&results](bool ok) { results.push_back(ok); }, {}, false));
        if (!until([&] { return !results.empty(); })) {
            return Outcome::Hangs;
        }
        const auto languages = nolt::NoltForceManager::Singleton().LoadLanguageList();
        const bool recorded = std::find(languages.begin(), languages.end(), "fr") != languages.end();
        const std::string path = NoltPathUtil::GetForceABPath("fr/voice.lgbytes");
        // A reported success must be backed by both the recorded language and the right bytes on
        // disk. After a reported failure neither may exist, or French would count as installed
        // without its file.
        if (results.front()) {
            return recorded && engine::File::ReadAllBytes(path) == bytesOf(kPack) ? Outcome::Completes
                                                                                  : Outcome::Unchecked;
        }
        EXPECT_FALSE(recorded);
        EXPECT_FALSE(engine::File::Exists(path));
        return Outcome::Error;
    }

    Outcome serverList() {
        const std::string document =
            R"({"closeDesc": "", "servers": [{"groupId": 1, "groupName": "A", "language": "", "servers": [)"
            R"({"id": 11, "ip": "10.0.0.11", "port": 9011, "name": "Alpha", "random": 1, "state": 2, "isShow": 1}]}],)"
            R"( "gates": []})";
        faulty("/s1.json", document);
        faulty("/s2.json", document);
        // Registered before the check begins, because the counter doesn't see events sent earlier.
        const auto loaded = counted(nolt::BaseEventID::ServerListLoaded);
        auto& list = nolt::NoltServerList::Singleton();
        list.Reset(4);
        list.SetUrlList({server.Url("/s1.json"), server.Url("/s2.json")});
        list.CheckUpdate({}, true);
        // The first mirror being asked twice means a whole pass failed and the next one began, so
        // by then the second mirror must have been asked too.
        if (!until([&] { return *loaded > 0 || server.RequestCount("/s1.json") > 1; })) {
            return Outcome::Hangs;
        }
        if (*loaded > 0) {
            return list.GetServer(11) ? Outcome::Completes : Outcome::Unchecked;
        }
        EXPECT_GT(server.RequestCount("/s2.json"), 0) << "each mirror before the pass is repeated";
        EXPECT_TRUE(list.ServerGroups().empty());
        return Outcome::Retry;
    }

    Outcome notice() {
        const std::string text = "Welcome back! Maintenance on Friday.";
        faulty("/n1.txt", text);
        faulty("/n2.txt", text);
        const auto announced = counted(nolt::BaseEventID::NoticeLoaded);
        auto& notice = nolt::NoltNotice::Singleton();
        notice.Reset(5);
        notice.SetUrlList({server.Url("/n1.txt"), server.Url("/n2.txt")});
        notice.CheckUpdate({}, true);
        // The event is awaited in both cases, as it is expected after a failure as well; whether
        // there is any content then tells the two apart.
        if (!until([&] { return *announced > 0; })) {
            return Outcome::Hangs;
        }
        if (notice.Content()) {
            return *notice.Content() == text ? Outcome::Completes : Outcome::Unchecked;
        }
        EXPECT_TRUE(bothTried("/n1.txt", "/n2.txt"));
        // A failure that leaves no line in the log counts as Hangs, so a silent failure can't
        // satisfy the Error the table asks for.
        return LogCapture::Logged("notice the download failed") ? Outcome::Error : Outcome::Hangs;
    }

    Outcome loginHistory() {
        const std::string document = R"({"his": [{"roleName": "Knight", "serverId": 5, "level": 10, "head": 2,)"
                                     R"( "loginTime": "100", "roleId": "900000000001"}], "ser": [5]})";
        faulty("/login", document);
        const auto announced = counted(nolt::BaseEventID::LoginHistory);
        auto& history = nolt::HistoryServer::Singleton();
        history.Reset(-1);
        history.SetUrlList({server.Url("/login?cmd={0}&user={1}&roleId={2}&info={3}")});
        history.StartDownload("alice", "his");
        const auto& loader = nolt::NoltWWWLoader::Singleton();
        // Both parts are needed: before the request goes out the loader isn't loading either, and
        // the second part alone would end the wait at once.
        if (!until([&] { return server.RequestCount("/login") > 0 && !loader.IsLoading(history.downLoadPath); })) {
            return Outcome::Hangs;
        }
        // The loader can be finished before the history has dealt with the result, so a few more
        // frames run before the records and the log are read.
        StepFrames(3);
        if (!history.GetHistoryServerList().empty()) {
            return *announced > 0 && history.GetHistoryServerList().front().roleName == "Knight" ? Outcome::Completes
                                                                                                 : Outcome::Unchecked;
        }
        // Either line will do: a transfer can fail outright, or it can arrive in full with altered
        // bytes that no longer parse as an object.
        const bool said = LogCapture::Logged("failed to obtain historical server records!") ||
                          LogCapture::Logged("the login history is not a JSON object");
        return said ? Outcome::Error : Outcome::Hangs;
    }

    // Belongs to the fixture, so each test has a server of its own and its request counts start
    // from nothing.
    LocalHttpServer server;
    std::shared_ptr<nolt::NoltPopupPanel> popup;
};

TEST_P(ServerFaultTest, EndsAsTheTableSays) {
    const Outcome expected = kExpected[static_cast<std::size_t>(download())][static_cast<std::size_t>(fault())];
    const Outcome outcome = run();
    // Compared as text, so a failure prints the words. One side has to be a std::string, because
    // two const char pointers would be compared by address.
    EXPECT_EQ(nameOf(outcome), std::string(nameOf(expected)));
}

// Ten downloads times nine faults give 90 tests, with names such as VersionConfig_NotFound that
// can be picked by a filter.
INSTANTIATE_TEST_SUITE_P(Rows, ServerFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kDownloads), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(nameOf(std::get<0>(info.param))) + "_" +
                                    nameOf(std::get<1>(info.param));
                         });

} // namespace

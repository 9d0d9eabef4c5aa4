// test-labels: threads
#include "startup/HistoryServer.h"
#include "engine/core/GameObject.h"

#include "engine/io/File.h"
#include "engine/net/UrlEscape.h"
#include "foundation/Debuger.h"
#include "foundation/GED.h"
#include "foundation/JSON.h"
#include "foundation/NoltCoroutineManager.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using nolt::HistoryServer;
using nolt::NoltServerHistoryInfo;

// The '@' is escaped to %40 in a URL, so the name exists in a plain and an escaped form, and the
// masking test looks for both.
constexpr const char* kAccount = "alice.smith@example.com";
// Server 5 appears twice, with login times 100 and 200, and server 6 once with 300, so the
// expected list is Mage, then Knight II. Times and role ids come both as text and as numbers.
// Server 7 is listed without a record.
constexpr const char* kHistory = R"({
    "his": [
        {"roleName": "Knight", "serverId": 5, "level": 10, "head": 2, "loginTime": "100", "roleId": "900000000001"},
        {"roleName": "Mage", "serverId": 6, "level": 30, "head": 4, "loginTime": 300, "roleId": 900000000002},
        {"roleName": "Knight II", "serverId": 5, "level": 12, "head": 2, "loginTime": "200", "roleId": "900000000003"}],
    "ser": [5, 6, 7]
})";

// Plays the login server for the history singleton. The handler picks its reply by the user
// parameter and notes what it was sent, so a test sets an answer, runs a query and then inspects
// both ends.
class HistoryServerTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
        nolt::GED::ED().addListener(static_cast<int>(nolt::BaseEventID::LoginHistory),
                                    engine::Action([this] { ++historyEvents; }));
        // The handler runs on a thread of the server, so it takes the lock before it touches
        // params and answers.
        server.SetHandler("/login", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard guard(lock);
            params.push_back({request.get_param_value("cmd"), request.get_param_value("user"),
                              request.get_param_value("roleId"), request.get_param_value("info")});
            if (request.get_param_value("user") == "slow") {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            const auto answer = answers.find(request.get_param_value("user"));
            // An account without a prepared answer gets a 500 with no body. That is how tests make
            // a query fail: they leave out answer() for that name.
            if (answer == answers.end()) {
                response.status = 500;
                return;
            }
            response.set_content(answer->second, "application/json");
        });
        // The history object is a singleton and outlasts a test, so it is reset before it is
        // pointed at this test's server.
        history().Reset(-1);
        history().SetUrlList({server.Url("/login?cmd={0}&user={1}&roleId={2}&info={3}")});
    }
    static HistoryServer& history() { return HistoryServer::Singleton(); }
    void answer(const std::string& user, const std::string& body) {
        std::lock_guard guard(lock);
        answers[user] = body;
    }
    // Starts a query and returns once it has ended, whether it succeeded or failed. It relies on
    // requests going to /login.
    void query(const std::string& user) {
        const int before = server.RequestCount("/login");
        history().StartDownload(user, "his");
        // Both conditions are needed. Before the request is under way the loader may not be
        // loading anything, so the idle check alone could end the wait too early; the count alone
        // would end it before the reply is processed.
        ASSERT_TRUE(nolt::test::StepWhileLoading([&] {
            return server.RequestCount("/login") > before &&
                   !nolt::NoltWWWLoader::Singleton().IsLoading(history().downLoadPath);
        }));
    }
    struct Params {
        std::string cmd, user, roleId, info;
    };
    // At least one request must have arrived, since back() on an empty vector is undefined. The
    // copy is made under the lock, so the caller can read it freely.
    Params lastParams() {
        std::lock_guard guard(lock);
        return params.back();
    }

    // Guards answers and params, which the test and the server's threads both use.
    std::mutex lock;
    std::map<std::string, std::string> answers;
    std::vector<Params> params;
    int historyEvents = 0;
    // Last, so that it stops before the state its handler uses goes.
    nolt::test::LocalHttpServer server;
};

TEST_F(HistoryServerTest, AQueryReadsTheHistoryLatestLoginFirstAndAnnouncesIt) {
    answer(kAccount, kHistory);
    query(kAccount);
    EXPECT_EQ(historyEvents, 1);
    const auto sent = lastParams();
    EXPECT_EQ(sent.cmd, "his");
    EXPECT_EQ(sent.user, kAccount);
    // A plain query has no role and no record to send, and fills both places with 0.
    EXPECT_EQ(sent.roleId, "0");
    EXPECT_EQ(sent.info, "0");
    EXPECT_NE(history().downLoadPath.find("user=alice.smith%40example.com&"), std::string::npos)
        << "the account name is percent-encoded: " << history().downLoadPath;

    const auto& sorted = history().GetHistoryServerList();
    ASSERT_EQ(sorted.size(), 2u) << "the later record of server 5 replaces the earlier";
    EXPECT_EQ(sorted[0].roleName, "Mage");
    // The id does not fit in 32 bits, so this also checks that it is kept at full width.
    EXPECT_EQ(sorted[0].roleId, 900000000002) << "numbers are accepted for the decimal-text members";
    EXPECT_EQ(sorted[1].roleName, "Knight II");
    EXPECT_EQ(sorted[1].loginTime, 200);
    EXPECT_EQ(sorted[1].level, 12);
    EXPECT_EQ(sorted[1].headId, 2);
    EXPECT_EQ(history().GetHistoryInfoById(5)->roleId, 900000000003);
    // Server 7 is in the server list but has no record, and the lookup answers null for it.
    EXPECT_EQ(history().GetHistoryInfoById(7), nullptr);
    EXPECT_EQ(history().ServerList(), (std::vector<std::int32_t>{5, 6, 7}));
    EXPECT_EQ(history().Content(), kHistory);
}

TEST_F(HistoryServerTest, AFailedQueryForAnotherAccountAnnouncesNoEarlierHistory) {
    answer(kAccount, kHistory);
    query(kAccount);
    ASSERT_EQ(history().GetHistoryServerList().size(), 2u);

    // No answer was set for this account, so the server replies with 500.
    query("bob");
    EXPECT_EQ(historyEvents, 2) << "the query ended, so it is announced";
    EXPECT_TRUE(history().GetHistoryServerList().empty()) << "alice's records are not bob's";
    EXPECT_EQ(history().GetHistoryInfoById(5), nullptr);
    EXPECT_TRUE(history().Content().empty());
    EXPECT_EQ(server.RequestCount("/login"), 2) << "a failed query is not repeated";

    // Valid JSON but an array at the top, which must be told apart from a failed query: that one
    // raises the event, this one does not.
    answer("carol", "[1, 2]");
    query("carol");
    EXPECT_EQ(historyEvents, 2) << "a history that is not a JSON object raises no event";
}

TEST_F(HistoryServerTest, AFailedQueryForAnotherAccountLeavesNothingOfTheEarlierOneReadable) {
    answer(kAccount, kHistory);
    query(kAccount);
    ASSERT_EQ(history().ServerList(), (std::vector<std::int32_t>{5, 6, 7}));

    // The new name begins with the whole of the old one, so a comparison by prefix would wrongly
    // take them for the same account.
    query(kAccount + std::string(".failing"));
    EXPECT_TRUE(history().ServerList().empty()) << "the servers alice played on are not this account's";
    EXPECT_TRUE(history().GetHistoryServerList().empty());
    EXPECT_TRUE(history().Content().empty());

    // A failed query for the account already answered keeps what it has.
    answer("dave", R"({"his": [], "ser": [8]})");
    query("dave");
    {
        // Without its answer the next query for this account fails. The lock is needed because the
        // server is running and its handler reads the same map.
        std::lock_guard guard(lock);
        answers.erase("dave");
    }
    query("dave");
    EXPECT_EQ(history().ServerList(), std::vector<std::int32_t>{8});
    EXPECT_EQ(history().Content(), R"({"his": [], "ser": [8]})");
}

TEST_F(HistoryServerTest, TheAnswerToAReplacedQueryIsDropped) {
    answer("slow", kHistory);
    answer(kAccount, R"({"his": [], "ser": [9]})");
    // Started directly and not through query(), which would wait for the answer and leave nothing
    // to replace.
    history().StartDownload("slow", "his");
    query(kAccount);
    EXPECT_EQ(historyEvents, 1);
    // Waits until the loader is done with the first address, spelt out here with its 0 defaults.
    // Without this wait the checks below could pass simply because the late answer had not come
    // yet.
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] {
        return !nolt::NoltWWWLoader::Singleton().IsLoading(server.Url("/login?cmd=his&user=slow&roleId=0&info=0"));
    }));
    EXPECT_EQ(historyEvents, 1) << "the slow answer came after the query was replaced";
    EXPECT_EQ(history().ServerList(), std::vector<std::int32_t>{9});
    EXPECT_TRUE(history().GetHistoryServerList().empty());
}

TEST_F(HistoryServerTest, MistypedRecordsReadAsAbsentWithOneErrorLine) {
    answer(kAccount, R"({"his": [{"roleName": 3, "serverId": "five", "loginTime": {}}, 7], "ser": [1, "x"]})");
    query(kAccount);
    EXPECT_EQ(historyEvents, 1);
    // The number 7 is no record and is dropped, which leaves one. In that one the numeric role
    // name reads as empty text and the server id "five" as 0, like the "x" in the server list.
    ASSERT_EQ(history().GetHistoryServerList().size(), 1u);
    EXPECT_EQ(history().GetHistoryServerList()[0].serverId, 0);
    EXPECT_EQ(history().GetHistoryServerList()[0].roleName, "");
    EXPECT_EQ(history().ServerList(), (std::vector<std::int32_t>{1, 0}));
    int errors = 0;
    // Errors are told apart by line colour. Several values are mistyped, yet the whole answer may
    // produce only one such line.
    for (const auto& line : nolt::Debuger::PendingLines()) {
        errors += line.color == nolt::Debuger::colorErr ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(HistoryServerTest, TheUploadSendsTheRecordEncodedAndTheAccountNameIsNeverLogged) {
    answer(kAccount, R"({"ok": true})");
    // The upload takes no account name and uses that of the last query, so a query has to come
    // first.
    query(kAccount);
    NoltServerHistoryInfo info;
    info.roleId = 900000000009;
    // Unescaped, '&' would split the query string and '#' would cut it off, so the name shows
    // whether the record is encoded.
    info.roleName = "Sir & Lady #1";
    info.serverId = 5;
    info.level = 40;
    info.headId = 3;
    info.loginTime = 638000000000000000;
    const std::string json = info.ToJson()->ToString();
    // The first quote in the text opens the first key, so equal positions mean that roleName is
    // written first.
    EXPECT_EQ(json.find("\"roleName\""), json.find('"')) << json;
    EXPECT_LT(json.find("\"roleId\""), json.find("\"loginTime\"")) << json;
    EXPECT_NE(json.find("\"roleId\":\"900000000009\""), std::string::npos) << "decimal text: " << json;

    history().UploadHistory(info, "up");
    // The upload's result comes back asynchronously, and its log line is the sign that the request
    // has been served.
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return Logged("update the results of the historical server:"); }));
    const auto sent = lastParams();
    EXPECT_EQ(sent.cmd, "up");
    EXPECT_EQ(sent.user, kAccount);
    EXPECT_EQ(sent.roleId, "900000000009");
    EXPECT_EQ(sent.info, json) << "the record arrives whole, '&' and '#' included";
    NoltServerHistoryInfo back;
    back.FromJson(*nolt::JSON::ParseClass(sent.info));
    EXPECT_EQ(back.roleName, info.roleName);
    EXPECT_EQ(back.loginTime, info.loginTime);

    // This account has no answer, so the lines of a failed query are checked too. Both names share
    // their first word, and one search finds either.
    query("alice.smith@example.org");
    for (const auto& line : nolt::Debuger::PendingLines()) {
        EXPECT_EQ(line.text.find("alice"), std::string::npos) << line.text;
    }
    // Goes through all files the run has left, so a name stored outside the log would be found as
    // well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(engine::File::ReadAllText(entry.path()).find("alice"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(HistoryServerTest, TheAccountNameIsMaskedUnderAnyNameAndInThePath) {
    answer("", kHistory);
    const struct {
        const char* pattern;
        const char* why;
    } cases[] = {
        {"/login?cmd={0}&n={1}&roleId={2}&info={3}", "a query value under an innocent name"},
        {"/login?cmd={0}&id={1}", "a one-word name"},
        {"/history/{1}?cmd={0}", "a path segment, in the loader's error line"},
    };
    const std::string escaped = engine::UrlEscape::Escape(kAccount);
    for (const auto& c : cases) {
        history().SetUrlList({server.Url(c.pattern)});
        const int before = historyEvents;
        history().StartDownload(kAccount, "his");
        // Waits for the event and not through query(), which counts requests to /login and would
        // not see the /history address. The event also comes when the query fails.
        ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return historyEvents > before; })) << c.why;
        // Lines not yet taken from the logger and files on disk are searched for both forms of the
        // name, since masking only one form would still give it away.
        for (const auto& line : nolt::Debuger::PendingLines()) {
            EXPECT_EQ(line.text.find(kAccount), std::string::npos) << c.why << ": " << line.text;
            EXPECT_EQ(line.text.find(escaped), std::string::npos) << c.why << ": " << line.text;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
            if (entry.is_regular_file()) {
                const std::string text = engine::File::ReadAllText(entry.path());
                EXPECT_EQ(text.find(kAccount), std::string::npos) << c.why << ": " << entry.path();
                EXPECT_EQ(text.find(escaped), std::string::npos) << c.why << ": " << entry.path();
            }
        }
    }
    // The mask replaces the whole path segment, while the rest of the address stays readable in
    // the error line.
    EXPECT_TRUE(Logged("wwwnet下载：" + server.Url("/history/***?cmd=his"))) << "the mask stands where the name was";
}

} // namespace

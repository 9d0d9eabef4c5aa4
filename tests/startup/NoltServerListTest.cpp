// test-labels: threads
#include "startup/NoltServerList.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "foundation/GED.h"
#include "resources/NoltPathUtil.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using nolt::NoltServerList;
using nolt::ServerState;
using nolt::test::LocalHttpServer;

constexpr const char* kDocument = R"({
    "closeDesc": "servers closed until noon",
    "servers": [
        {"groupId": 1, "groupName": "Europe", "language": "english", "servers": [
            {"id": 11, "ip": "10.0.0.11", "port": 9011, "name": "Alpha", "random": 0, "state": 2, "isShow": 1},
            {"id": 12, "ip": "10.0.0.12", "port": 9012, "name": "Beta", "random": 3, "state": 4, "isShow": 1},
            {"id": 13, "ip": "10.0.0.13", "port": 9013, "name": "Gamma", "random": 1, "state": 2, "isShow": 0}]},
        {"groupId": 2, "groupName": "Asia", "language": "chinese", "servers": [
            {"id": 21, "ip": "10.0.0.21", "port": 9021, "name": "Delta", "random": 5, "state": 2, "isShow": 1}]},
        {"groupId": 3, "groupName": "Everyone", "language": "", "servers": [
            {"id": 31, "ip": "10.0.0.31", "port": "9031", "name": "Hidden", "random": 9, "state": 0, "isShow": 1},
            {"id": 32, "ip": "10.0.0.32", "port": 9032, "name": "Closed", "random": 2, "state": 3, "isShow": 1}]}],
    "gates": [{"id": 7, "ip": "10.0.0.7", "port": 8000, "random": 1, "groups": [1, 3]}]
})";

class NoltServerListTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
        nolt::NoltPathUtil::SetResLanguage("english");
        nolt::GED::ED().addListener(static_cast<int>(nolt::BaseEventID::ServerListLoaded),
                                    engine::Action([this] { ++loadedEvents; }));
    }
    static NoltServerList& list() { return NoltServerList::Singleton(); }
    // Injects a source that returns the given draws in turn and records the ranges asked for.
    void drawSequence(std::vector<std::int64_t> draws) {
        list().SetRandomSource([this, draws, next = std::size_t{0}](std::int64_t lo, std::int64_t hi) mutable {
            ranges.emplace_back(lo, hi);
            return draws.at(next++ % draws.size());
        });
    }
    static int errorLines() {
        const auto lines = nolt::Debuger::PendingLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [](const auto& line) { return line.color == nolt::Debuger::colorErr; }));
    }
    [[nodiscard]] bool idle() const { return !nolt::NoltWWWLoader::Singleton().IsLoading(server.Url("/servers.json")); }

    LocalHttpServer server;
    int loadedEvents = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
};

TEST_F(NoltServerListTest, ADownloadedListIsReadInDocumentOrderAndAnnounced) {
    server.Set("/servers.json", {200, kDocument});
    list().Reset(4);
    list().SetUrlList({server.Url("/servers.json")});
    int callbacks = 0;
    list().CheckUpdate([&] { ++callbacks; }, true);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return loadedEvents > 0; }));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(server.LastRequest("/servers.json").target, "/servers.json?4") << "the list's version as cache version";
    EXPECT_EQ(list().Content(), kDocument);
    EXPECT_EQ(list().CloseDesc(), "servers closed until noon");
    ASSERT_EQ(list().ServerGroups().size(), 3u);
    const auto& europe = *list().ServerGroups()[0];
    EXPECT_EQ(europe.id, 1);
    EXPECT_EQ(europe.name, "Europe");
    EXPECT_EQ(europe.language, "english");
    ASSERT_EQ(europe.servers.size(), 3u);
    const auto& beta = *europe.servers[1];
    EXPECT_EQ(beta.id, 12);
    EXPECT_EQ(beta.name, "Beta");
    EXPECT_EQ(beta.ip, "10.0.0.12");
    EXPECT_EQ(beta.port, 9012);
    EXPECT_EQ(beta.random, 3);
    EXPECT_EQ(beta.state, static_cast<int>(ServerState::Busy));
    EXPECT_EQ(beta.isShow, 1);
    EXPECT_EQ(beta.groupId, 1) << "a server takes its group's id";
    EXPECT_EQ(list().GetServer(31)->port, 9031) << "decimal text is read as a number";
    ASSERT_EQ(list().ServerGates().size(), 1u);
    EXPECT_EQ(list().ServerGates()[0].port, 8000);
    EXPECT_EQ(list().ServerGates()[0].groups, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(list().GetServerGroup(32)->name, "Everyone");
    EXPECT_FALSE(list().GetServerGroup(99));
    EXPECT_EQ(errorLines(), 0) << "a complete document logs no error";
}

TEST_F(NoltServerListTest, MissingOrMistypedMembersReadAsAbsentWithOneErrorLine) {
    const struct {
        const char* what;
        const char* document;
        std::size_t groups, serversOfFirst;
    } cases[] = {
        {"no arrays at all", R"({"closeDesc": 5})", 0, 0},
        {"servers is an object", R"({"servers": {"id": 1}, "gates": []})", 0, 0},
        {"a group that is a number and one without servers", R"({"servers": [3, {"groupId": 1}], "gates": []})", 1, 0},
        {"mistyped server members",
         R"({"servers": [{"groupId": "x", "groupName": 1, "language": null, "servers": [
             {"id": 1.5, "ip": 7, "port": {}, "name": [], "random": "lots", "state": true, "isShow": "1"}, "junk"]}],
             "gates": [{"groups": [1, "two", null]}, 4]})",
         1, 1},
        {"numbers past 32 bits", R"({"servers": [{"groupId": 1, "groupName": "g", "language": "", "servers": [
             {"id": 4294967297, "ip": "", "port": 1, "name": "", "random": -9999999999, "state": 2, "isShow": 1}]}],
             "gates": []})",
         1, 1},
    };
    for (const auto& c : cases) {
        engine::World::Reset();
        ASSERT_TRUE(list().Parse(c.document)) << c.what;
        EXPECT_EQ(errorLines(), 1) << c.what;
        ASSERT_EQ(list().ServerGroups().size(), c.groups) << c.what;
        if (c.groups > 0) {
            ASSERT_EQ(list().ServerGroups()[0]->servers.size(), c.serversOfFirst) << c.what;
        }
    }
    const auto& server = *list().ServerGroups()[0]->servers[0];
    EXPECT_EQ(server.id, 0) << "out of range reads as absent";
    EXPECT_EQ(server.random, 0);
    list().SetRandomSource([](std::int64_t lo, std::int64_t) { return lo; });
    EXPECT_EQ(list().GetRandomServer()->id, 0) << "the only candidate, by the uniform pick";
}

TEST_F(NoltServerListTest, AFailedOrUnreadableListIsFetchedAgainAfterThreeSecondsAndTheOldOneStays) {
    ASSERT_TRUE(list().Parse(kDocument));
    server.Set("/servers.json", {404, "missing"});
    list().SetUrlList({server.Url("/servers.json")});
    list().CheckUpdate(nullptr, true);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return server.RequestCount("/servers.json") == 1 && idle(); }));
    StepFrames(28, 0.1f);
    EXPECT_EQ(server.RequestCount("/servers.json"), 1) << "not before 3 s";
    EXPECT_EQ(list().ServerGroups().size(), 3u) << "the previous list stays usable";
    EXPECT_EQ(loadedEvents, 0);

    server.Set("/servers.json", {200, "[1, 2]"});
    ASSERT_TRUE(
        nolt::test::StepWhileLoading([&] { return server.RequestCount("/servers.json") == 2 && idle(); }, 0.1f));
    EXPECT_EQ(loadedEvents, 0) << "an unreadable document is no list";
    EXPECT_EQ(list().ServerGroups().size(), 3u);

    server.Set("/servers.json", {200, R"({"servers": [], "gates": []})"});
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return loadedEvents == 1; }, 0.1f));
    EXPECT_EQ(server.RequestCount("/servers.json"), 3);
    EXPECT_TRUE(list().ServerGroups().empty());
}

TEST_F(NoltServerListTest, ReDownloadFetchesTheGivenUrlAndMayClearTheOldList) {
    ASSERT_TRUE(list().Parse(kDocument));
    server.Set("/other.json", {200, R"({"servers": [], "gates": []})"});
    list().ReDownload(server.Url("/other.json"), "9", true);
    EXPECT_TRUE(list().ServerGroups().empty()) << "cleared before the answer";
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return loadedEvents == 1; }));
    EXPECT_EQ(server.LastRequest("/other.json").target, "/other.json?9");
}

TEST_F(NoltServerListTest, TheWeightedPickWalksPositiveWeightsOnly) {
    ASSERT_TRUE(list().Parse(kDocument));
    // English candidates, not hidden: Alpha 0, Beta 3, Gamma 1 (not listed, still a candidate),
    // then the language-free Closed 2; Hidden (state 0) never takes part.
    const struct {
        std::int64_t draw;
        int expected;
    } draws[] = {{1, 12}, {2, 12}, {3, 12}, {4, 13}, {5, 32}, {6, 32}};
    for (const auto& d : draws) {
        ranges.clear();
        drawSequence({d.draw});
        ASSERT_TRUE(list().GetRandomServer()) << d.draw;
        EXPECT_EQ(list().GetRandomServer()->id, d.expected) << "draw " << d.draw;
        EXPECT_EQ(ranges.back(), std::make_pair(std::int64_t{1}, std::int64_t{6})) << "1 to the total weight";
    }

    list().SetRandomWeightTo0({12, 13, 32}, -1);
    ranges.clear();
    drawSequence({2});
    EXPECT_EQ(list().GetRandomServer()->id, 13) << "all weights 0: uniform over the four candidates";
    EXPECT_EQ(ranges.back(), std::make_pair(std::int64_t{0}, std::int64_t{3}));

    nolt::NoltPathUtil::SetResLanguage("french");
    ASSERT_TRUE(list().Parse(R"({"servers": [{"groupId": 2, "groupName": "Asia", "language": "chinese", "servers": [
        {"id": 21, "ip": "", "port": 1, "name": "", "random": 5, "state": 2, "isShow": 1}]}], "gates": []})"));
    drawSequence({1});
    EXPECT_EQ(list().GetRandomServer()->id, 21) << "no group of the language: candidates from all groups";

    ASSERT_TRUE(list().Parse(R"({"servers": [{"groupId": 1, "groupName": "", "language": "", "servers": [
        {"id": 1, "ip": "", "port": 1, "name": "", "random": 5, "state": 0, "isShow": 1}]}], "gates": []})"));
    EXPECT_FALSE(list().GetRandomServer()) << "every server hidden";
    ASSERT_TRUE(list().Parse(R"({"servers": [], "gates": []})"));
    EXPECT_FALSE(list().GetRandomServer()) << "no groups";
}

TEST_F(NoltServerListTest, TheCurrentServerIsTheHeldThenTheStoredThenAPick) {
    ASSERT_TRUE(list().Parse(kDocument));
    drawSequence({4});
    engine::PlayerPrefs::SetInt(NoltServerList::kLastServerKey, 99);
    EXPECT_EQ(list().CurrentServer()->id, 13) << "a stored id missing from the list falls back to the pick";
    EXPECT_FALSE(list().LastServer()) << "the last server has no fallback";
    list().SaveCurrentServer();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(NoltServerList::kLastServerKey), 13);

    engine::World::Reset();
    ConfigureApplication({});
    ASSERT_TRUE(list().Parse(kDocument));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(NoltServerList::kLastServerKey), 13) << "saved with the stored settings";
    engine::PlayerPrefs::SetInt(NoltServerList::kLastServerKey, 31);
    EXPECT_EQ(list().CurrentServer()->id, 31) << "a stored hidden server is returned unchanged";
    EXPECT_EQ(list().LastServer()->id, 31);
    list().SetCurrentServer(list().GetServer(21));
    EXPECT_EQ(list().CurrentServer()->id, 21) << "the held server wins";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(NoltServerList::kLastServerKey), 31) << "setting does not store";

    list().SetCurrentServer(nullptr);
    ASSERT_TRUE(list().Parse(R"({"closeDesc": "", "servers": [], "gates": []})"));
    list().SaveCurrentServer();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(NoltServerList::kLastServerKey)) << "no current server deletes the key";
    EXPECT_EQ(errorLines(), 1) << "the current server is set to empty";
}

TEST_F(NoltServerListTest, ServersOfAStateAndZeroedWeights) {
    ASSERT_TRUE(list().Parse(kDocument));
    const auto ids = [](const std::vector<std::shared_ptr<nolt::Server>>& servers) {
        std::vector<int> out;
        for (const auto& s : servers) {
            out.push_back(s->id);
        }
        return out;
    };
    EXPECT_EQ(ids(list().GetTypeServers(ServerState::Fluency)), std::vector<int>{11})
        << "Gamma is not listed, Delta is of another language";
    EXPECT_EQ(ids(list().GetTypeServers(ServerState::Maintain)), std::vector<int>{32});

    list().SetRandomWeightTo0({12, 32}, -1);
    EXPECT_EQ(list().GetServer(12)->random, 0);
    EXPECT_EQ(list().GetServer(12)->state, static_cast<int>(ServerState::Busy)) << "-1 only zeroes weights";
    list().SetRandomWeightTo0({12, 31, 32}, static_cast<int>(ServerState::Bomb));
    EXPECT_EQ(list().GetServer(12)->state, static_cast<int>(ServerState::Bomb));
    EXPECT_EQ(list().GetServer(31)->state, static_cast<int>(ServerState::Hide)) << "hidden keeps its state";
    EXPECT_EQ(list().GetServer(31)->random, 0);
    EXPECT_EQ(list().GetServer(32)->state, static_cast<int>(ServerState::Maintain)) << "maintenance keeps its state";
    EXPECT_EQ(list().GetServer(21)->random, 5) << "servers not named keep their weight";
}

} // namespace

// test-labels: threads
#include "foundation/Debuger.h"

#include "engine/app/Debug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/NoltFolderNames.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using nolt::Debuger;
using nolt::test::LogCapture;
namespace fs = std::filesystem;

class DebugerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        clock().SetLocalTime({2026, 1, 5, 9, 7, 3});
    }

    // Starts the logger the way the launcher does, with the stored debug switch given.
    void startLogger(bool debugging) {
        if (debugging) {
            engine::PlayerPrefs::SetInt("Debuger_doDebug", 1);
        }
        Debuger::SetEnabled(true);
        engine::Debug::AddLogMessageReceived(
            engine::Debug::LogMessageHandler([](const std::string& text, const std::string& trace,
                                                engine::LogType type) { Debuger::OnSystemLog(text, trace, type); }));
    }

    fs::path logFolder() const {
        return dataFolder() /
               nolt::NoltFolderNames::Name(nolt::NoltFolderNames::Folder::Log, nolt::Debuger::ErrNextFrame);
    }

    std::string readLog(const std::string& name) const {
        std::ifstream in(logFolder() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void touchLog(const std::string& name) const {
        fs::create_directories(logFolder());
        std::ofstream(logFolder() / name) << "old";
    }
};

TEST(DebugerJoin, JoinsValuesWithCommasAndPrintsNullAsNull) {
    const char* nothing = nullptr;
    std::shared_ptr<int> empty;
    EXPECT_EQ(Debuger::Join("a", nullptr, 3), "a,Null,3");
    EXPECT_EQ(Debuger::Join(), "");
    EXPECT_EQ(Debuger::Join(std::string("x"), true, 2.5, nothing, empty, 'c'), "x,True,2.5,Null,Null,c");
}

TEST_F(DebugerTest, WritesDayFileLinesInTheExactForm) {
    startLogger(true);
    Debuger::Log("a", nullptr, 3);
    Debuger::Wrn("careful");
    Debuger::Log();
    EXPECT_EQ(readLog("2026-1-5.log"), "\r\nlog-9:7:3: a,Null,3\r\nwrn-9:7:3: careful\r\nlog-9:7:3: ");
    const auto pending = Debuger::PendingLines();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[1].color, Debuger::colorWrn);
}

TEST_F(DebugerTest, WithDebuggingOffOnlyErrorsReachTheConsoleQueue) {
    startLogger(false);
    Debuger::Log("quiet");
    Debuger::Wrn("quiet");
    Debuger::Err("loud");
    EXPECT_EQ(LogCapture::Lines(), std::vector<std::string>{"loud"});
    EXPECT_FALSE(fs::exists(logFolder() / "2026-1-5.log"));
}

TEST_F(DebugerTest, RepeatsAreQueuedOnceButWrittenEveryTime) {
    startLogger(true);
    Debuger::Log("A");
    Debuger::Log("A");
    Debuger::Log("B");
    Debuger::Log("A");
    Debuger::Err("A");
    EXPECT_EQ(LogCapture::Lines(), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(Debuger::PendingLines().back().color, Debuger::colorLog) << "the repeat keeps the first colour";
    EXPECT_EQ(readLog("2026-1-5.log"),
              "\r\nlog-9:7:3: A\r\nlog-9:7:3: A\r\nlog-9:7:3: B\r\nlog-9:7:3: A\r\nerr-9:7:3: A");
}

TEST_F(DebugerTest, CapturesEngineMessagesByKindWithoutItsOwnEcho) {
    startLogger(true);
    Debuger::logToConsole = true;
    Debuger::Log("echoed once");
    engine::Debug::LogWarning("engine warning");
    engine::Debug::LogError("plain failure");
    engine::Debug::LogException(std::runtime_error("bad"), "at Update");
    engine::Debug::LogMessage(engine::LogType::Error, "NullReferenceException: x", "at Start");
    EXPECT_EQ(LogCapture::Lines(),
              (std::vector<std::string>{"echoed once", "engine warning", "plain failure", "std::runtime_error: bad",
                                        "NullReferenceException: x", "at Start"}));
}

TEST_F(DebugerTest, CollectsExceptionTextsForThePopup) {
    startLogger(true);
    Debuger::PopupException = true;
    engine::Debug::LogMessage(engine::LogType::Exception, "FirstException: a", "trace a");
    engine::Debug::LogMessage(engine::LogType::Exception, "SecondException: b", "trace b");
    EXPECT_EQ(Debuger::ExceptionText(), "FirstException: a\ntrace a\nSecondException: b\ntrace b");
}

TEST_F(DebugerTest, LinesOnEitherSideOfMidnightGoToTwoFiles) {
    clock().SetLocalTime({2026, 12, 31, 23, 59, 59});
    startLogger(true);
    Debuger::Log("old year");
    clock().Advance(2.0);
    Debuger::Log("new year");
    EXPECT_EQ(readLog("2026-12-31.log"), "\r\nlog-23:59:59: old year");
    EXPECT_EQ(readLog("2027-1-1.log"), "\r\nlog-0:0:1: new year");
}

TEST_F(DebugerTest, StartRemovesDayFilesOfAWeekAgoAndLeavesOtherNames) {
    clock().SetLocalTime({2026, 1, 8, 0, 0, 1});
    for (const char* name : {"2026-1-1.log", "2026-1-2.log", "2025-12-25.log", "2026-0-5.log", "notes-1.log",
                             "a-b-c.log", "2026-1-8.log"}) {
        touchLog(name);
    }
    startLogger(false);
    for (const char* gone : {"2026-1-1.log", "2025-12-25.log"}) {
        EXPECT_FALSE(fs::exists(logFolder() / gone)) << gone;
    }
    for (const char* kept : {"2026-1-2.log", "2026-0-5.log", "notes-1.log", "a-b-c.log", "2026-1-8.log"}) {
        EXPECT_TRUE(fs::exists(logFolder() / kept)) << kept;
    }
}

TEST_F(DebugerTest, AFailingAppendNeverReachesTheCaller) {
    fs::create_directories(dataFolder());
    std::ofstream(logFolder()) << "a file where the folder should be";
    startLogger(true);
    EXPECT_NO_THROW(Debuger::Log("lost"));
    engine::Debug::LogWarning("still captured");
    EXPECT_EQ(LogCapture::Lines(), (std::vector<std::string>{"lost", "still captured"}))
        << "the capture handler works again after a failed append";
}

TEST_F(DebugerTest, PendingQueueKeepsTheNewestLines) {
    startLogger(false);
    for (std::size_t i = 0; i < Debuger::kMaxPendingLines + 10; ++i) {
        Debuger::Err(i);
    }
    const auto pending = Debuger::PendingLines();
    ASSERT_EQ(pending.size(), Debuger::kMaxPendingLines);
    EXPECT_EQ(pending.front().text, "10");
    EXPECT_EQ(pending.back().text, std::to_string(Debuger::kMaxPendingLines + 9));
}

TEST_F(DebugerTest, DisablingDestroysTheConsoleAndSilencesLog) {
    startLogger(true);
    ASSERT_NE(engine::GameObject::Find("[DebugerInstance]"), nullptr);
    Debuger::SetEnabled(false);
    EXPECT_EQ(engine::GameObject::Find("[DebugerInstance]"), nullptr);
    Debuger::Log("after");
    Debuger::Err("error after");
    EXPECT_EQ(LogCapture::Lines(), std::vector<std::string>{"error after"});
}

TEST_F(DebugerTest, DestroyingTheConsoleObjectTurnsLoggingOff) {
    startLogger(true);
    engine::Object::Destroy(engine::GameObject::Find("[DebugerInstance]"));
    EXPECT_FALSE(Debuger::Enabled());
}

TEST_F(DebugerTest, SetWorkingSwitchesDebuggingOnAndStoresIt) {
    startLogger(false);
    Debuger::SetWorking();
    EXPECT_TRUE(Debuger::IsWorking());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Debuger_doDebug"), 1);
}

TEST_F(DebugerTest, LinesFromManyThreadsAllReachTheFile) {
    startLogger(true);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                Debuger::Log("worker", t, i);
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    const std::string text = readLog("2026-1-5.log");
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\nlog-"); at != std::string::npos; at = text.find("\r\nlog-", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 200u);
}

TEST_F(DebugerTest, AWorkerLogsWhileTheMainThreadSwitchesTheLoggerOnAndOff) {
    engine::PlayerPrefs::SetInt("Debuger_doDebug", 1);
    std::atomic<bool> done{false};
    std::atomic<bool> logging{false};
    std::thread worker([&done, &logging] {
        while (!done) {
            Debuger::Err("from a worker");
            logging = true;
            Debuger::Log("worker log");
        }
    });
    // However late the worker is scheduled, the switching meets it logging.
    EXPECT_TRUE(nolt::test::WaitUntil([&logging] { return logging.load(); }));
    for (int round = 0; round < 50; ++round) {
        Debuger::SetEnabled(true);
        Debuger::SetEnabled(false);
        Step();
    }
    Debuger::SetEnabled(true);
    done = true;
    worker.join();
    EXPECT_TRUE(Debuger::Enabled());
    EXPECT_TRUE(LogCapture::LoggedExactly("from a worker"));
}

} // namespace

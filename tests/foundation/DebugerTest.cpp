// test-labels: threads
#include "foundation/Debuger.h"

#include "engine/app/Debug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "foundation/NoltFolderNames.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <functional>
#include <set>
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
        // Single-digit parts show that nothing is padded with zeros: the day file is
        // "2026-1-5.log" and the time reads "9:7:3".
        clock().SetLocalTime({2026, 1, 5, 9, 7, 3});
    }

    // Starts the logger the way the launcher does, with the stored debug switch given.
    void startLogger(bool debugging) {
        // The switch has to be stored before SetEnabled, which reads it. For false nothing is
        // written, so a test that stored it earlier would still start with debugging on.
        if (debugging) {
            engine::PlayerPrefs::SetInt("Debuger_doDebug", 1);
        }
        Debuger::SetEnabled(true);
        // Only from here on do the engine's own messages reach the logger; lines logged through
        // Debuger do not need this handler.
        engine::Debug::AddLogMessageReceived(
            engine::Debug::LogMessageHandler([](const std::string& text, const std::string& trace,
                                                engine::LogType type) { Debuger::OnSystemLog(text, trace, type); }));
    }

    fs::path logFolder() const {
        return dataFolder() /
               nolt::NoltFolderNames::Name(nolt::NoltFolderNames::Folder::Log, nolt::Debuger::ErrNextFrame);
    }

    std::string readLog(const std::string& name) const {
        // Binary mode keeps the "\r\n" separators as written on every platform. A missing file
        // simply yields an empty text.
        std::ifstream in(logFolder() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void touchLog(const std::string& name) const {
        // The logger may not have started yet when a test plants old files, so the folder cannot
        // be taken for granted.
        fs::create_directories(logFolder());
        std::ofstream(logFolder() / name) << "old";
    }
};

TEST(DebugerJoin, JoinsValuesWithCommasAndPrintsNullAsNull) {
    const char* nothing = nullptr;
    std::shared_ptr<int> empty;
    // A literal nullptr, a null character pointer and an empty shared pointer all print as "Null",
    // and booleans print capitalised. No arguments at all give an empty text.
    EXPECT_EQ(Debuger::Join("a", nullptr, 3), "a,Null,3");
    EXPECT_EQ(Debuger::Join(), "");
    EXPECT_EQ(Debuger::Join(std::string("x"), true, 2.5, nothing, empty, 'c'), "x,True,2.5,Null,Null,c");
}

TEST_F(DebugerTest, WritesDayFileLinesInTheExactForm) {
    startLogger(true);
    Debuger::Log("a", nullptr, 3);
    Debuger::Wrn("careful");
    Debuger::Log();
    // The line break comes before each entry, not after it, so the file starts with one and its
    // last line has no ending. A call without values still writes its prefix.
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
    // The error is queued although debugging is off, but no day file is made for it.
    EXPECT_EQ(LogCapture::Lines(), std::vector<std::string>{"loud"});
    EXPECT_FALSE(fs::exists(logFolder() / "2026-1-5.log"));
}

TEST_F(DebugerTest, RepeatsAreQueuedOnceButWrittenEveryTime) {
    startLogger(true);
    // A text is compared with the last queued one only. The second "A" is dropped, the one after
    // "B" is queued again, and the final error is dropped because its text matches even though its
    // kind differs.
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
    // Each line now also goes to the engine log, whose handler leads back into OnSystemLog, and it
    // must still be listed once.
    Debuger::logToConsole = true;
    Debuger::Log("echoed once");
    engine::Debug::LogWarning("engine warning");
    engine::Debug::LogError("plain failure");
    engine::Debug::LogException(std::runtime_error("bad"), "at Update");
    engine::Debug::LogMessage(engine::LogType::Error, "NullReferenceException: x", "at Start");
    // The message whose text names an exception is followed by its trace as a separate line, "at
    // Start". The runtime_error text does not contain that word, and its trace "at Update" is not
    // listed.
    EXPECT_EQ(LogCapture::Lines(),
              (std::vector<std::string>{"echoed once", "engine warning", "plain failure", "std::runtime_error: bad",
                                        "NullReferenceException: x", "at Start"}));
}

TEST_F(DebugerTest, CollectsExceptionTextsForThePopup) {
    startLogger(true);
    Debuger::PopupException = true;
    engine::Debug::LogMessage(engine::LogType::Exception, "FirstException: a", "trace a");
    engine::Debug::LogMessage(engine::LogType::Exception, "SecondException: b", "trace b");
    // Each exception gives its text, a line break and its trace, and later ones are appended with
    // another line break instead of replacing the first.
    EXPECT_EQ(Debuger::ExceptionText(), "FirstException: a\ntrace a\nSecondException: b\ntrace b");
}

TEST_F(DebugerTest, LinesOnEitherSideOfMidnightGoToTwoFiles) {
    clock().SetLocalTime({2026, 12, 31, 23, 59, 59});
    startLogger(true);
    Debuger::Log("old year");
    // Two seconds from 23:59:59 lead to 0:0:1 on 1 January, so day, month and year all change
    // between the two lines.
    clock().Advance(2.0);
    Debuger::Log("new year");
    EXPECT_EQ(readLog("2026-12-31.log"), "\r\nlog-23:59:59: old year");
    EXPECT_EQ(readLog("2027-1-1.log"), "\r\nlog-0:0:1: new year");
}

TEST_F(DebugerTest, StartRemovesDayFilesOfAWeekAgoAndLeavesOtherNames) {
    // One second past midnight on 8 January, the file of 1 January is a full seven days old and
    // goes, while that of 2 January stays.
    clock().SetLocalTime({2026, 1, 8, 0, 0, 1});
    for (const char* name : {"2026-1-1.log", "2026-1-2.log", "2025-12-25.log", "2026-0-5.log", "notes-1.log",
                             "a-b-c.log", "2026-1-8.log"}) {
        touchLog(name);
    }
    // The old files must exist before this call, because the clean-up is part of starting. It runs
    // with debugging off too.
    startLogger(false);
    for (const char* gone : {"2026-1-1.log", "2025-12-25.log"}) {
        EXPECT_FALSE(fs::exists(logFolder() / gone)) << gone;
    }
    // Month 0 is not a date, and the other two odd names do not parse as one, so such files are
    // left alone whatever their age.
    for (const char* kept : {"2026-1-2.log", "2026-0-5.log", "notes-1.log", "a-b-c.log", "2026-1-8.log"}) {
        EXPECT_TRUE(fs::exists(logFolder() / kept)) << kept;
    }
}

TEST_F(DebugerTest, AFailingAppendNeverReachesTheCaller) {
    fs::create_directories(dataFolder());
    // A plain file now holds the folder's name, so the folder cannot be created and every append
    // fails.
    std::ofstream(logFolder()) << "a file where the folder should be";
    startLogger(true);
    EXPECT_NO_THROW(Debuger::Log("lost"));
    // Had the failed append left the capture handler blocked, this warning would be missing from
    // the list.
    engine::Debug::LogWarning("still captured");
    EXPECT_EQ(LogCapture::Lines(), (std::vector<std::string>{"lost", "still captured"}))
        << "the capture handler works again after a failed append";
}

TEST_F(DebugerTest, PendingQueueKeepsTheNewestLines) {
    startLogger(false);
    // Errors are used because they are queued with debugging off. Ten lines more than fit push out
    // the texts "0" to "9", which leaves "10" at the front.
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
    // The object can no longer be found as soon as the call returns; no frame is run in between.
    EXPECT_EQ(engine::GameObject::Find("[DebugerInstance]"), nullptr);
    Debuger::Log("after");
    Debuger::Err("error after");
    EXPECT_EQ(LogCapture::Lines(), std::vector<std::string>{"error after"});
}

TEST_F(DebugerTest, DestroyingTheConsoleObjectTurnsLoggingOff) {
    startLogger(true);
    // The reverse direction: removing the object from outside must update the logger's state, or
    // it would count as enabled without a console.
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
        // The thread number is captured by value, since the loop variable changes while the
        // workers are still running.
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
    // Counts entries by their prefix. The search resumes one character after the last hit, so the
    // same entry is not found twice, and 4 threads with 50 lines each must give 200.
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
            // An error is accepted whether the logger is on or off, so the worker always has
            // something to queue during the switching.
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
    // Must come before the join, as the worker loops until it sees this flag.
    done = true;
    worker.join();
    EXPECT_TRUE(Debuger::Enabled());
    EXPECT_TRUE(LogCapture::LoggedExactly("from a worker"));
}

TEST_F(DebugerTest, RegisteredSecretsAreMaskedInEveryLineRawOrEscaped) {
    startLogger(true);
    Debuger::logToConsole = true;
    Debuger::PopupException = true;
    std::vector<std::string> echoed;
    // A second handler beside the logger's own, which records what the echo sends to the engine
    // log.
    engine::Debug::AddLogMessageReceived(engine::Debug::LogMessageHandler(
        [&echoed](const std::string& text, const std::string&, engine::LogType) { echoed.push_back(text); }));
    const std::string secret = "S3cr/t id&x=1";
    // The same secret percent-encoded as in a URL: "/" becomes %2F, the space %20, "&" %26 and "="
    // %3D. Only the raw form is registered, yet both must be masked.
    const std::string escaped = "S3cr%2Ft%20id%26x%3D1";
    Debuger::AddSecret(secret);
    const struct {
        std::function<void()> log;
        const char* shown;
        const char* why;
    } cases[] = {
        {[&] { Debuger::Log("wwwnet下载：http://h/m?id=" + escaped); }, "wwwnet下载：http://h/m?id=***",
         "a query value under an innocent name"},
        {[&] { Debuger::Wrn("http://h/m/" + escaped + "/s?c=1"); }, "http://h/m/***/s?c=1", "a path segment"},
        {[&] { Debuger::Err("HTTP 404\nhttp://h/m?d=" + escaped, 7); }, "HTTP 404\nhttp://h/m?d=***,7",
         "an error line"},
        {[&] { Debuger::Log("device", secret, secret); }, "device,***,***", "raw values, twice"},
        {[&] { engine::Debug::LogMessage(engine::LogType::Exception, "WebException: " + secret, "at " + escaped); },
         "at ***", "a captured exception's trace"},
    };
    for (const auto& c : cases) {
        c.log();
        // The newest queued line is the one to compare. For the captured exception that is its
        // trace, which is queued after its text.
        EXPECT_EQ(Debuger::PendingLines().back().text, c.shown) << c.why;
    }
    EXPECT_EQ(Debuger::ExceptionText(), "WebException: ***\nat ***") << "the pop-up's text";
    const std::string file = readLog("2026-1-5.log");
    // Gathers everything the logger produced, namely queue, file, pop-up text and echo, so that
    // one search covers all of them.
    std::vector<std::string> shown;
    for (const auto& line : Debuger::PendingLines()) {
        shown.push_back(line.text);
    }
    shown.push_back(file);
    shown.push_back(Debuger::ExceptionText());
    // The engine's own message that the test sent is not the logger's.
    std::copy_if(echoed.begin(), echoed.end(), std::back_inserter(shown),
                 [&](const std::string& text) { return text != "WebException: " + secret; });
    for (const auto& text : shown) {
        // Both forms of the secret start with these four characters, so one search finds either.
        EXPECT_EQ(text.find("S3cr"), std::string::npos) << text;
    }
    EXPECT_NE(file.find("\r\nerr-9:7:3: HTTP 404\nhttp://h/m?d=***,7"), std::string::npos) << file;
    EXPECT_NE(std::find(echoed.begin(), echoed.end(), "http://h/m/***/s?c=1"), echoed.end()) << "the engine echo";
}

TEST_F(DebugerTest, SecretsAreMaskedWholeAndAFreshWorldForgetsThem) {
    EXPECT_EQ(Debuger::Masked("id=abc"), "id=abc") << "nothing registered";
    Debuger::AddSecret("");
    // The shorter secret is registered first on purpose. Replacing in that order would turn "abcd"
    // into "***cd" and reveal its end.
    Debuger::AddSecret("ab");
    Debuger::AddSecret("abcd");
    EXPECT_EQ(Debuger::Masked("x=abcd&y=ab&z=a"), "x=***&y=***&z=a") << "the longer secret is masked whole";
    // Two neighbouring matches are replaced one by one, so three stars appear twice.
    EXPECT_EQ(Debuger::Masked("abab"), "******");
    engine::World::Reset();
    EXPECT_EQ(Debuger::Masked("x=abcd"), "x=abcd");
}

// Descriptors of this process open on the file.
int openDescriptors(const fs::path& file) {
    std::error_code error;
    // The links read below hold resolved paths, so the file's path is resolved as well; the weak
    // form also accepts a file that does not exist.
    const fs::path target = fs::weakly_canonical(file, error);
    int count = 0;
    // This directory is a Linux feature. If it cannot be opened, the error code leaves the loop
    // without entries and the count is 0.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        // A descriptor may close between listing and reading; the error code then gives an empty
        // path, which matches nothing. Linux marks the link of a deleted file, so that does not
        // match either.
        if (fs::read_symlink(entry.path(), error) == target) {
            ++count;
        }
    }
    return count;
}

TEST_F(DebugerTest, TheDayFileStaysOpenUntilTheDayEndsOrFileLoggingStops) {
    clock().SetLocalTime({2026, 12, 31, 23, 59, 58});
    startLogger(true);
    const fs::path oldDay = logFolder() / "2026-12-31.log";
    const fs::path newDay = logFolder() / "2027-1-1.log";
    for (int i = 0; i < 3; ++i) {
        Debuger::Log("line", i);
    }
    EXPECT_EQ(openDescriptors(oldDay), 1) << "one descriptor for all lines of the day";
    clock().Advance(3.0);
    // The old file is closed by the first line of the new day, not by the clock alone.
    Debuger::Log("next day");
    EXPECT_EQ(openDescriptors(oldDay), 0) << "the day change closes the old file";
    EXPECT_EQ(openDescriptors(newDay), 1);
    EXPECT_EQ(readLog("2026-12-31.log"), "\r\nlog-23:59:58: line,0\r\nlog-23:59:58: line,1\r\nlog-23:59:58: line,2");
    EXPECT_EQ(readLog("2027-1-1.log"), "\r\nlog-0:0:1: next day");

    // The stored switch is read when the logger starts, so it takes turning the logger off and on
    // again for the deletion to count.
    engine::PlayerPrefs::DeleteKey("Debuger_doDebug");
    Debuger::SetEnabled(false);
    Debuger::SetEnabled(true);
    ASSERT_FALSE(Debuger::IsWorking());
    EXPECT_EQ(openDescriptors(newDay), 0) << "file logging switched off closes the file";

    engine::PlayerPrefs::SetInt("Debuger_doDebug", 1);
    Debuger::SetEnabled(false);
    Debuger::SetEnabled(true);
    // The file is opened again by the next line, which is why one is logged before counting.
    Debuger::Log("again");
    EXPECT_EQ(openDescriptors(newDay), 1);
    engine::World::Reset();
    EXPECT_EQ(openDescriptors(newDay), 0) << "a fresh world closes the file";
}

TEST_F(DebugerTest, AFileThatGoesAwayOrFailsIsOpenedAgainForTheNextLine) {
    // Each case breaks the file between "before" and "kept" and, where needed, repairs it before
    // "after". The expected text shows which of the three lines survive.
    const struct {
        std::function<void(const fs::path& day)> fault;
        std::function<void()> mend;
        const char* text;
        const char* why;
    } cases[] = {
        {[](const fs::path& day) { fs::remove_all(day.parent_path()); },
         {},
         "\r\nlog-9:7:3: kept\r\nlog-9:7:3: after",
         "the folder removed"},
        {[](const fs::path& day) { fs::remove(day); },
         {},
         "\r\nlog-9:7:3: kept\r\nlog-9:7:3: after",
         "the file removed"},
        {[](const fs::path& day) {
             // Renaming over the day file leaves the open descriptor on the old, now nameless
             // file. A logger that kept using it would write "kept" where no one can read it.
             std::ofstream(day.string() + ".new") << "replaced";
             fs::rename(day.string() + ".new", day);
         },
         {},
         "replaced\r\nlog-9:7:3: kept\r\nlog-9:7:3: after",
         "the file replaced"},
        {[](const fs::path&) { engine::File::SetWriteFault([](const fs::path&) { return ENOSPC; }); },
         [] { engine::File::SetWriteFault({}); }, "\r\nlog-9:7:3: before\r\nlog-9:7:3: after", "a full disk"},
    };
    startLogger(true);
    const fs::path day = logFolder() / "2026-1-5.log";
    for (const auto& c : cases) {
        // Gives every case an empty start, so its expected text does not depend on the case
        // before. The logger may still hold the removed file open here and must notice that for
        // "before".
        fs::remove(day);
        Debuger::Log("before");
        c.fault(day);
        Debuger::Log("kept");
        // Three cases have no repair step, and calling an empty std::function would throw.
        if (c.mend) {
            c.mend();
        }
        Debuger::Log("after");
        EXPECT_EQ(readLog("2026-1-5.log"), c.text) << c.why;
        EXPECT_EQ(openDescriptors(day), 1) << c.why;
    }
}

TEST_F(DebugerTest, LongLinesFromSeveralThreadsStayWholeWhileSecretsAreAdded) {
    startLogger(true);
    Debuger::AddSecret("token-1");
    constexpr int kThreads = 4;
    constexpr int kLines = 100;
    // Longer than what the kernel promises to write at once to a pipe.
    const std::string filler(8000, 'x');
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The filler can be captured by reference because all workers are joined before it goes
        // out of scope.
        workers.emplace_back([t, &filler] {
            for (int i = 0; i < kLines; ++i) {
                Debuger::Log("w" + std::to_string(t) + "-" + std::to_string(i) + ":" + filler + ":token-1:end");
            }
        });
    }
    for (int n = 0; n < 50; ++n) {
        // Changes the list of secrets while the workers are masking with it. None of these texts
        // occurs in the lines, so the expected output stays the same.
        Debuger::AddSecret("unrelated-" + std::to_string(n));
    }
    for (auto& w : workers) {
        w.join();
    }
    const std::string text = readLog("2026-1-5.log");
    std::set<std::string> seen;
    std::size_t at = 0;
    // Walks the file entry by entry without gaps: each must begin exactly where the last one
    // ended, so a line torn or mixed with another fails at its position.
    while (at < text.size()) {
        const std::string head = "\r\nlog-9:7:3: w";
        ASSERT_EQ(text.compare(at, head.size(), head), 0) << "a line starts at " << at;
        const auto colon = text.find(':', at + head.size());
        ASSERT_NE(colon, std::string::npos);
        const std::string id = text.substr(at + head.size(), colon - at - head.size());
        const std::string tail = filler + ":***:end";
        ASSERT_EQ(text.compare(colon + 1, tail.size(), tail), 0) << "line " << id << " is whole and masked";
        // Inserting an id that is already there reports false, which exposes a line written twice.
        EXPECT_TRUE(seen.insert(id).second) << "line " << id << " once";
        at = colon + 1 + tail.size();
    }
    // With no id repeated, 4 threads times 100 lines must leave 400 entries, so none was lost.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

} // namespace

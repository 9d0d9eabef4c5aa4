// test-labels: threads slow
// nolt-launcher killed with SIGKILL at random moments of a cold start that brings a forced set
// of 44 files (bundles, plain files, files of the chosen language's folder) from the loopback
// server, then started again, many times: after every run each file in the forced folder is
// whole, verified and in the stream format, the resume record names only such files, and files
// it names are not fetched again. A last run, left alone, completes the set and lists it. The
// same holds when the launcher goes on as a game does after the entry: the background download,
// then the files of one more language.

#include "engine/io/File.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONNumber.h"
#include "resources/EncryptFileStream.h"
#include "resources/NoltPathUtil.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tools/nolt-pack/ForcedCdnTree.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nolt::NoltPathUtil;
using Bytes = std::vector<std::uint8_t>;

constexpr int kVersion = 5;
constexpr int kBackVersion = 3;
constexpr int kKills = 32;
constexpr int kGameKills = 16;
constexpr const char* kLanguage = "fr";
constexpr const char* kMoreLanguage = "de";

// Starts the program with its output in the log file; its process id, or -1.
pid_t spawnProgram(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (auto& arg : owned) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

std::string bodyOf(int seed, std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t b = 0; b < body.size(); ++b) {
        body[b] = static_cast<char>((b * 31 + static_cast<std::size_t>(seed)) % 251);
    }
    return body;
}

// The program's wait status once it has ended; none when it was still running after the hang
// limit (it is killed then).
std::optional<int> waitForTheEnd(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + nolt::test::kHangLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

std::optional<fs::file_time_type> recordTime(const fs::path& record) {
    std::error_code error;
    const auto time = fs::last_write_time(record, error);
    return error ? std::nullopt : std::optional(time);
}

// Until the condition holds or the program has ended, for at most the hang limit.
void waitUntil(const std::function<bool()>& condition, pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + nolt::test::kHangLimit;
    const auto ended = [pid] {
        siginfo_t info{};
        // Looks without reaping: the caller still waits for the program.
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
    };
    while (!condition() && std::chrono::steady_clock::now() < deadline && !ended()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Regular files in the folder whose path holds the text.
int filesWith(const fs::path& folder, const std::string& text) {
    int count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        count += it->is_regular_file() && it->path().string().find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

bool endedWell(const std::optional<int>& status) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

nolt::JSONNodePtr number(int value) {
    return nolt::JSONNodePtr(std::make_shared<nolt::JSONNumber>(value));
}

// A folder of the app's data folder, moved to another data folder.
fs::path under(const fs::path& data, const std::string& appFolder) {
    return data / fs::path(appFolder).lexically_relative(engine::Application::persistentDataPath());
}

// A file as the player's next start reads it: bundles through the stream reader.
Bytes readBack(const fs::path& path, const std::string& res, std::size_t expected) {
    if (!res.ends_with(".9")) {
        return engine::File::ReadAllBytes(path);
    }
    nolt::EncryptFileStream plain(path.string(), 0);
    Bytes decoded(expected + 1);
    decoded.resize(plain.Read(decoded, 0, decoded.size()));
    return decoded;
}

// The keys of a stored JSON object; none when the file is missing.
std::map<std::string, std::string> storedKeys(const fs::path& path, const std::string& member = {}) {
    std::map<std::string, std::string> keys;
    if (!fs::exists(path)) {
        return keys;
    }
    const auto record = nolt::JSONNode::LoadFromFile(path);
    for (auto& [key, value] : record->AsObject()->GetEnumerator()) {
        keys[key] = member.empty() ? value->Value() : value->Get(member)->Value();
    }
    return keys;
}

class NoltForceFileListKill : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        CopyPackage(NOLT_SAMPLE_PACKAGE_DIR);
        engine::File::WriteAllText(packageFolder() / "Resources" / "LocalConfig.txt", R"({"formal": {
            "appVer": 1, "forceResVer": 0, "configTag": "release", "configUrl": "config/{0}/{1}/version.json",
            "channelUrl": {"official": [")" + server.Url("/") + R"("]}, "setting": {"buildId": "1001"}}})");
        NoltPathUtil::InitPath();
    }

    // 30 files at the top, 10 in the chosen language's folder and 4 in another language's, each
    // answered after the latency for its place in the set.
    void offerForcedSet(std::chrono::milliseconds (*latency)(const std::string& res, std::size_t place)) {
        const fs::path source = dataFolder() / "source";
        for (int i = 0; i < 44; ++i) {
            const std::string folder = i < 30 ? "" : i < 40 ? std::string(kLanguage) + "/" : "de/";
            const std::string res = folder + "file" + std::to_string(i) + (i % 3 ? ".9" : ".bytes");
            fs::create_directories((source / res).parent_path());
            engine::File::WriteAllText(source / res, bodyOf(i, 3000 + i * 911));
        }
        const fs::path root = dataFolder() / "cdn";
        const fs::path config = root / "config" / "1" / "release";
        using Answer = nolt::test::LocalHttpServer::Answer;
        for (const auto& file : nolt::pack::ForcedCdnTree::Write(source, root, "1", "release", kVersion)) {
            const std::string body = engine::File::ReadAllText(root / "force" / std::to_string(kVersion) / file.res);
            served[file.res] = Bytes(body.begin(), body.end());
            if (!file.res.starts_with("de/")) {
                digests[file.res] = file.md5;
            }
            server.Set(fileUrl(file.res),
                       Answer{200, body, "application/octet-stream", latency(file.res, served.size())});
        }
        versionConfig = nolt::JSONNode::Parse(engine::File::ReadAllText(config / "version.json"))->AsObject();
        versionConfig->Add("app", number(1));
        serveVersionConfig();
        server.Set("/config/1/release/forceList_5.json",
                   {200, engine::File::ReadAllText(config / "forceList_5.json"), "application/json"});
    }

    void serveVersionConfig() {
        server.Set("/config/1/release/version.json", {200, versionConfig->ToString(), "application/json"});
    }

    // A background set of 16 bundles, and a forced list fetched on every start, so that a
    // language download after the entry finds its files.
    void offerBackgroundSet() {
        std::string list = R"({"urls": [], "files": [)";
        for (int i = 0; i < 16; ++i) {
            const std::string res = "back" + std::to_string(i) + ".9";
            const std::string body = bodyOf(100 + i, 5000 + i * 733);
            backServed[res] = Bytes(body.begin(), body.end());
            list += std::string(i ? "," : "") + R"({"res": ")" + res + R"(", "md5": ")" +
                    NoltPathUtil::GetMd5(backServed[res]) + R"(", "ver": 3, "size": )" + std::to_string(body.size()) +
                    R"(, "level": )" + std::to_string(i % 4) + "}";
            server.Set(backUrl(res), {200, body, "application/octet-stream", std::chrono::milliseconds(600)});
        }
        server.Set("/config/1/release/backList_3.json", {200, list + "]}", "application/json"});
        versionConfig->Add("backRes", number(kBackVersion));
        versionConfig->Add("backResUrl", nolt::JSONNodePtr("config/{0}/{1}/backList_{2}.json"));
        versionConfig->Add("backDownloadUrl", nolt::JSONNodePtr("back/"));
        versionConfig->Add("forceCheckForce", number(kVersion));
        serveVersionConfig();
    }

    // Rising with the file's place, so completions spread over a few seconds and the resume
    // record, saved every 5 s, is written while files are still missing.
    static std::chrono::milliseconds spreadLatency(const std::string&, std::size_t place) {
        return std::chrono::milliseconds(300 + 90 * static_cast<int>(place));
    }
    // Short, but long and varied for the other language's files, so that kills land in their
    // download too.
    static std::chrono::milliseconds shortLatency(const std::string& res, std::size_t place) {
        return std::chrono::milliseconds(
            res.starts_with(std::string(kMoreLanguage) + "/") ? 500 * static_cast<int>(place % 4 + 1) : 100);
    }

    static std::string fileUrl(const std::string& res) { return "/force/" + std::to_string(kVersion) + "/" + res; }
    static std::string backUrl(const std::string& res) { return "/back/" + std::to_string(kBackVersion) + "/" + res; }

    [[nodiscard]] std::vector<std::string> launcherArgs(const fs::path& data) const {
        const std::string limit = std::to_string(nolt::test::kHangLimit.count());
        return {"--package", packageFolder().string(), "--data", data.string(), "--answer", "yes", "--language",
                kLanguage,   "--max-seconds",          limit};
    }

    // Every file in the background folder is a listed one, whole and readable as served.
    void expectOnlyWholeBackFiles(const fs::path& data, const std::string& when) {
        const fs::path back = under(data, NoltPathUtil::abBackPath());
        if (!fs::exists(back)) {
            return;
        }
        for (const auto& entry : fs::recursive_directory_iterator(back)) {
            const std::string res = fs::relative(entry.path(), back).generic_string();
            if (!entry.is_regular_file() || res.starts_with(".")) {
                continue;
            }
            ASSERT_TRUE(backServed.contains(res)) << when << ": " << res << " is in the background folder";
            EXPECT_EQ(readBack(entry.path(), res, backServed[res].size()), backServed[res]) << when << ": " << res;
        }
    }

    // Every file in the forced folder is a listed one of the chosen language, whole and readable
    // as served; temporary files of an interrupted write are counted, never read.
    int expectOnlyWholeFiles(const fs::path& data, const std::string& when) {
        int temporaries = 0;
        const fs::path forced = under(data, NoltPathUtil::abforcepath());
        if (!fs::exists(forced)) {
            return temporaries;
        }
        for (const auto& entry : fs::recursive_directory_iterator(forced)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            if (entry.path().filename().string().starts_with(".")) {
                ++temporaries;
                continue;
            }
            const std::string res = fs::relative(entry.path(), forced).generic_string();
            EXPECT_TRUE(digests.contains(res)) << when << ": " << res << " is in the forced folder";
            EXPECT_EQ(readBack(entry.path(), res, served[res].size()), served[res]) << when << ": " << res;
        }
        return temporaries;
    }

    nolt::test::LocalHttpServer server;
    std::shared_ptr<nolt::JSONClass> versionConfig;
    std::map<std::string, Bytes> served;
    std::map<std::string, Bytes> backServed;
    // The files of the set this player takes, by MD5: the other language's are never fetched.
    std::map<std::string, std::string> digests;
};

// A run that completes the set ends that player's story; the next run starts a new player, so
// the kills keep landing in unfinished updates.
TEST_F(NoltForceFileListKill, EveryKilledLauncherLeavesVerifiedFilesAndTheLastRunCompletesTheSet) {
    offerForcedSet(&spreadLatency);
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> killAfterMs(100, 2400);
    int player = 0;
    int skippedByResume = 0;
    for (int run = 0; run <= kKills; ++run) {
        const std::string when = "run " + std::to_string(run);
        const fs::path data = dataFolder() / ("player" + std::to_string(player));
        const fs::path record = under(data, NoltPathUtil::ForceFileTmpLoadedPath());
        const auto resumed = storedKeys(record);
        std::map<std::string, int> before;
        for (const auto& [res, md5] : digests) {
            before[res] = server.RequestCount(fileUrl(res));
        }
        const fs::path log = dataFolder() / ("run" + std::to_string(run) + ".log");
        auto args = launcherArgs(data);
        args.insert(args.begin(), NOLT_LAUNCHER_PATH);
        const pid_t launcher = spawnProgram(args, log);
        ASSERT_GT(launcher, 0) << when;
        if (run < kKills) {
            // Every fourth kill comes just after this run saved the resume record.
            if (run % 4 == 3) {
                const auto before = recordTime(record);
                waitUntil([&] { return recordTime(record) != before; }, launcher);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random) / (run % 4 == 3 ? 8 : 1)));
            kill(launcher, SIGKILL);
        }
        const auto status = waitForTheEnd(launcher);
        ASSERT_TRUE(run < kKills || endedWell(status))
            << "the last run reaches the game: " << engine::File::ReadAllText(log);
        const int temporaries = expectOnlyWholeFiles(data, when);
        for (const auto& [key, md5] : storedKeys(record)) {
            ASSERT_TRUE(digests.contains(key)) << when << ": the resume record names " << key;
            EXPECT_EQ(md5, digests[key]) << when << ": " << key;
            EXPECT_TRUE(fs::exists(under(data, NoltPathUtil::abforcepath()) / key))
                << when << ": the resume record names the missing " << key;
        }
        for (const auto& [key, md5] : resumed) {
            ++skippedByResume;
            EXPECT_EQ(server.RequestCount(fileUrl(key)), before[key]) << when << " fetched " << key << " again";
        }
        if (!endedWell(status)) {
            continue;
        }
        const auto listed = storedKeys(under(data, NoltPathUtil::ForceFileListOutPath()), "md5");
        for (const auto& [res, md5] : digests) {
            EXPECT_TRUE(fs::exists(under(data, NoltPathUtil::abforcepath()) / res)) << when << ": " << res;
            EXPECT_EQ(listed.contains(res) ? listed.at(res) : "", md5) << when << ": " << res << " in force.conf";
        }
        EXPECT_FALSE(fs::exists(record)) << when;
        EXPECT_EQ(temporaries, 0) << when << ": the files of writes cut off by a kill are gone with the update";
        ++player;
    }
    EXPECT_GT(skippedByResume, 0) << "some restart found a resume record";
    for (const auto& res : {"de/file40.9", "de/file41.9"}) {
        EXPECT_EQ(server.RequestCount(fileUrl(res)), 0) << res << " is of another language";
    }
}

// Killed anywhere in the forced update, the background download or the language download; a run
// that completes all three ends that player's story, and the last run does.
TEST_F(NoltForceFileListKill, KilledDuringTheGamesDownloadsEveryRunLeavesVerifiedFilesAndTheLastCompletesThem) {
    offerForcedSet(&shortLatency);
    offerBackgroundSet();
    for (const auto& [res, body] : served) {
        if (res.starts_with(std::string(kMoreLanguage) + "/")) {
            digests[res] = NoltPathUtil::GetMd5(body);
        }
    }
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> killAfterMs(300, 9000);
    int player = 0;
    for (int run = 0; run <= kGameKills; ++run) {
        const std::string when = "run " + std::to_string(run);
        const fs::path data = dataFolder() / ("player" + std::to_string(player));
        auto args = launcherArgs(data);
        args.insert(args.begin(), {NOLT_LAUNCHER_WITH_GAME_PATH, kMoreLanguage});
        const fs::path log = dataFolder() / ("game" + std::to_string(run) + ".log");
        const pid_t launcher = spawnProgram(args, log);
        ASSERT_GT(launcher, 0) << when;
        if (run < kGameKills) {
            // A third of the kills at any moment, a third once the background files come, a third
            // once the language's files come.
            if (run % 3 == 1) {
                const int present = filesWith(under(data, NoltPathUtil::abBackPath()), ".9");
                waitUntil([&] { return filesWith(under(data, NoltPathUtil::abBackPath()), ".9") > present; }, launcher);
            } else if (run % 3 == 2) {
                waitUntil([&] { return filesWith(under(data, NoltPathUtil::abforcepath()), "/de/") > 0; }, launcher);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random) / (run % 3 == 0 ? 1 : 5)));
            kill(launcher, SIGKILL);
        }
        const auto status = waitForTheEnd(launcher);
        ASSERT_TRUE(run < kGameKills || endedWell(status))
            << "the last run completes the language: " << engine::File::ReadAllText(log);
        expectOnlyWholeFiles(data, when);
        expectOnlyWholeBackFiles(data, when);
        if (!endedWell(status)) {
            continue;
        }
        for (const auto& [res, body] : backServed) {
            EXPECT_TRUE(fs::exists(under(data, NoltPathUtil::abBackPath()) / res)) << when << ": " << res;
        }
        for (const auto& [res, md5] : digests) {
            EXPECT_TRUE(fs::exists(under(data, NoltPathUtil::abforcepath()) / res)) << when << ": " << res;
        }
        ++player;
    }
}

} // namespace

// The forced update killed at random moments: a child process (this test program, running only
// the child case) updates from the loopback server and is killed with SIGKILL, many times; after
// every run each file in place is whole and verified, and files in the resume record are never
// fetched again. A last run, left alone, ends with the whole set present and listed.

#include "startup/NoltForceFileList.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltWWWLoader.h"
#include "resources/EncryptFileStream.h"
#include "resources/NoltPathUtil.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tools/nolt-pack/ForcedCdnTree.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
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

constexpr int kFiles = 44;
constexpr int kKills = 32;
constexpr int kVersion = 5;
constexpr const char* kChildCase = "NoltForceFileListKill.DISABLED_Child";

class NoltForceFileListKill : public nolt::test::FreshWorld {
protected:
    // Starts the child case on the data folder; its output goes nowhere.
    pid_t spawnChild(const fs::path& data, const std::string& url) const {
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        std::vector<std::string> args = {self, "--gtest_also_run_disabled_tests",
                                         std::string("--gtest_filter=") + kChildCase};
        std::vector<std::string> env = {"NOLT_KILL_DATA=" + data.string(), "NOLT_KILL_URL=" + url};
        for (char** e = environ; *e; ++e) {
            env.emplace_back(*e);
        }
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return failed ? -1 : pid;
    }
};

// A folder of the app's data folder, moved to another data folder.
fs::path under(const fs::path& data, const std::string& appFolder) {
    return data / fs::path(appFolder).lexically_relative(engine::Application::persistentDataPath());
}

// Every listed file in place under the data folder, as the player's next start would read it.
std::map<std::string, Bytes> filesInPlace(const fs::path& data, const std::map<std::string, Bytes>& served) {
    std::map<std::string, Bytes> found;
    for (const auto& [res, body] : served) {
        const fs::path path = under(data, NoltPathUtil::abforcepath()) / res;
        if (!fs::exists(path)) {
            continue;
        }
        if (!res.ends_with(".9")) {
            found[res] = engine::File::ReadAllBytes(path);
            continue;
        }
        nolt::EncryptFileStream plain(path.string(), 0);
        Bytes decoded(body.size() + 1);
        decoded.resize(plain.Read(decoded, 0, decoded.size()));
        found[res] = decoded;
    }
    return found;
}

std::map<std::string, std::string> resumeRecord(const fs::path& data) {
    std::map<std::string, std::string> keys;
    const fs::path path = under(data, NoltPathUtil::ForceFileTmpLoadedPath());
    if (!fs::exists(path)) {
        return keys;
    }
    const auto record = nolt::JSONNode::LoadFromFile(path);
    for (auto& [key, md5] : record->AsObject()->GetEnumerator()) {
        keys[key] = md5->Value();
    }
    return keys;
}

// Until the child has saved a resume record or ended, for at most five seconds.
void waitForResumeRecord(const fs::path& data, pid_t child) {
    const fs::path record = under(data, NoltPathUtil::ForceFileTmpLoadedPath());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const auto ended = [child] {
        siginfo_t info{};
        // Looks without reaping: the caller still waits for the child.
        return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
    };
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline && !ended()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST_F(NoltForceFileListKill, EveryKilledRunLeavesVerifiedFilesAndTheLastCompletesTheSet) {
    nolt::test::LocalHttpServer server;
    const fs::path source = dataFolder() / "source";
    fs::create_directories(source);
    for (int i = 0; i < kFiles; ++i) {
        std::string body(4000 + i * 911, '\0');
        for (std::size_t b = 0; b < body.size(); ++b) {
            body[b] = static_cast<char>((b * 31 + static_cast<std::size_t>(i)) % 251);
        }
        engine::File::WriteAllText(source / ("file" + std::to_string(i) + (i % 3 ? ".9" : ".bbytes")), body);
    }
    const fs::path root = dataFolder() / "cdn";
    std::map<std::string, Bytes> served;
    std::map<std::string, std::string> digests;
    using Answer = nolt::test::LocalHttpServer::Answer;
    for (const auto& file : nolt::pack::ForcedCdnTree::Write(source, root, "ch", "tag", kVersion)) {
        const std::string body = engine::File::ReadAllText(root / "force" / std::to_string(kVersion) / file.res);
        served[file.res] = Bytes(body.begin(), body.end());
        digests[file.res] = file.md5;
        // A little latency per file spreads the update over many kill moments.
        server.Set("/force/5/" + file.res,
                   Answer{200, body, "application/octet-stream", std::chrono::milliseconds(400)});
    }
    server.Set("/config/ch/tag/forceList_5.json",
               {200, engine::File::ReadAllText(root / "config" / "ch" / "tag" / "forceList_5.json")});

    const fs::path data = dataFolder() / "child";
    fs::create_directories(data);
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> killAfterMs(20, 700);
    int skippedByResume = 0;
    for (int run = 0; run <= kKills; ++run) {
        const auto resumed = resumeRecord(data);
        std::map<std::string, int> before;
        for (const auto& [res, body] : served) {
            before[res] = server.RequestCount("/force/5/" + res);
        }
        const pid_t child = spawnChild(data, server.Url(""));
        ASSERT_GT(child, 0) << "run " << run;
        int status = 0;
        if (run < kKills) {
            // Every fourth kill waits for a resume record first, so restarts surely meet one.
            if (run % 4 == 3) {
                waitForResumeRecord(data, child);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random) / (run % 4 == 3 ? 10 : 1)));
            kill(child, SIGKILL);
            ASSERT_EQ(waitpid(child, &status, 0), child);
        } else {
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last run completes";
        }
        for (const auto& [res, bytes] : filesInPlace(data, served)) {
            EXPECT_EQ(bytes, served[res]) << "run " << run << ": " << res << " in place but not whole";
        }
        for (const auto& [key, md5] : resumed) {
            if (digests[key] != md5) {
                continue;
            }
            ++skippedByResume;
            EXPECT_EQ(server.RequestCount("/force/5/" + key), before[key]) << "run " << run << " fetched " << key;
        }
    }
    EXPECT_GT(skippedByResume, 0) << "some restart found a resume record";
    EXPECT_EQ(filesInPlace(data, served).size(), served.size());
    const auto conf = nolt::JSONNode::LoadFromFile(under(data, NoltPathUtil::ForceFileListOutPath()));
    for (const auto& [res, md5] : digests) {
        EXPECT_EQ(conf->Get(res)->Get("md5")->Value(), md5) << res;
    }
    EXPECT_FALSE(fs::exists(under(data, NoltPathUtil::ForceFileTmpLoadedPath())));
}

// Run only as the child of the case above: one start of the forced update on its data folder,
// stepped in real time until it calls back.
TEST_F(NoltForceFileListKill, DISABLED_Child) {
    const char* data = std::getenv("NOLT_KILL_DATA");
    const char* url = std::getenv("NOLT_KILL_URL");
    ASSERT_TRUE(data && url);
    engine::ApplicationSettings settings;
    settings.dataPath = packageFolder().string();
    settings.persistentDataPath = data;
    engine::Application::Configure(std::move(settings));
    engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
    NoltPathUtil::InitPath();
    // Game time runs far faster than real time here, and so would the stall time-out.
    nolt::NoltWWWLoader::TimeOut = 3600;
    bool done = false;
    auto& force = nolt::NoltForceFileList::Singleton();
    force.Reset(kVersion);
    force.SetUrlList({std::string(url) + "/config/ch/tag/forceList_{2}.json"});
    force.SetDownloadUrl({std::string(url) + "/force/{0}/"});
    force.CheckUpdate(0, engine::Action([&done] { done = true; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        Step(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(done);
}

} // namespace

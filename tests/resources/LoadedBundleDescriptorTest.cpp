// test-labels: threads
// Loaded bundles hold no open file descriptor. The descriptor limit of this process is lowered
// far below the number of bundles, and every bundle source loads them all through the resource
// manager and keeps them loaded. Its own executable, so the lowered limit touches nothing else.

#include "engine/assets/TextAsset.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltPathUtil.h"
#include "tests/resources/ResourceWorld.h"
#include "tools/nolt-pack/ContainerBuilder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

namespace {

using nolt::ResPriority;

// Stores the same 1,100 one-text bundles in five forms, requests each bundle synchronously, reads
// its text back and compares the number of open descriptors before and after. SetUp lowers the
// limit and TearDown puts it back, and the test body calls this pair by hand between forms. The
// bundles of one form stay loaded until that form has been measured.
constexpr rlim_t kDescriptorLimit = 256;
// More than the common limit of 1,024 descriptors, and far more than the lowered one.
constexpr int kBundles = 1100;

class LoadedBundleDescriptorTest : public nolt::test::ResourceWorld {
protected:
    void SetUp() override {
        ResourceWorld::SetUp();
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit lowered = saved;
        // Just the soft limit changes, so TearDown can raise it again without special rights. The
        // minimum keeps it within the hard limit, which setrlimit demands: a hard limit of 4,096
        // gives 256, one of 100 gives 100.
        lowered.rlim_cur = std::min(kDescriptorLimit, saved.rlim_max);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    void TearDown() override {
        ::setrlimit(RLIMIT_NOFILE, &saved);
        ResourceWorld::TearDown();
    }

    static std::string nameOf(int i) { return "b" + std::to_string(i); }
    static std::vector<std::uint8_t> bundleOf(const std::string& name) {
        return nolt::pack::BundleBuilder(name + ".9").AddText(name, name).Build();
    }
    void container(bool oneFile, bool encrypt) const {
        nolt::pack::ContainerBuilder builder({"", oneFile, encrypt, false, {}});
        for (int i = 0; i < kBundles; ++i) {
            builder.Add(nameOf(i) + ".9", bundleOf(nameOf(i)));
        }
        (void)builder.Write(packageFolder() / "StreamingAssets");
    }
    static void updateFolder() {
        nolt::NoltPathUtil::InitPath();
        for (int i = 0; i < kBundles; ++i) {
            nolt::EncryptFileWriter::Write(nolt::NoltPathUtil::GetBackABPath(nameOf(i) + ".9"), bundleOf(nameOf(i)));
        }
    }
    static std::size_t openDescriptors() {
        const auto fds = std::filesystem::directory_iterator("/proc/self/fd");
        // The iterator's own descriptor on the folder is counted too, but it is there in both
        // measurements and cancels out.
        return static_cast<std::size_t>(std::distance(begin(fds), end(fds)));
    }

    rlimit saved{};
};

TEST_F(LoadedBundleDescriptorTest, EverySourceKeepsMoreBundlesLoadedThanTheLimit) {
    const std::vector<std::pair<std::string, std::function<void()>>> forms{
        {"build-in files", [this] { container(false, false); }},
        {"build-in files, encrypted", [this] { container(false, true); }},
        {"one build-in file", [this] { container(true, false); }},
        {"one build-in file, encrypted", [this] { container(true, true); }},
        {"update folder", [] { updateFolder(); }},
    };
    for (const auto& [form, write] : forms) {
        // The framework has already run SetUp once and runs TearDown after the last form, so this
        // order keeps the calls paired. Without it the bundles of the previous form would still
        // count in the check for 1,100 loaded ones.
        TearDown();
        SetUp();
        write();
        const std::size_t before = openDescriptors();
        int loaded = 0;
        for (int i = 0; i < kBundles; ++i) {
            const std::string name = nameOf(i);
            manager().Request(name, ResPriority::Sync);
            const auto text = manager().GetLoadedObj<engine::TextAsset>(name);
            // Groups as (text && equal) ? 1 : 0, so a missing or wrong text adds 0 and shows up as
            // a total below 1,100.
            loaded += text && text->text() == name ? 1 : 0;
        }
        EXPECT_EQ(loaded, kBundles) << form;
        EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), static_cast<std::size_t>(kBundles)) << form;
        // The slack of 2 is small on purpose of the count: if just three of the 1,100 bundles kept
        // a descriptor, the check would fail.
        EXPECT_LE(openDescriptors(), before + 2) << form << ": loaded bundles hold no descriptor";
    }
}

} // namespace

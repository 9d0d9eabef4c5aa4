/*
 * Checks how the channel name and id are taken from a small JSON asset in the package. "current"
 * gives the name, and the key of that name holds the id. Init() can be called again and again: it
 * reads the asset until an id is known, and the id stays "-1" up to then.
 */
#include "startup/NoltChannelManager.h"

#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using nolt::NoltChannelManager;

class NoltChannelManagerTest : public nolt::test::StartupWorld {
protected:
    void writeChannel(std::string_view text) {
        engine::File::WriteAllText(packageFolder() / "Resources" / "channel.txt", text);
    }
};

TEST_F(NoltChannelManagerTest, ReadsTheCurrentChannelOnceAnIdIsFound) {
    writeChannel(R"({"current":"official","official":"1001","other":"7"})");
    NoltChannelManager::Init();
    EXPECT_EQ(NoltChannelManager::ChannelName(), "official");
    EXPECT_EQ(NoltChannelManager::Channel(), "1001");
    writeChannel(R"({"current":"other","other":"7"})");
    NoltChannelManager::Init();
    EXPECT_EQ(NoltChannelManager::Channel(), "1001") << "a known id is not read again";
}

TEST_F(NoltChannelManagerTest, AMissingAssetKeepsTheDefaultsAndTheNextCallTriesAgain) {
    NoltChannelManager::Init();
    EXPECT_TRUE(Logged("failed to load the channel configuration"));
    EXPECT_EQ(NoltChannelManager::Channel(), "-1");
    EXPECT_EQ(NoltChannelManager::ChannelName(), "editor");
    writeChannel(R"({"current":"official","official":"1001"})");
    NoltChannelManager::Init();
    EXPECT_EQ(NoltChannelManager::Channel(), "1001");
}

TEST_F(NoltChannelManagerTest, DocumentsWithoutAUsableChannelChangeNothingOrOnlyTheName) {
    // An array in place of an object, a document without "current", and one cut off before its
    // closing brace.
    for (const std::string_view text : {"[1,2]", R"({"official":"1001"})", R"({"current":"official")"}) {
        writeChannel(text);
        NoltChannelManager::Init();
        EXPECT_EQ(NoltChannelManager::Channel(), "-1") << text;
    }
    // The name is taken over although no key "nameless" supplies an id, so the name can change
    // while the id stays unknown.
    writeChannel(R"({"current":"nameless"})");
    NoltChannelManager::Init();
    EXPECT_EQ(NoltChannelManager::ChannelName(), "nameless");
    EXPECT_EQ(NoltChannelManager::Channel(), "-1");
}

} // namespace

// test-labels: threads
#include "startup/NoltLoadedFileRecord.h"

#include "engine/io/File.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using nolt::NoltLoadedFileRecord;

class NoltLoadedFileRecordTest : public nolt::test::FreshWorld {
protected:
    // What the record's file holds for the key, "" when the file or the key is missing.
    [[nodiscard]] std::string stored(const std::string& key) const {
        if (!engine::File::Exists(path)) {
            return {};
        }
        const auto object = nolt::JSONNode::LoadFromFile(path)->AsObject();
        return object && object->ContainsKey(key) ? object->Get(key)->Value() : std::string();
    }

    void SetUp() override {
        FreshWorld::SetUp();
        path = (dataFolder() / "tmpLoaded.conf").string();
        folder = dataFolder().string();
    }

    std::string path;
    std::string folder;
};

TEST_F(NoltLoadedFileRecordTest, SavesAtMostEveryFiveSecondsOfGameTimeAndIsGoneOnceRemoved) {
    NoltLoadedFileRecord record(path, folder);
    record.Add("a.9", "MD5A");
    record.SaveWhenDue();
    record.Stop();
    EXPECT_FALSE(engine::File::Exists(path)) << "not five seconds since the start";

    StepFrames(1, NoltLoadedFileRecord::kSavePeriod + 1);
    record.SaveWhenDue();
    record.Stop();
    EXPECT_EQ(stored("a.9"), "MD5A");

    record.Add("fr/b.9", "MD5B");
    record.SaveWhenDue();
    record.Stop();
    EXPECT_EQ(stored("fr/b.9"), "") << "the last save is too recent";
    StepFrames(1, NoltLoadedFileRecord::kSavePeriod + 1);
    record.SaveWhenDue();
    record.Stop();
    EXPECT_EQ(stored("fr/b.9"), "MD5B");

    NoltLoadedFileRecord resumed(path, folder);
    resumed.Reset(nolt::JSONNode::LoadFromFile(path)->AsObject());
    EXPECT_TRUE(resumed.Holds("fr/b.9", "MD5B"));
    EXPECT_FALSE(resumed.Holds("fr/b.9", "MD5A")) << "written for another digest";
    EXPECT_FALSE(resumed.Holds("c.9", "MD5B"));
    resumed.Remove();
    EXPECT_FALSE(engine::File::Exists(path));
}

} // namespace

/*
 * Puts files into the package's Resources folder and loads them as text assets by a name without
 * extension. A name that matches nothing gives null, while one that could lead out of the folder
 * throws.
 */
#include "engine/assets/Resources.h"
#include "engine/io/File.h"
#include "engine/io/UnsafeNameError.h"
#include "tests/support/FreshWorld.h"

namespace {

using engine::Resources;
using engine::TextAsset;

class ResourcesTest : public nolt::test::FreshWorld {
protected:
    void put(const std::string& relative, std::string_view text) {
        const auto path = packageFolder() / "Resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        engine::File::WriteAllText(path, text);
    }
};

TEST_F(ResourcesTest, LoadsTextAssetsByNameWithoutExtension) {
    put("LocalConfig.txt", "{\"formal\":{}}");
    // The length is given because the data starts with a zero byte; without it the view would end
    // there and be empty.
    put("Code/main.bytes", std::string_view("\0\1", 2));
    put("both.txt", "from txt");
    put("both.json", "from json");
    const auto config = Resources::Load<TextAsset>("LocalConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->name(), "LocalConfig");
    EXPECT_EQ(config->text(), "{\"formal\":{}}");
    ASSERT_NE(Resources::Load<TextAsset>("Code/main"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Code/main")->bytes().size(), 2u);
    // Two files fit this name, and the .txt file wins over the .json file.
    EXPECT_EQ(Resources::Load<TextAsset>("both")->text(), "from txt");
}

TEST_F(ResourcesTest, MissingAssetsAreNullAndEscapingNamesAreRefused) {
    put("secret.txt", "x");
    EXPECT_EQ(Resources::Load<TextAsset>("channel"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("secret.txt"), nullptr) << "names carry no extension";
    // This path leads back to a file that exists, so the refusal is due to the form of the name
    // and not to a missing file.
    EXPECT_THROW((void)Resources::Load<TextAsset>("../Resources/secret"), engine::UnsafeNameError);
    EXPECT_THROW((void)Resources::Load<TextAsset>("/etc/hostname"), engine::UnsafeNameError);
}

} // namespace

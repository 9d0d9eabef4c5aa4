/*
 * Checks the manifest reader by a round trip: JSON manifests written to the data folder are built
 * into bundles or containers, which the engine and the resource manager then load like any others.
 * The assertions read the loaded assets rather than the packed bytes. Broken manifests have to
 * throw a PackError whose message names the problem.
 */
#include "tools/nolt-pack/Manifest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/io/File.h"
#include "engine/render/Material.h"
#include "resources/NoltBibManager.h"
#include "tests/support/FreshWorld.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/PackError.h"

#include <gmock/gmock.h>

namespace {

class ManifestTest : public nolt::test::FreshWorld {
protected:
    // Returns the full path for use as a manifest; a file of the same name is overwritten, which
    // the bad-manifest cases rely on.
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const auto path = dataFolder() / name;
        engine::File::WriteAllText(path, text);
        return path;
    }
};

TEST_F(ManifestTest, BundleManifestsDescribeEveryAssetKind) {
    write("readme.txt", "from a file");
    // Assets refer to each other by name within the bundle: the sprite and the material to
    // "atlas", the material to the shader "Game/Glow". The file readme.txt is named without a
    // folder and lies beside the manifest.
    const auto manifest = write("res.json", R"({"name": "_res_data.9", "assets": [
        {"type": "TextAsset", "name": "readme", "file": "readme.txt"},
        {"type": "TextAsset", "name": "inline", "text": "typed in"},
        {"type": "Texture2D", "name": "atlas", "width": 4, "height": 2},
        {"type": "Sprite", "name": "icon", "texture": "atlas", "rect": [0, 0, 2, 2], "pivot": [0.5, 0.5]},
        {"type": "Shader", "name": "Game/Glow", "passes": ["ActorDepth"]},
        {"type": "Material", "name": "glow", "shader": "Game/Glow", "floats": {"_Power": 1.5},
         "colors": {"_Tint": [1, 0, 0, 1]}, "textures": {"_MainTex": "atlas"}, "keywords": ["_PERFORMANCE_LOW"]},
        {"type": "Prefab", "name": "Hero", "root": {"name": "Hero", "layer": 2,
         "components": [{"type": "Mover", "fields": {"speed": "3"}}], "children": [{"name": "Hand", "active": false}]}},
        {"type": "Font", "name": "Fonts/SIYUANHEITI", "file": "readme.txt"},
        {"type": "AudioClip", "name": "hit", "frequency": 8000, "channels": 1, "samples": 800},
        {"type": "AudioMixerGroup", "name": "AudioMixerGroup", "mixer": "Main", "exposed": {"ShifterPitch": 1}}
    ]})");
    auto bundle = engine::AssetBundle::LoadFromMemory(nolt::pack::Manifest::BuildBundle(manifest));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "_res_data.9");
    // One for each entry of the manifest; the prefab's child node is no asset of its own.
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 10u);
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("readme")->text(), "from a file");
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("inline")->text(), "typed in");
    // The sprite's rect is 2 wide, so a width of 4 can only come from the linked atlas texture.
    EXPECT_EQ(bundle->LoadAsset<engine::Sprite>("icon")->texture()->width(), 4);
    const auto material = bundle->LoadAsset<engine::Material>("glow");
    EXPECT_FLOAT_EQ(material->GetFloat("_Power"), 1.5f);
    // The pass is declared on the shader, so finding it through the material shows that the shader
    // name was resolved.
    EXPECT_EQ(material->shader()->passTags(), std::vector<std::string>{"ActorDepth"});
    const auto& hero = bundle->LoadAsset<engine::Prefab>("Hero")->rootNode();
    EXPECT_EQ(hero.layer, 2);
    EXPECT_EQ(hero.components.at(0).fields.at("speed"), "3");
    // The child is the only node marked inactive, so the flag has to be read for each node and not
    // just for the root.
    EXPECT_FALSE(hero.children.at(0).active);
    EXPECT_TRUE(bundle->LoadAsset<engine::AudioMixerGroup>("AudioMixerGroup"));
}

TEST_F(ManifestTest, ContainerManifestsPackLoadableContainers) {
    write("a.txt", "alpha");
    write("res.json", R"({"name": "_res_data.9", "assets": [{"type": "TextAsset", "name": "x", "text": "y"}]})");
    // A bundle built beforehand, so that the container can take finished bytes as well as build
    // its own.
    engine::File::WriteAllBytes(dataFolder() / "pre.9", nolt::pack::BundleBuilder("pre.9").AddText("p", "q").Build());
    // Each entry takes its content from a different source: another manifest, a list of text
    // files, a finished bundle and a single package file.
    const auto manifest = write("container.json", R"({"encrypt": true, "bundles": [
        {"name": "_res_data.9", "manifest": "res.json"},
        {"name": "cb_pkg_926_.bytes", "texts": ["a.txt"]},
        {"name": "pre.9", "bundle": "pre.9"},
        {"name": "ds_pkg_926_.bytes", "package": "a.txt"}]})");
    const auto config = nolt::pack::Manifest::BuildContainer(manifest, packageFolder() / "StreamingAssets");
    EXPECT_EQ(config.entries.size(), 4u);
    // The manager finds the container in the package folder's StreamingAssets, so the build above
    // has to write there, and the encrypted content has to come back readable.
    auto tables = nolt::NoltBibManager::Singleton().LoadAssetBundle("cb_pkg_926_.bytes");
    ASSERT_TRUE(tables);
    // The text asset is named after its file without the extension: a.txt becomes "a".
    EXPECT_EQ(tables->LoadAsset<engine::TextAsset>("a")->text(), "alpha");
    // Asked for without its ending: "pre" has to find the entry "pre.9".
    EXPECT_TRUE(nolt::NoltBibManager::Singleton().LoadAssetBundle("pre"));
    auto code = nolt::NoltBibManager::Singleton().LoadAssetBundle("ds_pkg_926_.bytes");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->LoadAsset<engine::TextAsset>("ds_pkg_926_.bytes")->text(), "alpha")
        << "a package holds its file as the text asset of its own name";
}

TEST_F(ManifestTest, BadManifestsNameTheProblem) {
    // Each pair holds a manifest and a part of the message expected for it. The last one is cut
    // off in the middle of its assets and is reported as having no name, although its text holds
    // one; that case also expects the manifest's file name in the message.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"[1, 2]", "not a JSON object"},
        {R"({"assets": []})", "\"name\" is missing"},
        {R"({"name": "b.9", "assets": [{"type": "Mesh", "name": "m"}]})", "unknown asset type \"Mesh\""},
        {R"({"name": "b.9", "assets": [{"type": "TextAsset", "name": "t", "file": "none.txt"}]})", "none.txt"},
        {R"({"name": "b.9", "assets": [{"type": "Sprite", "name": "s", "texture": "t", "rect": [1], "pivot": [0, 0]}]})",
         "\"rect\" needs 4 numbers"},
        {R"({"name": "b.9", "assets": [{)", "bad.json: \"name\" is missing"},
    };
    for (const auto& [text, problem] : cases) {
        const auto manifest = write("bad.json", text);
        try {
            (void)nolt::pack::Manifest::BuildBundle(manifest);
            // Reached only when the build did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << text;
        } catch (const nolt::pack::PackError& error) {
            // Only a part is compared, so the rest of the message may change freely.
            EXPECT_THAT(error.what(), testing::HasSubstr(problem)) << text;
        }
    }
}

} // namespace

/*
 * Checks how a text description becomes a package, and how a package becomes widgets. Loader
 * stands between the tests and AddPackage: it serves descriptions and textures from memory, notes
 * the requests and reports a chosen destroy method. AddPackage reads the description and loads the
 * resources it declares, then CreateObject builds a widget tree from a named component.
 * Descriptions with errors are refused while the package is being added, before any widget is
 * created, and leave no package behind.
 */
#include "engine/ui/UIPackage.h"

#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/UIPackageError.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::ui::DestroyMethod;
using engine::ui::UIPackage;

// A load function over named texts and textures that records every call.
struct Loader {
    std::map<std::string, std::string> texts;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> textures;
    // Handed back for every request, to tell the package what to do with the asset when it is
    // removed.
    DestroyMethod method = DestroyMethod::None;
    std::vector<std::string> calls;

    // The returned function captures this, so the Loader has to outlive every call made through
    // it.
    UIPackage::LoadResource Function() {
        return [this](const std::string& name, const std::string& extension, const engine::AssetType&,
                      DestroyMethod& destroyMethod) -> std::shared_ptr<engine::Asset> {
            calls.push_back(name + extension);
            destroyMethod = method;
            // Texts are searched before textures, and an unknown name gives null. Null is fatal
            // for a description, but a declared texture may be absent, as Common_atlas0!a is in
            // the first test.
            if (const auto it = texts.find(name); it != texts.end()) {
                return std::make_shared<engine::TextAsset>(
                    name, std::vector<std::uint8_t>(it->second.begin(), it->second.end()));
            }
            if (const auto it = textures.find(name); it != textures.end()) {
                return it->second;
            }
            return nullptr;
        };
    }
};

// Indented lines are children of the component above them, and lines starting with # are skipped.
// In a raw string the backslashes stay in the text, so the parser itself has to turn \" into a
// quote.
constexpr const char* kCommon = R"(package Common
# atlases of the package
resource Common_atlas0 type=texture
resource Common_atlas0!a type=texture
component Panel width=400 height=300
    button close x=360 title="X"
    text title text="Notice \"1\"" font=Sans fontSize=24 color=#ff8000 ubb=true
component ConfirmWindow width=800 height=450
    object bgpanel src=Panel
    richtext tipLabel y=100 width=800 height=200
    button confirmBtn title=OK visible=false
    progress bar max=50 value=10
    image picture src=Common_atlas0 width=64 height=32
    graph frame width=10 height=20 lineSize=2 lineColor=#000000 fillColor=#ffffffcc
)";

class UIPackageTest : public nolt::test::FreshWorld {};

TEST_F(UIPackageTest, LoadsTheDescriptionAndItsResourcesThroughTheLoadFunction) {
    Loader loader;
    loader.texts["Common_fui"] = kCommon;
    loader.textures["Common_atlas0"] =
        std::make_shared<engine::Texture2D>("Common_atlas0", 64, 32, std::vector<std::uint8_t>{});
    auto& package = UIPackage::AddPackage("UI/Common", loader.Function());
    EXPECT_EQ(package.name(), "Common");
    // The description comes first, then the resources in the order they are declared. The
    // directory in UI/Common is part of neither the package name nor the requested names.
    EXPECT_EQ(loader.calls, (std::vector<std::string>{"Common_fui.bytes", "Common_atlas0.png", "Common_atlas0!a.png"}));
    // Comparing addresses shows that the second call returns the existing package; the unchanged
    // call count below shows that nothing is loaded again.
    EXPECT_EQ(&UIPackage::AddPackage("UI/Common", loader.Function()), &package) << "a path is added once";
    EXPECT_EQ(loader.calls.size(), 3u);

    auto window = UIPackage::CreateObject("Common", "ConfirmWindow");
    ASSERT_TRUE(window);
    auto* component = window->asCom();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(window->width(), 800);
    auto close = component->GetChildByPath<engine::ui::GButton>("bgpanel.close");
    ASSERT_TRUE(close) << "an object line instantiates the other component under its own name";
    EXPECT_EQ(close->title, "X");
    EXPECT_EQ(close->x(), 360);
    auto title = component->GetChildByPath<engine::ui::GTextField>("bgpanel.title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Notice \"1\"");
    EXPECT_EQ(title->font(), "Sans");
    EXPECT_EQ(title->fontSize, 24);
    EXPECT_TRUE(title->UBBEnabled);
    // Colours are read as two hex digits per channel: 80 is 128, hence 128 / 255, and a missing
    // alpha counts as 1.
    EXPECT_EQ(title->color, (engine::Color{1, 128.0f / 255, 0, 1}));
    EXPECT_TRUE(component->GetChild<engine::ui::GTextField>("tipLabel")->UBBEnabled) << "richtext reads markup";
    EXPECT_FALSE(component->GetChild("confirmBtn")->visible());
    auto bar = component->GetChild<engine::ui::GProgressBar>("bar");
    EXPECT_EQ(bar->max, 50);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(component->GetChild<engine::ui::GImage>("picture")->texture, loader.textures["Common_atlas0"]);
    auto frame = component->GetChild<engine::ui::GGraph>("frame");
    EXPECT_EQ(frame->shape(), engine::ui::GGraph::Shape::Rect);
    EXPECT_EQ(frame->lineSize(), 2);
    // The fourth pair of #ffffffcc is the alpha: cc is 204.
    EXPECT_EQ(frame->fillColor(), (engine::Color{1, 1, 1, 204.0f / 255}));
    EXPECT_NE(UIPackage::CreateObject("Common", "ConfirmWindow"), window) << "each call builds a new tree";
    EXPECT_FALSE(UIPackage::CreateObject("Common", "Missing"));
    EXPECT_TRUE(UIPackage::CreateObjectFromURL("ui://Common/Panel"));
    EXPECT_FALSE(UIPackage::CreateObjectFromURL("Common/Panel"));
}

TEST_F(UIPackageTest, RemovingAPackageReleasesOnlyWhatTheToolkitOwns) {
    for (const auto method : {DestroyMethod::None, DestroyMethod::Unload}) {
        Loader loader;
        loader.method = method;
        loader.texts["Common_fui"] = kCommon;
        // Holding the texture here lets the test ask about it after the package is gone.
        auto atlas = std::make_shared<engine::Texture2D>("Common_atlas0", 1, 1, std::vector<std::uint8_t>{});
        loader.textures["Common_atlas0"] = atlas;
        (void)UIPackage::AddPackage("Common", loader.Function());
        EXPECT_TRUE(UIPackage::RemovePackage("Common"));
        EXPECT_EQ(UIPackage::GetByName("Common"), nullptr);
        EXPECT_FALSE(UIPackage::RemovePackage("Common"));
        // With None the texture remains usable by its owner; with Unload removing the package
        // unloads it, even though the test still holds a pointer.
        EXPECT_EQ(atlas->IsUnloaded(), method != DestroyMethod::None);
    }
}

TEST_F(UIPackageTest, LinesOfTabsAndBlanksAreEmptyLines) {
    Loader loader;
    // Blank lines come before the header, between the header and the component, and inside the
    // component. The first must not count as a missing header, and the one after component A must
    // not end it, or t would have no parent.
    loader.texts["P_fui"] = "\t\npackage P\n \t \ncomponent A\n\t\n    text t\n\t \r\n";
    const auto& package = UIPackage::AddPackage("P", loader.Function());
    EXPECT_EQ(package.componentNames(), std::vector<std::string>{"A"});
    const auto a = UIPackage::CreateObject("P", "A");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->asCom()->GetChild("t"), nullptr);
}

TEST_F(UIPackageTest, ComponentsThatMultiplyAreRefused) {
    // Fifteen levels of four objects each: a few hundred bytes that would build 4^14 widgets.
    std::string description = "package P\n";
    for (int level = 0; level < 15; ++level) {
        description += "component C" + std::to_string(level) + "\n";
        // Each component holds four copies of the next, and C14 holds none, which ends the chain.
        // Fifteen levels stay below the nesting limit of 32, so it is the widget count that must
        // stop this package.
        for (int k = 0; k < 4 && level < 14; ++k) {
            description += "    object o" + std::to_string(k) + " src=C" + std::to_string(level + 1) + "\n";
        }
    }
    Loader loader;
    loader.texts["P_fui"] = description;
    try {
        (void)UIPackage::AddPackage("P", loader.Function());
        // Reached only if AddPackage returns normally; a refusal jumps to the handler.
        ADD_FAILURE() << "the multiplying package was accepted";
    } catch (const engine::ui::UIPackageError& error) {
        EXPECT_NE(std::string(error.what()).find("more than 10000 widgets"), std::string::npos) << error.what();
    }
    EXPECT_EQ(UIPackage::GetByName("P"), nullptr);
}

TEST_F(UIPackageTest, BadDescriptionsAreRefusedWithTheirLine) {
    // Lines are counted from 1, and each message need only occur somewhere in the error text.
    // Values such as 1e20 and nan do parse as numbers, so they are refused for their range, unlike
    // left. Components A and B that contain each other are caught by the depth limit, so that
    // message is matched without a line.
    const struct {
        const char* description;
        const char* message;
    } cases[] = {
        {"component A\n", "line 1: the description must begin"},
        {"package P\n    text t\n", "line 2: indented line outside a component"},
        {"package P\ncomponent A\n    slider s\n", "line 3: unknown widget kind slider"},
        {"package P\ncomponent A\n    text t colour=#fff\n", "line 3: text has no attribute colour"},
        {"package P\ncomponent A\n    text t\n        text u\n", "line 4: text t cannot hold children"},
        {"package P\ncomponent A\n    text t text=\"open\n", "line 3: unclosed quote"},
        {"package P\ncomponent A\ncomponent A\n", "line 3: component A is defined twice"},
        {"package P\nresource r type=sound\n", "line 2: unknown resource type sound"},
        {"package P\ncomponent C\n    text t x=left\n", "line 3: x is no number: left"},
        {"package P\ncomponent C\n    text t color=red\n", "line 3: color is no colour: red"},
        {"package P\ncomponent C\n    text t fontSize=1e20\n", "line 3: fontSize is out of range: 1e20"},
        {"package P\ncomponent C\n    graph g lineSize=nan lineColor=#000000\n",
         "line 3: lineSize is out of range: nan"},
        {"package P\ncomponent C sortingOrder=-3e9\n", "line 2: sortingOrder is out of range: -3e9"},
        {"package P\ncomponent A\n    object b src=B\ncomponent B\n    object a src=A\n", "nest deeper than 32"},
        {"package P\ncomponent A\n    object b src=Z\n", "line 3: no component Z"},
    };
    for (const auto& c : cases) {
        Loader loader;
        loader.texts["P_fui"] = c.description;
        try {
            (void)UIPackage::AddPackage("P", loader.Function());
            ADD_FAILURE() << c.description << " was accepted";
        } catch (const engine::ui::UIPackageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // A refused package must leave its name free, as the next case adds P again.
        EXPECT_EQ(UIPackage::GetByName("P"), nullptr) << "nothing is added";
    }
    // This loader has no texts, so even the request for the description gets null.
    Loader none;
    EXPECT_THROW((void)UIPackage::AddPackage("Missing", none.Function()), engine::ui::UIPackageError);
}

} // namespace

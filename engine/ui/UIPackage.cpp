/*
 * Loads UI packages and builds widget trees from their descriptions. AddPackage loads the
 * description, parses it into component nodes, builds each component once as a trial, and only
 * then loads the listed resources. CreateObject later walks the same nodes through build, which
 * calls itself for children and for objects that refer to other components. Packages live in a
 * shared list, and removing one releases its resources through the destructor.
 */
#include "engine/ui/UIPackage.h"

#include "engine/app/Debug.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ResetSingleton.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GList.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/UIPackageError.h"
#include "engine/ui/UIPackageReader.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace engine::ui {

namespace {
using Node = UIPackage::Node;

// Objects may nest other components; a cycle stops here instead of recursing without end.
constexpr int kMaxDepth = 32;
// Components that each hold a few objects of the next multiply: the tree one component builds
// is bounded as a whole, not only in depth.
constexpr std::size_t kMaxWidgets = 10000;

// A missing attribute gives the fallback, but one that is present must be a number.
float toFloat(const Node& node, std::string_view key, float fallback) {
    const auto it = node.attributes.find(key);
    if (it == node.attributes.end()) {
        return fallback;
    }
    float value = 0;
    const auto& text = it->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must reach the end of the text, so "12px" is refused instead of being read as 12.
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw UIPackageError("line " + std::to_string(node.line) + ": " + std::string(key) + " is no number: " + text);
    }
    return value;
}

std::string toText(const Node& node, std::string_view key) {
    const auto it = node.attributes.find(key);
    return it == node.attributes.end() ? std::string() : it->second;
}

// Sizes and orders are whole numbers; one past the range of int has no value to convert to.
int toInt(const Node& node, std::string_view key, int fallback) {
    const float value = toFloat(node, key, static_cast<float>(fallback));
    // The largest int rounds up to 2147483648 as a float, so the upper bound is exclusive. The
    // negated test also refuses NaN, for which both comparisons are false.
    if (!(value >= static_cast<float>(std::numeric_limits<int>::min()) &&
          value < static_cast<float>(std::numeric_limits<int>::max()))) {
        throw UIPackageError("line " + std::to_string(node.line) + ": " + std::string(key) +
                             " is out of range: " + toText(node, key));
    }
    return static_cast<int>(value);
}

// Gives -1 for anything that is no hex digit; toColor relies on this to check the text before it
// computes channels.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Accepts "#" with six digits, or eight where the last two are alpha. "#ff8000" gives red 1, green
// 128/255 (about 0.5), blue 0 and alpha 1. A missing or empty attribute takes the fallback.
Color toColor(const Node& node, std::string_view key, Color fallback) {
    const std::string text = toText(node, key);
    if (text.empty()) {
        return fallback;
    }
    const bool wellFormed = text[0] == '#' && (text.size() == 7 || text.size() == 9) &&
                            std::all_of(text.begin() + 1, text.end(), [](char c) { return hexDigit(c) >= 0; });
    if (!wellFormed) {
        throw UIPackageError("line " + std::to_string(node.line) + ": " + std::string(key) + " is no colour: " + text);
    }
    auto channel = [&](std::size_t at) {
        return static_cast<float>(hexDigit(text[at]) * 16 + hexDigit(text[at + 1])) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

void applyCommon(GObject& object, const Node& node) {
    object.name = node.name;
    object.SetXY(toFloat(node, "x", 0), toFloat(node, "y", 0));
    // Width and height fall back to the object's present size, so an object node without them
    // keeps the size its component was built with.
    object.SetSize(toFloat(node, "width", object.width()), toFloat(node, "height", object.height()));
    object.SetAlpha(toFloat(node, "alpha", 1));
    object.SetVisible(toText(node, "visible") != "false");
    object.SetSortingOrder(toInt(node, "sortingOrder", 0));
}

std::shared_ptr<GTextField> makeText(const Node& node) {
    auto field = node.kind == "richtext" ? std::make_shared<GRichTextField>() : std::make_shared<GTextField>();
    field->SetText(toText(node, "text"));
    field->SetFont(toText(node, "font"));
    field->fontSize = toInt(node, "fontSize", field->fontSize);
    field->color = toColor(node, "color", field->color);
    // A rich text field switches markup on in its constructor; reading "ubb" for it too would
    // switch it off whenever the attribute is absent.
    if (node.kind == "text") {
        field->UBBEnabled = toText(node, "ubb") == "true";
    }
    return field;
}

std::shared_ptr<GProgressBar> makeProgress(const Node& node) {
    auto bar = std::make_shared<GProgressBar>();
    bar->min = toFloat(node, "min", 0);
    bar->max = toFloat(node, "max", 100);
    // The value is stored as written, even outside min and max; percent does the clamping.
    bar->SetValue(toFloat(node, "value", 0));
    return bar;
}

std::shared_ptr<GGraph> makeGraph(const Node& node) {
    auto graph = std::make_shared<GGraph>();
    // With neither colour given nothing is drawn. With just one, the other takes its default: a
    // black line or a white fill.
    if (node.attributes.contains("lineColor") || node.attributes.contains("fillColor")) {
        graph->DrawRect(toFloat(node, "width", 0), toFloat(node, "height", 0), toInt(node, "lineSize", 1),
                        toColor(node, "lineColor", {0, 0, 0, 1}), toColor(node, "fillColor", {1, 1, 1, 1}));
    }
    return graph;
}

struct Packages {
    std::vector<std::unique_ptr<UIPackage>> added;
};
} // namespace

std::vector<std::unique_ptr<UIPackage>>& UIPackage::packages() {
    return ResetState<Packages>().added;
}

// Adding a path that is already in the list returns the existing package and does not call
// loadFunc. A failure throws UIPackageError if the description is missing or has bad values.
UIPackage& UIPackage::AddPackage(const std::string& assetPath, const LoadResource& loadFunc) {
    for (const auto& package : packages()) {
        if (package->path == assetPath) {
            return *package;
        }
    }
    const auto slash = assetPath.find_last_of('/');
    // "ui/Main" gives "Main_fui"; a path without a slash is used whole.
    const std::string descriptionName = assetPath.substr(slash == std::string::npos ? 0 : slash + 1) + "_fui";
    auto package = std::unique_ptr<UIPackage>(new UIPackage());
    package->path = assetPath;
    package->descriptionName = descriptionName;
    DestroyMethod destroyMethod = DestroyMethod::Destroy;
    auto description =
        loadFunc ? loadFunc(descriptionName, ".bytes", AssetType::Of<TextAsset>(), destroyMethod) : nullptr;
    // The cast gives null both for a missing asset and for one of another type, so one check
    // covers both. The description then becomes the first resource and is released with the rest.
    auto* text = dynamic_cast<TextAsset*>(description.get());
    if (!text) {
        throw UIPackageError("cannot load UI package " + assetPath + ": no description " + descriptionName);
    }
    package->resources.push_back({descriptionName, description, destroyMethod});
    package->read(text->text());
    package->loadResources(loadFunc);
    // The package joins the list last. If reading or loading throws, the list is unchanged and the
    // package's destructor releases what was already loaded.
    packages().push_back(std::move(package));
    return *packages().back();
}

bool UIPackage::RemovePackage(std::string_view nameOrPath) {
    auto& list = packages();
    // Either the package's own name or its asset path matches; the earliest added package wins.
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& package) {
        return package->packageName == nameOrPath || package->path == nameOrPath;
    });
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

void UIPackage::RemoveAllPackages() {
    packages().clear();
}

// The pointer is valid until the package is removed. When two paths carry the same package name,
// the one added first is found.
UIPackage* UIPackage::GetByName(std::string_view name) {
    for (const auto& package : packages()) {
        if (package->packageName == name) {
            return package.get();
        }
    }
    return nullptr;
}

// An unknown package or component gives null, while a fault found during the build throws.
std::shared_ptr<GObject> UIPackage::CreateObject(std::string_view packageName, std::string_view resName) {
    const auto* package = GetByName(packageName);
    if (!package) {
        return nullptr;
    }
    const auto it = package->components.find(resName);
    std::size_t widgets = 0;
    return it == package->components.end() ? nullptr : package->build(it->second, 0, widgets);
}

std::shared_ptr<GObject> UIPackage::CreateObjectFromURL(std::string_view url) {
    constexpr std::string_view scheme = "ui://";
    if (!url.starts_with(scheme)) {
        return nullptr;
    }
    url.remove_prefix(scheme.size());
    const auto slash = url.find('/');
    if (slash == std::string_view::npos) {
        return nullptr;
    }
    return CreateObject(url.substr(0, slash), url.substr(slash + 1));
}

// Null means either that the name is not listed or that its asset did not load.
std::shared_ptr<Asset> UIPackage::GetResource(std::string_view resName) const {
    for (const auto& resource : resources) {
        if (resource.name == resName) {
            return resource.asset;
        }
    }
    return nullptr;
}

std::vector<std::string> UIPackage::componentNames() const {
    std::vector<std::string> names;
    for (const auto& [name, node] : components) {
        names.push_back(name);
    }
    return names;
}

UIPackage::~UIPackage() {
    releaseResources();
}

void UIPackage::read(std::string_view description) {
    auto contents = UIPackageReader::Read(description, descriptionName);
    packageName = std::move(contents.packageName);
    listedResources = std::move(contents.resources);
    components = std::move(contents.components);
    // Bad values and cycles of objects show now, not when a window is first opened.
    try {
        // The components must be stored before this loop, because object nodes look each other up
        // there. Resources are not loaded yet, so images get no texture in these trial trees,
        // which are dropped at once.
        for (const auto& [componentName, node] : components) {
            // Each component has its own widget budget, as it has in CreateObject.
            std::size_t widgets = 0;
            (void)build(node, 0, widgets);
        }
    } catch (const UIPackageError& error) {
        // Thrown again with the description's name in front, since the inner message may give only
        // a line number.
        throw UIPackageError(descriptionName + ": " + error.what());
    }
}

void UIPackage::loadResources(const LoadResource& loadFunc) {
    for (const auto& [resName, type] : listedResources) {
        DestroyMethod destroyMethod = DestroyMethod::Destroy;
        const auto extension = type == AssetType::Of<TextAsset>() ? ".bytes" : ".png";
        auto asset = loadFunc(resName, extension, type, destroyMethod);
        // An atlas without its alpha part ("!a") is normal; any other missing resource draws empty.
        if (!asset && resName.find("!a") == std::string::npos) {
            Debug::LogWarning("UI package " + packageName + ": resource " + resName + " did not load");
        }
        // A resource that did not load is listed as well, with a null asset. The stored
        // destroyMethod decides in releaseResources whether the asset is marked unloaded.
        resources.push_back({resName, std::move(asset), destroyMethod});
    }
}

// Builds one node and everything below it. The widgets counter is shared by the whole recursion,
// while depth counts the levels above this node.
std::shared_ptr<GObject> UIPackage::build(const Node& node, int depth, std::size_t& widgets) const {
    // A nested component takes two levels, one for the object node and one for the component it
    // names, so at most sixteen nestings fit into 32.
    if (depth > kMaxDepth) {
        throw UIPackageError("UI package " + packageName + ": components nest deeper than " +
                             std::to_string(kMaxDepth) + " at " + node.name);
    }
    // Depth alone is no bound: components that each hold three objects of the next reach 3^10 =
    // 59049 widgets after ten nestings. An object node and its component count separately, though
    // they yield one widget.
    if (++widgets > kMaxWidgets) {
        throw UIPackageError("UI package " + packageName + ": a component builds more than " +
                             std::to_string(kMaxWidgets) + " widgets at " + node.name);
    }
    std::shared_ptr<GObject> object;
    if (node.kind == "object") {
        const auto it = components.find(toText(node, "src"));
        if (it == components.end()) {
            throw UIPackageError("UI package " + packageName + " line " + std::to_string(node.line) +
                                 ": no component " + toText(node, "src"));
        }
        object = build(it->second, depth + 1, widgets);
    } else if (node.kind == "component") {
        object = std::make_shared<GComponent>();
    } else if (node.kind == "button") {
        auto button = std::make_shared<GButton>();
        button->title = toText(node, "title");
        object = button;
    } else if (node.kind == "text" || node.kind == "richtext") {
        object = makeText(node);
    } else if (node.kind == "progress") {
        object = makeProgress(node);
    } else if (node.kind == "list") {
        auto list = std::make_shared<GList>();
        list->defaultItem = toText(node, "defaultItem");
        object = list;
    } else if (node.kind == "image") {
        auto image = std::make_shared<GImage>();
        image->texture = std::dynamic_pointer_cast<Texture2D>(GetResource(toText(node, "src")));
        image->color = toColor(node, "color", image->color);
        object = image;
    } else {
        // Any kind not matched above ends up as a graph.
        object = makeGraph(node);
    }
    // For an object node this is the second pass: the component's own attributes were applied in
    // the inner build, and the object's name, position and other settings now replace them.
    applyCommon(*object, node);
    // Children of a node whose widget is no component are ignored. An object node's children are
    // added after those its component already has.
    if (auto* component = object->asCom()) {
        for (const auto& child : node.children) {
            component->AddChild(build(child, depth + 1, widgets));
        }
    }
    return object;
}

void UIPackage::releaseResources() {
    for (auto& resource : resources) {
        // Assets with DestroyMethod::None are left as they are, and null entries are skipped.
        // Images may still share a texture, so clearing the list gives up just the package's own
        // references.
        if (resource.asset && resource.destroyMethod != DestroyMethod::None) {
            resource.asset->MarkUnloaded();
        }
    }
    resources.clear();
}

} // namespace engine::ui

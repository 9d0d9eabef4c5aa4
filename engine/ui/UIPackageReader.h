#pragma once
// Reads the text description of a UI package into its package name, the resources it lists and
// its component templates as trees of nodes. One widget or resource per line, children indented
// below their component; "#" starts a comment line:
//     package Loading
//     resource Loading_atlas0 type=texture
//     component LoadingWindow width=1280 height=720
//         text tipTxt y=660 width=1280 height=30 fontSize=22
//         progress loadingProgress max=100
// A template is a component or a button (a component that takes clicks), each with children.
// Kinds: component (with children), text, richtext, button (with children), progress, list,
// image, graph, object (an instance of another component, src=Name). Attributes: x, y, width,
// height, alpha, visible, sortingOrder; text, font, fontSize, color (#rrggbb or #rrggbbaa),
// ubb (text: true reads markup);
// title (button); min, max, value (progress); defaultItem (list); src (image: a resource;
// object: a component); lineSize, lineColor, fillColor (graph, a rectangle). Values with spaces
// are quoted ("...", with \" and \\). The reader checks the structure, kinds and attribute
// names; values are read when the widgets are built. Errors throw UIPackageError naming the
// source and line. Any thread.

#include "engine/assets/AssetType.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {

class UIPackageReader {
public:
    struct Node {
        std::string kind;
        std::string name;
        std::map<std::string, std::string, std::less<>> attributes;
        std::vector<Node> children;
        int line = 0;
    };

    struct Description {
        std::string packageName;
        // Resources in listed order, with the asset type each loads as.
        std::vector<std::pair<std::string, AssetType>> resources;
        std::map<std::string, Node, std::less<>> components;
    };

    // source names the description in error messages.
    [[nodiscard]] static Description Read(std::string_view text, const std::string& source);

private:
    struct Line {
        int number = 0;
        std::size_t indent = 0;
        std::vector<std::string> words;
    };

    UIPackageReader(std::string_view text, std::string source) : text(text), source(std::move(source)) {}
    [[nodiscard]] std::vector<Line> lines() const;
    [[nodiscard]] std::vector<std::string> words(std::string_view line, int number) const;
    [[nodiscard]] Node nodeOf(const Line& line) const;
    [[nodiscard]] std::pair<std::string, AssetType> resourceOf(const Node& node) const;
    // Every attribute belongs to the node's kind.
    void checkAttributes(const Node& node) const;
    [[noreturn]] void fail(int line, const std::string& message) const;

    std::string_view text;
    std::string source;
};

} // namespace engine::ui

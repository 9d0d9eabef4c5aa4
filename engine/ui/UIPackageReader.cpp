/*
 * Parses a package description in three passes that Read drives: lines() cuts the text into
 * numbered, indented lines, words() splits each into words with quotes resolved, and nodeOf()
 * turns the words into a kind, a name and attributes. Read then hangs each node under its parent
 * by means of a stack of open nodes. The first error leaves through fail() as an exception, so a
 * caller never receives a half-read description. The result owns its strings, while the reader
 * itself only views the text during the call.
 */
#include "engine/ui/UIPackageReader.h"

#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIPackageError.h"

#include <algorithm>
#include <set>

namespace engine::ui {

namespace {
// Kinds accepted below a component. Each one also needs an entry in kKindAttributes, because
// checkAttributes looks the kind up with at(), which throws std::out_of_range rather than
// UIPackageError when it is missing.
const std::set<std::string, std::less<>> kWidgetKinds{"component", "text",  "richtext", "button", "progress",
                                                      "list",      "image", "graph",    "object"};
const std::set<std::string, std::less<>> kCommonAttributes{"x",     "y",       "width",       "height",
                                                           "alpha", "visible", "sortingOrder"};
const std::map<std::string, std::set<std::string, std::less<>>, std::less<>> kKindAttributes{
    {"component", {}},
    {"text", {"text", "font", "fontSize", "color", "ubb"}},
    {"richtext", {"text", "font", "fontSize", "color"}},
    {"button", {"title"}},
    {"progress", {"min", "max", "value"}},
    {"list", {"defaultItem"}},
    {"image", {"src", "color"}},
    {"graph", {"lineSize", "lineColor", "fillColor"}},
    {"object", {"src"}},
};
} // namespace

UIPackageReader::Description UIPackageReader::Read(std::string_view text, const std::string& source) {
    const UIPackageReader reader(text, source);
    const auto lines = reader.lines();
    Description read;
    // lines() drops blank and comment lines, so lines[0] is the first line with content, and every
    // line has at least one word.
    if (lines.empty() || lines[0].words.size() != 2 || lines[0].words[0] != "package" || lines[0].indent != 0) {
        reader.fail(lines.empty() ? 1 : lines[0].number, "the description must begin with \"package NAME\"");
    }
    read.packageName = lines[0].words[1];

    // Open components by indentation: the innermost one that is less indented takes the line.
    std::vector<std::pair<std::size_t, Node*>> open;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto& line = lines[i];
        const auto& kind = line.words[0];
        Node node = reader.nodeOf(line);
        // A line closes everything indented as far as itself or further. With nodes open at
        // indents 0 and 4, a line at 4 closes the second and becomes its sibling; a line at 2 does
        // the same, so levels need no fixed width.
        while (!open.empty() && open.back().first >= line.indent) {
            open.pop_back();
        }
        if (open.empty()) {
            // Open components start at indent 0, so an indented line finds the stack empty only
            // when no component has begun or a resource line has just closed them all.
            if (line.indent != 0) {
                reader.fail(line.number, "indented line outside a component");
            }
            if (kind == "resource") {
                read.resources.push_back(reader.resourceOf(node));
                // A resource never goes on the stack, so it can't take children. It also skips
                // checkAttributes, whose table has no entry for this kind.
                continue;
            }
            if (kind != "component" && kind != "button") {
                reader.fail(line.number, "expected resource, component or button, not " + kind);
            }
            if (read.components.contains(node.name)) {
                reader.fail(line.number, "component " + node.name + " is defined twice");
            }
        } else if (!kWidgetKinds.contains(kind)) {
            reader.fail(line.number, "unknown widget kind " + kind);
        }
        reader.checkAttributes(node);
        Node* placed = nullptr;
        if (open.empty()) {
            // Map entries stay where they are as more are added, so this pointer remains good
            // while the component is open.
            placed = &read.components.emplace(node.name, std::move(node)).first->second;
        } else {
            auto& parent = *open.back().second;
            if (parent.kind != "component" && parent.kind != "button") {
                reader.fail(line.number, parent.kind + " " + parent.name + " cannot hold children");
            }
            // Growing children may move earlier siblings, but pointers to those were popped above.
            // What is left on the stack are ancestors, which this vector does not contain.
            placed = &parent.children.emplace_back(std::move(node));
        }
        open.emplace_back(line.indent, placed);
    }
    return read;
}

std::vector<UIPackageReader::Line> UIPackageReader::lines() const {
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further line break find() gives npos, and min() turns that into the end of the
        // text; start then passes the size and the loop ends.
        const auto end = std::min(text.find('\n', start), text.size());
        // Blank and comment lines are counted too, so the numbers in error messages match the
        // source text.
        ++number;
        auto raw = text.substr(start, end - start);
        if (raw.ends_with('\r')) {
            raw.remove_suffix(1);
        }
        const auto indent = raw.find_first_not_of(' ');
        // "#" starts a comment only as the first character after the spaces; later on it is
        // ordinary text, as in color=#ff0000.
        if (indent != std::string_view::npos && raw[indent] != '#') {
            // A line of blanks and tabs has no words: it is as empty as a line without them.
            auto lineWords = words(raw.substr(indent), number);
            if (!lineWords.empty()) {
                lines.push_back({number, indent, std::move(lineWords)});
            }
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> UIPackageReader::words(std::string_view line, int number) const {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            // Quotes may open in the middle of a word and are dropped from it: text="Hello world"
            // becomes the single word text=Hello world, and title="" becomes title= with an empty
            // value.
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash inside quotes takes the next character literally, whatever it is, so
                // \" does not close the quote.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else {
                    word += c;
                }
            }
            if (!closed) {
                fail(number, "unclosed quote");
            }
        }
        result.push_back(std::move(word));
    }
    return result;
}

std::pair<std::string, AssetType> UIPackageReader::resourceOf(const Node& node) const {
    const auto found = node.attributes.find("type");
    const std::string type = found == node.attributes.end() ? std::string() : found->second;
    // A resource without a type loads as a texture.
    if (type != "" && type != "texture" && type != "text") {
        fail(node.line, "unknown resource type " + type);
    }
    return {node.name, type == "text" ? AssetType::Of<TextAsset>() : AssetType::Of<Texture2D>()};
}

void UIPackageReader::checkAttributes(const Node& node) const {
    for (const auto& [key, value] : node.attributes) {
        if (!kCommonAttributes.contains(key) && !kKindAttributes.at(node.kind).contains(key)) {
            fail(node.line, node.kind + " has no attribute " + key);
        }
    }
}

UIPackageReader::Node UIPackageReader::nodeOf(const Line& line) const {
    const auto& kind = line.words[0];
    if (line.words.size() < 2) {
        fail(line.number, kind + " needs a name");
    }
    Node node{kind, line.words[1], {}, {}, line.number};
    for (std::size_t w = 2; w < line.words.size(); ++w) {
        const auto& word = line.words[w];
        // The first "=" divides key from value, so a value may hold more of them: a=b=c gives key
        // a and value b=c. When a key is repeated, the last value wins.
        const auto eq = word.find('=');
        if (eq == std::string::npos || eq == 0) {
            fail(line.number, "expected key=value, not " + word);
        }
        node.attributes[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return node;
}

void UIPackageReader::fail(int line, const std::string& message) const {
    throw UIPackageError(source + " line " + std::to_string(line) + ": " + message);
}

} // namespace engine::ui

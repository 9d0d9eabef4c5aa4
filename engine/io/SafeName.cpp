/*
 * Finds the first rule a name breaks and returns it as a phrase. The segment check builds on the
 * relative path check, and the two throwing forms turn the phrase into an UnsafeNameError that
 * quotes the name in printable form.
 */
#include "engine/io/SafeName.h"

#include "engine/io/UnsafeNameError.h"

#include <cstdio>

namespace engine {

namespace {

std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; as unsigned they pass through, so UTF-8 names stay readable.
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped too, so the end of the name is unambiguous; a newline
        // shows as \x0A.
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

[[noreturn]] void refuse(std::string_view name, const std::string& problem) {
    throw UnsafeNameError("unsafe name " + quoted(name) + ": " + problem);
}
} // namespace

std::optional<std::string> SafeName::ProblemOfRelativePath(std::string_view name) {
    if (name.empty()) {
        return "it is empty";
    }
    if (name.find('\0') != std::string_view::npos) {
        return "it contains a NUL byte";
    }
    if (name.find('\\') != std::string_view::npos) {
        return "it contains a backslash";
    }
    if (name.find(':') != std::string_view::npos) {
        return "it contains a colon";
    }
    // front() needs the empty test above. The loop would also refuse a leading slash, but as an
    // empty segment.
    if (name.front() == '/') {
        return "it is an absolute path";
    }
    // Takes one segment per turn. "a/b" passes; "a//b" and "a/" both reach an empty segment, the
    // latter because nothing is left after its slash.
    for (std::string_view rest = name;;) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty()) {
            return "it has an empty segment";
        }
        if (segment == "..") {
            return "it has a \"..\" segment";
        }
        // "." would name the folder the name is joined to, which clears and deletes would then hit.
        if (segment == ".") {
            return "it has a \".\" segment";
        }
        if (slash == std::string_view::npos) {
            return std::nullopt;
        }
        rest.remove_prefix(slash + 1);
    }
}

std::optional<std::string> SafeName::ProblemOfSegment(std::string_view name) {
    if (auto problem = ProblemOfRelativePath(name)) {
        return problem;
    }
    if (name.find('/') != std::string_view::npos) {
        return "it must be a single name without \"/\"";
    }
    return std::nullopt;
}

std::string_view SafeName::CheckRelativePath(std::string_view name) {
    if (const auto problem = ProblemOfRelativePath(name)) {
        refuse(name, *problem);
    }
    // The result views the caller's characters, so it lives no longer than they do.
    return name;
}

std::string_view SafeName::CheckSegment(std::string_view name) {
    if (const auto problem = ProblemOfSegment(name)) {
        refuse(name, *problem);
    }
    return name;
}

} // namespace engine

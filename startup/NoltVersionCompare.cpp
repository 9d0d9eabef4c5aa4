#include "startup/NoltVersionCompare.h"

#include <charconv>
#include <vector>

namespace nolt {

namespace {
// An int as a number parser reads it: optional spaces and sign around the digits; else 0.
int partValue(std::string_view part) {
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) {
        part.remove_prefix(1);
    }
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) {
        part.remove_suffix(1);
    }
    if (part.starts_with('+')) {
        part.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

std::vector<int> parts(std::string_view version) {
    std::vector<int> values;
    for (std::size_t start = 0;;) {
        const std::size_t end = version.find('.', start);
        values.push_back(partValue(version.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) {
            return values;
        }
        start = end + 1;
    }
}
} // namespace

int NoltVersionCompare::CompareVersion(std::string_view v1, std::string_view v2) {
    if (v1.empty() || v2.empty()) {
        return v1.empty() == v2.empty() ? 0 : (v2.empty() ? 1 : -1);
    }
    const auto left = parts(v1);
    const auto right = parts(v2);
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        if (left[i] != right[i]) {
            return left[i] > right[i] ? 1 : -1;
        }
    }
    return 0;
}

int NoltVersionCompare::ConvertToIntVersion(std::string_view ver) {
    if (ver.empty()) {
        return 0;
    }
    int sum = 0;
    for (const int part : parts(ver)) {
        sum += part;
    }
    return sum;
}

} // namespace nolt

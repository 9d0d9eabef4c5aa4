#include "tools/nolt-pack/PackInspector.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/assets/AssetBundleFormatError.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/MemoryStream.h"
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNode.h"
#include "resources/BibContainerConfig.h"
#include "resources/BibContainerConfigError.h"
#include "resources/NoltBibConf.h"
#include "resources/ObbHeader.h"
#include "resources/XorCipher.h"
#include "tools/nolt-pack/PackError.h"

#include <algorithm>
#include <sstream>

namespace nolt::pack {

namespace {
using Bytes = std::vector<std::uint8_t>;

engine::AssetBundleFormat::Table readTable(std::span<const std::uint8_t> bytes) {
    engine::MemoryStream stream(Bytes(bytes.begin(), bytes.end()));
    try {
        auto table = engine::AssetBundleFormat::ReadTable(stream);
        if (table.totalLength > bytes.size()) {
            throw PackError("the bundle \"" + table.bundleName + "\" is cut off: " + std::to_string(bytes.size()) +
                            " of " + std::to_string(table.totalLength) + " bytes");
        }
        return table;
    } catch (const engine::AssetBundleFormatError& error) {
        throw PackError(error.what());
    }
}

std::span<const std::uint8_t> payloadOf(std::span<const std::uint8_t> bytes,
                                        const engine::AssetBundleFormat::Entry& entry) {
    return bytes.subspan(static_cast<std::size_t>(entry.offset), static_cast<std::size_t>(entry.length));
}

bool looksLikeStream(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes[0] < 10 || bytes[0] > 19 || bytes.size() < bytes[0] + 1u) {
        return false;
    }
    return std::all_of(bytes.begin() + 1, bytes.begin() + 1 + bytes[0],
                       [](std::uint8_t k) { return k >= 1 && k <= 254; });
}

// The configuration of a container, read from its head bundle.
BibContainerConfig configOf(std::span<const std::uint8_t> bytes, std::string& stem) {
    const auto table = readTable(bytes);
    if (table.entries.size() != 1 || table.entries[0].type != "TextAsset") {
        throw PackError("the head bundle of a container holds one text asset");
    }
    stem = table.entries[0].name;
    try {
        return BibContainerConfig::Read(payloadOf(bytes, table.entries[0]));
    } catch (const BibContainerConfigError& error) {
        throw PackError(error.what());
    }
}
} // namespace

std::string PackInspector::DescribeBundle(std::span<const std::uint8_t> bytes) {
    const auto table = readTable(bytes);
    std::ostringstream out;
    out << "bundle \"" << table.bundleName << "\": " << table.entries.size() << " assets, " << table.totalLength
        << " bytes\n";
    for (const auto& entry : table.entries) {
        out << "  " << entry.type << " \"" << entry.name << "\" " << entry.length << " bytes\n";
    }
    return out.str();
}

bool PackInspector::IsContainer(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < static_cast<std::size_t>(NoltBibConf::ResConfLength)) {
        return false;
    }
    try {
        std::string stem;
        (void)configOf(bytes, stem);
        return true;
    } catch (const PackError&) {
        return false;
    }
}

std::string PackInspector::DescribeContainer(std::span<const std::uint8_t> bytes) {
    std::string stem;
    const auto config = configOf(bytes, stem);
    std::ostringstream out;
    out << "build-in container \"" << stem << "\": " << (config.oneFile ? "one file" : "separate files") << ", "
        << (config.encrypt ? "encrypted" : "plain") << ", key length " << config.key.size() << ", code package "
        << (config.codePackage ? "yes" : "no") << ", " << config.entries.size() << " bundles\n";
    for (const auto& entry : config.entries) {
        out << "  \"" << entry.name << "\" new name \"" << entry.newName << "\" md5 " << entry.md5;
        if (config.oneFile) {
            out << " at " << entry.offset << " (file offset " << entry.offset + NoltBibConf::ResConfLength << ")";
        }
        out << "\n";
    }
    return out.str();
}

std::vector<std::uint8_t> PackInspector::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        throw PackError("an encrypted stream needs its key length byte");
    }
    const std::size_t keyLength = bytes[0];
    if (keyLength == 0) {
        throw PackError("the encrypted stream has a key length of 0");
    }
    if (bytes.size() < keyLength + 1) {
        throw PackError("the encrypted stream ends inside its key");
    }
    Bytes payload(bytes.begin() + 1 + static_cast<std::ptrdiff_t>(keyLength), bytes.end());
    XorCipher(bytes.subspan(1, keyLength)).Apply(payload, 0);
    return payload;
}

std::string PackInspector::DescribeStream(std::span<const std::uint8_t> bytes) {
    const auto payload = Decode(bytes);
    std::ostringstream out;
    out << "encrypted stream: key length " << int(bytes[0]) << ", payload " << payload.size() << " bytes\n";
    if (engine::AssetBundleFormat::HasMagic(payload)) {
        out << DescribeBundle(payload);
    }
    return out.str();
}

std::string PackInspector::DescribeDocument(std::span<const std::uint8_t> bytes) {
    try {
        JSONBinaryReader reader(bytes);
        const auto node = JSONNode::Deserialize(reader);
        return node->ToString(2) + "\n";
    } catch (const JSONException& error) {
        throw PackError(std::string("not a JSON document: ") + error.what());
    }
}

std::optional<std::string> PackInspector::DescribeExpansion(std::span<const std::uint8_t> bytes) {
    ObbHeader header;
    try {
        header = ObbHeader::Read(bytes, bytes.size(), NoltBibConf::ObbDigestPlaceholder());
    } catch (const ObbHeaderError&) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << "expansion file: " << header.entries.size() << " bundles\n";
    for (const auto& entry : header.entries) {
        out << "  " << entry.key << " version " << entry.version << " at " << entry.offset << "\n";
    }
    return out.str();
}

std::string PackInspector::Inspect(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        throw PackError("the file is empty");
    }
    if (engine::AssetBundleFormat::HasMagic(bytes)) {
        return IsContainer(bytes) ? DescribeContainer(bytes) : DescribeBundle(bytes);
    }
    if (auto expansion = DescribeExpansion(bytes)) {
        return *expansion;
    }
    if (bytes[0] >= 1 && bytes[0] <= 9) {
        return DescribeDocument(bytes);
    }
    if (looksLikeStream(bytes)) {
        return DescribeStream(bytes);
    }
    throw PackError("not a bundle, container, encrypted stream, expansion file or JSON document");
}

} // namespace nolt::pack

// The JSON node model beside nlohmann::json on the same documents: text parse and print, and
// binary save and load (ours against nlohmann's MessagePack). Documents: a small configuration,
// a 1 MiB array of file records and a deeply nested document.
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONBinaryWriter.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>
#include <string>

namespace {

using nlohmann::json;

json smallConfig() {
    json config = {
        {"version", "1.4.2"},
        {"forceUpdate", false},
        {"forceResVer", 37},
        {"backResVer", 41},
        {"serverListVer", 12},
        {"noticeVer", 3},
        {"stop", {{"open", false}, {"startTime", 638400000000000000}, {"text", "Servers are being updated."}}},
        {"repair", {{"ver", 2}, {"files", {"a.9", "b.9"}}}},
        {"language", "en"},
        {"languages", json::array({{{"lan", "en"}, {"title", "English"}}, {{"lan", "de"}, {"title", "Deutsch"}}})},
        {"mark", {{"enable", true}, {"url", "https://cdn.example.test/mark/{0}/{1}"}}},
        {"pay", {{"rate", 0.85}, {"currency", "USD"}, {"channels", {1, 2, 5, 9}}}},
        {"urls",
         {{"force", "https://cdn.example.test/force/{0}/{1}/{2}/"},
          {"back", "https://cdn.example.test/back/{0}/{1}/{2}/"},
          {"server", "https://cdn.example.test/server/{0}/{1}.json"},
          {"notice", "https://cdn.example.test/notice/{0}/{1}.json"}}},
    };
    return config;
}

json recordArray(std::size_t targetBytes) {
    std::mt19937 random(7);
    json records = json::array();
    std::size_t bytes = 2;
    char md5[33];
    for (int i = 0; bytes < targetBytes; ++i) {
        std::snprintf(md5, sizeof(md5), "%08X%08X%08X%08X", static_cast<unsigned>(random()),
                      static_cast<unsigned>(random()), static_cast<unsigned>(random()),
                      static_cast<unsigned>(random()));
        json record = {
            {"res", "ui/bundle_" + std::to_string(i) + ".9"},
            {"ver", static_cast<int>(random() % 500)},
            {"size", static_cast<int>(random() % 10000000)},
            {"md5", md5},
            {"level", static_cast<int>(random() % 5)},
            {"ratio", static_cast<double>(random() % 100000) / 1000.0},
            {"tags", i % 3 == 0 ? json::array() : json::array({"ui", "lang_en"})},
            {"forced", i % 2 == 0},
        };
        bytes += record.dump().size() + 1;
        records.push_back(std::move(record));
    }
    return records;
}

json nested(int depth) {
    json node = {{"leaf", true}};
    for (int level = depth; level > 0; --level) {
        if (level % 2 == 0) {
            node = {{"level", level}, {"name", "node" + std::to_string(level)}, {"child", std::move(node)}};
        } else {
            node = json::array({level, std::move(node), "tail"});
        }
    }
    return node;
}

const std::string& documentText(int which) {
    static const std::string texts[] = {smallConfig().dump(), recordArray(1 << 20).dump(), nested(400).dump()};
    return texts[which];
}

const char* documentName(int which) {
    static const char* names[] = {"small_config", "records_1MiB", "nested_400"};
    return names[which];
}

std::string ourBinary(const std::string& text) {
    nolt::JSONBinaryWriter writer;
    nolt::JSONNode::Parse(text)->Serialize(writer);
    return writer.TakeBytes();
}

void setLabel(benchmark::State& state) {
    state.SetLabel(documentName(static_cast<int>(state.range(0))));
}

void BM_TextParse(benchmark::State& state) {
    const std::string& text = documentText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nolt::JSONNode::Parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    setLabel(state);
}

void BM_NlohmannTextParse(benchmark::State& state) {
    const std::string& text = documentText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(json::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    setLabel(state);
}

void BM_TextPrint(benchmark::State& state) {
    const nolt::JSONNodePtr root = nolt::JSONNode::Parse(documentText(static_cast<int>(state.range(0))));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        root->WriteToStringBuilder(out, 0, 0, nolt::JSONTextMode::Compact);
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    setLabel(state);
}

void BM_NlohmannTextPrint(benchmark::State& state) {
    const json root = json::parse(documentText(static_cast<int>(state.range(0))));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = root.dump();
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    setLabel(state);
}

void BM_BinarySave(benchmark::State& state) {
    const nolt::JSONNodePtr root = nolt::JSONNode::Parse(documentText(static_cast<int>(state.range(0))));
    std::size_t bytes = 0;
    for (auto _ : state) {
        nolt::JSONBinaryWriter writer;
        root->Serialize(writer);
        bytes += writer.Bytes().size();
        benchmark::DoNotOptimize(writer.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    setLabel(state);
}

void BM_NlohmannBinarySave(benchmark::State& state) {
    const json root = json::parse(documentText(static_cast<int>(state.range(0))));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> out = json::to_msgpack(root);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    setLabel(state);
}

// Includes taking the bytes into a buffer of the document's own, as loading a file does.
void BM_BinaryLoad(benchmark::State& state) {
    const std::string binary = ourBinary(documentText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        nolt::JSONBinaryReader reader(std::make_shared<nolt::JSONStore>(binary));
        benchmark::DoNotOptimize(nolt::JSONNode::Deserialize(reader));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * binary.size()));
    setLabel(state);
}

void BM_NlohmannBinaryLoad(benchmark::State& state) {
    const std::vector<std::uint8_t> binary =
        json::to_msgpack(json::parse(documentText(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(json::from_msgpack(binary));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * binary.size()));
    setLabel(state);
}

} // namespace

BENCHMARK(BM_TextParse)->DenseRange(0, 2);
BENCHMARK(BM_NlohmannTextParse)->DenseRange(0, 2);
BENCHMARK(BM_TextPrint)->DenseRange(0, 2);
BENCHMARK(BM_NlohmannTextPrint)->DenseRange(0, 2);
BENCHMARK(BM_BinarySave)->DenseRange(0, 2);
BENCHMARK(BM_NlohmannBinarySave)->DenseRange(0, 2);
BENCHMARK(BM_BinaryLoad)->DenseRange(0, 2);
BENCHMARK(BM_NlohmannBinaryLoad)->DenseRange(0, 2);

BENCHMARK_MAIN();

// The JSON node model beside nlohmann::json, RapidJSON and simdjson on the same documents: text
// parse and print, binary save and load (ours against nlohmann's MessagePack), and the memory a
// parsed document holds. Documents: a small configuration, a 1 MiB array of file records and a
// deeply nested document. After the runs a table gives our speed over each baseline's on the
// same document (above 1: ours is faster) and our held memory over RapidJSON's. On a busy
// machine run it with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true:
// the table then compares the fastest repetition of each.
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONBinaryWriter.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONStore.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// nlohmann turns a braced list into an object only if every element is a pair starting with a
// string, so {{"ver", 2}, ...} is an object while {"a.9", "b.9"} and {1, 2, 5, 9} are arrays. Its
// default object type sorts keys, so the dumped text has them in alphabetical order, not in the
// order written here. startTime is above 2^53, so a parser has to keep it as a 64-bit integer to
// print it back exactly.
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

// Grows the array until its compact text reaches the target. The count starts at 2 for the
// brackets and adds one comma per record, one more than the text has, so the text ends at most one
// byte short of the target or less than a record past it.
json recordArray(std::size_t targetBytes) {
    // The fixed seed gives the same number sequence on each run, so timings from different runs
    // describe the same document.
    std::mt19937 random(7);
    json records = json::array();
    std::size_t bytes = 2;
    // Four 32-bit values of eight hex digits each, plus the terminating zero. The %08X padding
    // keeps small values at full width.
    char md5[33];
    for (int i = 0; bytes < targetBytes; ++i) {
        std::snprintf(md5, sizeof(md5), "%08X%08X%08X%08X", static_cast<unsigned>(random()),
                      static_cast<unsigned>(random()), static_cast<unsigned>(random()),
                      static_cast<unsigned>(random()));
        // The values vary in kind on purpose of coverage: every third record has an empty tags
        // array, the rest have two strings, and ratio is a fraction from 0 to 99.999 (12345 gives
        // 12.345).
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
        // The size has to be taken before the record is moved into the array, since the move
        // empties it.
        bytes += record.dump().size() + 1;
        records.push_back(std::move(record));
    }
    return records;
}

// Builds from the inside out, so level 1 ends up outermost. Even levels become objects and odd
// ones arrays: nested(2) gives [1, {"level": 2, "name": "node2", "child": {"leaf": true}},
// "tail"]. With the leaf object, nested(400) is 401 containers deep, which stays below simdjson's
// default depth limit of 1024.
json nested(int depth) {
    json node = {{"leaf", true}};
    for (int level = depth; level > 0; --level) {
        if (level % 2 == 0) {
            // Moving the inner node keeps the build linear; copying it would duplicate the whole
            // subtree at each level.
            node = {{"level", level}, {"name", "node" + std::to_string(level)}, {"child", std::move(node)}};
        } else {
            node = json::array({level, std::move(node), "tail"});
        }
    }
    return node;
}

// Tied to the text list, the name list and the DenseRange(0, 2) registrations at the end; a new
// document needs all of them extended.
constexpr int kDocuments = 3;

// All three texts are built on the first call and live until the program ends, so the returned
// reference stays valid. The index is not range-checked. Callers fetch the text before their timed
// loop, which keeps the building out of the figures.
const std::string& documentText(int which) {
    static const std::string texts[kDocuments] = {smallConfig().dump(), recordArray(1 << 20).dump(),
                                                  nested(400).dump()};
    return texts[which];
}

// Must list the names in the same order as the texts in documentText, as both are picked by the
// same index.
const char* documentName(int which) {
    static const char* names[kDocuments] = {"small_config", "records_1MiB", "nested_400"};
    return names[which];
}

const std::string& text(const benchmark::State& state) {
    return documentText(static_cast<int>(state.range(0)));
}

// Prepares the input for the binary load benchmark by going through our own parser and writer, so
// what is loaded is what our code saves.
std::string ourBinary(const std::string& text) {
    nolt::JSONBinaryWriter writer;
    nolt::JSONNode::Parse(text)->Serialize(writer);
    return writer.TakeBytes();
}

// Heap bytes in use on the whole process, small blocks and mapped ones alike.
std::size_t heapInUse() {
    // glibc counts blocks it maps directly in hblkhd and not in uordblks, so both are needed to
    // see large buffers.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What `make` allocates and keeps for as long as its result lives.
template <class Make> double heldBytes(const Make& make) {
    // Temporaries that make frees before returning drop out of the difference; only what the
    // result still owns is counted. The figure covers the whole process, so nothing else may
    // allocate between the two readings.
    const std::size_t before = heapInUse();
    const auto held = make();
    const std::size_t after = heapInUse();
    // Lets the address escape, so the compiler cannot drop the object or the allocations behind
    // it.
    benchmark::DoNotOptimize(&held);
    return static_cast<double>(after - before);
}

// For benchmarks that consume the same number of bytes in each iteration. Call it after the loop,
// when the iteration count is final.
void finish(benchmark::State& state, std::size_t bytesPerIteration) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
    state.SetLabel(documentName(static_cast<int>(state.range(0))));
}

// Each call makes a new document with its own allocator, so the timing includes allocation, as it
// does for our tree. A parse error aborts, because a half-parsed document would yield a time and a
// memory figure that look valid.
std::unique_ptr<rapidjson::Document> rapidParse(const std::string& text) {
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(text.data(), text.size());
    if (document->HasParseError()) {
        std::abort();
    }
    return document;
}

// The held memory is measured before the loop, where the timer is not yet running. In the loop the
// parsed tree is a temporary, so its destruction is part of the time too. The counter name is the
// key RatioReporter looks up.
void BM_TextParse(benchmark::State& state) {
    const std::string& input = text(state);
    state.counters["held_bytes"] = heldBytes([&] { return nolt::JSONNode::Parse(input); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(nolt::JSONNode::Parse(input));
    }
    finish(state, input.size());
}

void BM_NlohmannTextParse(benchmark::State& state) {
    const std::string& input = text(state);
    // The root value is put on the heap, since heldBytes sees only heap memory and would miss a
    // json object returned by value.
    state.counters["held_bytes"] = heldBytes([&] { return std::make_unique<json>(json::parse(input)); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(json::parse(input));
    }
    finish(state, input.size());
}

void BM_RapidJSONTextParse(benchmark::State& state) {
    const std::string& input = text(state);
    state.counters["held_bytes"] = heldBytes([&] { return rapidParse(input); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(rapidParse(input));
    }
    finish(state, input.size());
}

// The parser is reused and the input padded once, as simdjson is meant to be used.
void BM_SimdjsonTextParse(benchmark::State& state) {
    const simdjson::padded_string input(text(state));
    state.counters["held_bytes"] = heldBytes([&] {
        // simdjson keeps the parsed document in buffers owned by the parser, so the parser itself
        // is what must stay alive to be measured.
        auto parser = std::make_unique<simdjson::dom::parser>();
        if (parser->parse(input).error()) {
            std::abort();
        }
        return parser;
    });
    // After the first iteration its buffers are already large enough, so later ones parse without
    // allocating. The root element is only a view into them and is invalid after the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(input).get(root)) {
            state.SkipWithError("simdjson parse failed");
            // The library requires leaving the loop after SkipWithError.
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    finish(state, input.size());
}

// Parsing happens before the loop, so only printing is timed. Each iteration starts with an empty
// string, so its growth is timed as well, as it is in nlohmann's dump(). Output bytes are summed
// because the printed length need not equal the input's.
void BM_TextPrint(benchmark::State& state) {
    const nolt::JSONNodePtr root = nolt::JSONNode::Parse(text(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        root->WriteToStringBuilder(out, 0, 0, nolt::JSONTextMode::Compact);
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(documentName(static_cast<int>(state.range(0))));
}

void BM_NlohmannTextPrint(benchmark::State& state) {
    const json root = json::parse(text(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = root.dump();
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(documentName(static_cast<int>(state.range(0))));
}

// Accept walks the tree and sends each value to the writer as an event. The buffer and the writer
// are new in each round, so growing the buffer counts here too.
void BM_RapidJSONTextPrint(benchmark::State& state) {
    const auto root = rapidParse(text(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        root->Accept(writer);
        bytes += out.GetSize();
        benchmark::DoNotOptimize(out.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(documentName(static_cast<int>(state.range(0))));
}

// The element points into the parser's buffers, so the parser has to outlive the loop.
void BM_SimdjsonTextPrint(benchmark::State& state) {
    const simdjson::padded_string input(text(state));
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(input).get(root)) {
        state.SkipWithError("simdjson parse failed");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = simdjson::to_string(root);
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(documentName(static_cast<int>(state.range(0))));
}

// A new writer per iteration keeps one save's bytes out of the next. The bytes are only looked at,
// not taken out.
void BM_BinarySave(benchmark::State& state) {
    const nolt::JSONNodePtr root = nolt::JSONNode::Parse(text(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        nolt::JSONBinaryWriter writer;
        root->Serialize(writer);
        bytes += writer.Bytes().size();
        benchmark::DoNotOptimize(writer.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(documentName(static_cast<int>(state.range(0))));
}

void BM_NlohmannBinarySave(benchmark::State& state) {
    const json root = json::parse(text(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> out = json::to_msgpack(root);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(documentName(static_cast<int>(state.range(0))));
}

// Includes taking the bytes into a buffer of the document's own, as loading a file does.
void BM_BinaryLoad(benchmark::State& state) {
    const std::string binary = ourBinary(text(state));
    // The reader is destroyed when the lambda returns, so the figure is what the returned node
    // alone keeps alive.
    state.counters["held_bytes"] = heldBytes([&] {
        nolt::JSONBinaryReader reader(std::make_shared<nolt::JSONStore>(binary));
        return nolt::JSONNode::Deserialize(reader);
    });
    for (auto _ : state) {
        nolt::JSONBinaryReader reader(std::make_shared<nolt::JSONStore>(binary));
        benchmark::DoNotOptimize(nolt::JSONNode::Deserialize(reader));
    }
    finish(state, binary.size());
}

// The throughput is counted in MessagePack bytes and BM_BinaryLoad's in our format's bytes, so
// compare the two by time and not by bytes per second.
void BM_NlohmannBinaryLoad(benchmark::State& state) {
    const std::vector<std::uint8_t> binary = json::to_msgpack(json::parse(text(state)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(json::from_msgpack(binary));
    }
    finish(state, binary.size());
}

// Collects every run's time and held memory, then prints the ratios beside the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The base class prints the usual table first. Only single runs are kept: aggregates such as
    // mean or deviation, and runs that failed, would distort the minimum.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            // Repetitions of one benchmark keep their fastest run: load on the machine only adds.
            Figures& figures = results[run.run_name.str()];
            // Time per iteration in the benchmark's unit. The ratios hold because all the
            // benchmarks here use the same default unit.
            const double time = run.GetAdjustedRealTime();
            // Zero stands for no run yet. Repetitions of 120, 100 and 130 leave 120, then 100,
            // then 100.
            figures.time = figures.time == 0 ? time : std::min(figures.time, time);
            if (const auto held = run.counters.find("held_bytes"); held != run.counters.end()) {
                figures.held = held->second.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (ours over baseline; speed above 1 is faster, memory below 1 is smaller)\n");
        std::printf("%-14s %-44s %8s\n", "document", "figure", "ratio");
        for (int document = 0; document < kDocuments; ++document) {
            // Matches the names DenseRange produces, such as BM_TextParse/1 for the second
            // document.
            const std::string suffix = "/" + std::to_string(document);
            const auto speed = [&](const char* label, const char* ours, const char* theirs) {
                // Baseline time over ours: 100 ns against our 50 ns prints 2.00. A benchmark left
                // out by a filter has time 0, so its ratio prints as 0.00, inf or nan.
                printRatio(document, label, time(theirs + suffix) / time(ours + suffix));
            };
            speed("text parse vs RapidJSON parse", "BM_TextParse", "BM_RapidJSONTextParse");
            speed("text parse vs simdjson parse", "BM_TextParse", "BM_SimdjsonTextParse");
            speed("text parse vs nlohmann parse", "BM_TextParse", "BM_NlohmannTextParse");
            speed("binary load vs simdjson text parse", "BM_BinaryLoad", "BM_SimdjsonTextParse");
            speed("binary load vs RapidJSON text parse", "BM_BinaryLoad", "BM_RapidJSONTextParse");
            speed("text print vs RapidJSON print", "BM_TextPrint", "BM_RapidJSONTextPrint");
            speed("binary save vs nlohmann msgpack", "BM_BinarySave", "BM_NlohmannBinarySave");
            // Ours over the baseline this time, so here a value below 1 is the better one.
            printRatio(document, "held memory vs RapidJSON",
                       held("BM_TextParse" + suffix) / held("BM_RapidJSONTextParse" + suffix));
        }
    }

private:
    struct Figures {
        double time = 0;
        double held = 0;
    };

    double time(const std::string& name) const { return find(name).time; }
    double held(const std::string& name) const { return find(name).held; }
    // Looks up without inserting, which operator[] would do. The fallback is static so that the
    // returned reference stays valid.
    const Figures& find(const std::string& name) const {
        static const Figures none;
        const auto found = results.find(name);
        return found == results.end() ? none : found->second;
    }
    static void printRatio(int document, const char* label, double ratio) {
        std::printf("%-14s %-44s %8.2f\n", documentName(document), label, ratio);
    }

    std::map<std::string, Figures> results;
};

} // namespace

// Both ends are included, so this registers documents 0, 1 and 2; the upper end is kDocuments - 1.
BENCHMARK(BM_TextParse)->DenseRange(0, 2);
BENCHMARK(BM_RapidJSONTextParse)->DenseRange(0, 2);
BENCHMARK(BM_SimdjsonTextParse)->DenseRange(0, 2);
BENCHMARK(BM_NlohmannTextParse)->DenseRange(0, 2);
BENCHMARK(BM_TextPrint)->DenseRange(0, 2);
BENCHMARK(BM_RapidJSONTextPrint)->DenseRange(0, 2);
BENCHMARK(BM_SimdjsonTextPrint)->DenseRange(0, 2);
BENCHMARK(BM_NlohmannTextPrint)->DenseRange(0, 2);
BENCHMARK(BM_BinarySave)->DenseRange(0, 2);
BENCHMARK(BM_NlohmannBinarySave)->DenseRange(0, 2);
BENCHMARK(BM_BinaryLoad)->DenseRange(0, 2);
BENCHMARK(BM_NlohmannBinaryLoad)->DenseRange(0, 2);

int main(int argc, char** argv) {
    // Every library here frees megabytes per iteration. With glibc's default thresholds, whether
    // that memory goes back to the kernel (to be faulted in again) depends on what ran before, so
    // the heap is told to keep it: the runs then measure the libraries, not page faults.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Trimming starts only when 512 MiB lie free at the top of the heap. Setting these thresholds
    // by hand also turns off glibc's own adjustment of them, and it must happen before the
    // benchmarks allocate.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // Removes the flags it knows from argv, so what is left for the next check is unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The sensitive-word filter on 1 MiB of chat text with 20,000 words, beside a hash set asked for
// every substring up to the longest word (decoding and re-encoding included in both).
// Words: Chinese words of 2 to 6 characters from 3,000 common characters and Latin words of 4
// to 10 letters. Chat: lines of Chinese from 6,000 characters, Latin words, digits, punctuation
// and spaces, with a listed word in about one line of four.
#include "foundation/IllegalWordDetection.h"

#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using nolt::IllegalWordDetection;

constexpr std::size_t kWords = 20000;
constexpr std::size_t kTextBytes = 1 << 20;
constexpr char32_t kFirstHan = 0x4E00;

// Writes one to three bytes, so points must stay below 0x10000. U+4E00 takes the last branch: 0xE0
// | 4, 0x80 | 0x38 and 0x80 | 0 give the bytes E4 B8 80.
void appendUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

std::string latinWord(std::mt19937& random, int minLength, int maxLength) {
    std::string word;
    const int length = std::uniform_int_distribution<int>(minLength, maxLength)(random);
    for (int i = 0; i < length; ++i) {
        word += static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random));
    }
    return word;
}

// Draws from pool consecutive points starting at kFirstHan. The largest pool used, 6000, ends at
// 0x656F, so every character takes three bytes in UTF-8.
std::string hanText(std::mt19937& random, int length, int pool) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        appendUtf8(kFirstHan + static_cast<char32_t>(std::uniform_int_distribution<int>(0, pool - 1)(random)), text);
    }
    return text;
}

// Built once from a fixed seed, so both benchmarks filter with the same list. Repeats are kept, so
// there may be fewer than kWords distinct words.
const std::vector<std::string>& words() {
    static const std::vector<std::string> list = [] {
        std::mt19937 random(5);
        std::vector<std::string> made;
        while (made.size() < kWords) {
            // Remainders 0 to 6 of ten, about 70% of the draws, give a Chinese word.
            made.push_back(random() % 10 < 7 ? hanText(random, 2 + static_cast<int>(random() % 5), 3000)
                                             : latinWord(random, 4, 10));
        }
        return made;
    }();
    return list;
}

const std::string& chatText() {
    static const std::string text = [] {
        std::mt19937 random(9);
        const char* punctuation[] = {"，", "。", "！", "？", " ", ", ", "... ", "~", "：", "!!"};
        std::string made;
        // The size is checked only between lines, so the text ends on a whole line and may run a
        // little past kTextBytes.
        while (made.size() < kTextBytes) {
            const int parts = 3 + static_cast<int>(random() % 6);
            for (int part = 0; part < parts; ++part) {
                switch (random() % 4) {
                case 0:
                case 1:
                    made += hanText(random, 1 + static_cast<int>(random() % 8), 6000);
                    break;
                case 2:
                    made += latinWord(random, 2, 9);
                    break;
                default:
                    made += std::to_string(random() % 1000);
                    break;
                }
                made += punctuation[random() % std::size(punctuation)];
            }
            // Listed words can also turn up by chance elsewhere in a line, since the 3,000
            // characters of the words are among the 6,000 of the chat.
            if (random() % 4 == 0) {
                made += words()[random() % words().size()];
            }
            made += '\n';
        }
        return made;
    }();
    return text;
}

// The baseline: every substring up to the longest word looked up in a hash set.
class HashSetFilter {
public:
    explicit HashSetFilter(const std::vector<std::string>& list) {
        for (const std::string& word : list) {
            std::u16string units = decode(word);
            // Counted in UTF-16 units, as the positions in Filter are: a Chinese word of six
            // characters is 18 bytes but 6 units.
            longest = std::max(longest, units.size());
            set.insert(std::move(units));
        }
    }

    // Marks go into a separate vector and the units stay unchanged, so overlapping words are all
    // found. With "ab" and "bc" listed, "abcd" marks 0 and 1 at p = 0, then 1 and 2 at p = 1, and
    // comes out as "***d".
    [[nodiscard]] std::string Filter(const std::string& text) const {
        std::u16string units = decode(text);
        std::vector<bool> masked(units.size());
        const std::u16string_view view(units);
        for (std::size_t p = 0; p < units.size(); ++p) {
            // A match does not end the loop, because a longer word may start at the same place.
            // The second condition keeps substr from cutting a piece short at the end of the text
            // and looking it up twice; with an empty list longest is 0 and nothing is looked up.
            for (std::size_t length = 1; length <= longest && p + length <= units.size(); ++length) {
                if (set.contains(view.substr(p, length))) {
                    std::fill(masked.begin() + static_cast<std::ptrdiff_t>(p),
                              masked.begin() + static_cast<std::ptrdiff_t>(p + length), true);
                }
            }
        }
        std::string out;
        // Enough for any result: an unmasked unit takes as many bytes as before, and a masked one
        // shrinks to a single byte.
        out.reserve(text.size());
        for (std::size_t i = 0; i < units.size(); ++i) {
            appendUtf8(masked[i] ? U'*' : units[i], out);
        }
        return out;
    }

private:
    // The benchmark's text is valid UTF-8 of the Basic Multilingual Plane.
    static std::u16string decode(const std::string& text) {
        std::u16string units;
        units.reserve(text.size());
        for (std::size_t at = 0; at < text.size();) {
            const auto lead = static_cast<unsigned char>(text[at]);
            // The lead byte alone gives the length. For E4 B8 80 it is 3 and leaves 4; the loop
            // then makes 0x138 and 0x4E00, undoing appendUtf8.
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
            char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1Fu : lead & 0x0Fu;
            for (std::size_t i = 1; i < length; ++i) {
                point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
            }
            units.push_back(static_cast<char16_t>(point));
            at += length;
        }
        return units;
    }

    // The is_transparent tag, together with std::equal_to<>, lets contains take a view, so no
    // string is built per substring. A string and a view of the same units hash alike, which the
    // lookup depends on.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view units) const { return std::hash<std::u16string_view>{}(units); }
    };
    std::unordered_set<std::u16string, Hash, std::equal_to<>> set;
    std::size_t longest = 0;
};

// The word list, Init and the chat text are all done before the loop, so only filtering and
// counting are timed.
void BM_Filter(benchmark::State& state) {
    engine::World::Reset();
    IllegalWordDetection::Init(words(), false);
    const std::string& text = chatText();
    std::size_t masked = 0;
    for (auto _ : state) {
        const std::string filtered = IllegalWordDetection::Filter(text);
        // The chat text itself holds no '*', so each one counted comes from masking. The count is
        // timed here and in the baseline alike.
        masked = static_cast<std::size_t>(std::count(filtered.begin(), filtered.end(), '*'));
        benchmark::DoNotOptimize(filtered.data());
    }
    state.counters["masked"] = static_cast<double>(masked);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    engine::World::Reset();
}

void BM_HashSetBaseline(benchmark::State& state) {
    // Building the set stays outside the timing, as Init does in BM_Filter.
    const HashSetFilter baseline(words());
    const std::string& text = chatText();
    std::size_t masked = 0;
    for (auto _ : state) {
        const std::string filtered = baseline.Filter(text);
        masked = static_cast<std::size_t>(std::count(filtered.begin(), filtered.end(), '*'));
        benchmark::DoNotOptimize(filtered.data());
    }
    state.counters["masked"] = static_cast<double>(masked);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashSetBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

/*
 * Finds registered words in UTF-8 text and masks them, working on UTF-16 units because the tables
 * are searched in that form. Initialisation copies the current tables, adds words to the copy and
 * publishes it as a whole, on the calling thread or on a background one. Detection takes a shared
 * pointer to whatever is published at that moment, so a search never sees a half-built table and
 * doesn't wait for a build. Filtering then maps the unit positions found back to bytes of the
 * original text.
 */
#include "foundation/IllegalWordDetection.h"

#include "engine/app/Debug.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "foundation/PackedWordTable.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace nolt {

namespace {

using WordSink = std::function<void(std::string_view)>;
using WordSource = std::function<void(const WordSink&)>;

// The flag sits on the heap, shared by this record and its thread, because the record moves when
// the vector grows or shrinks.
struct Worker {
    std::shared_ptr<std::atomic<bool>> done;
    std::jthread thread;
};

struct State {
    // Serialises initialisations, so each one builds on the tables of the one before.
    std::mutex initLock;
    // Held only to copy or replace the pointer. An initialisation takes it while holding initLock,
    // so code that holds this lock must not ask for initLock.
    std::mutex tablesLock;
    std::shared_ptr<const IllegalWordTables> tables;
    std::mutex workersLock;
    // Last, so that at exit the workers are joined before the tables go.
    std::vector<Worker> workers;
};

State& state() {
    static State shared;
    return shared;
}

std::shared_ptr<const IllegalWordTables> currentTables() {
    std::lock_guard guard(state().tablesLock);
    return state().tables;
}

void publish(std::shared_ptr<const IllegalWordTables> tables) {
    std::lock_guard guard(state().tablesLock);
    state().tables = std::move(tables);
}

// UTF-8 decoding private to the filter: one code point from `at`, moving past it. A malformed
// sequence reads as U+FFFD and consumes its longest valid start, at least one byte.
constexpr char32_t kReplacement = 0xFFFD;

// Requires at < text.size(). Detection and filtering both step with this function, which keeps
// their unit positions in agreement even on malformed input.
char32_t readCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int following = 0;
    char32_t point = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0, C1 and F5 to FF start no valid sequence, and a stray continuation byte starts none
    // either; they fall through to the replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        point = lead & 0x0Fu;
        // The narrowed range applies to the second byte only: after E0 it rules out overlong
        // forms, after ED the surrogates. The F0 and F4 limits below rule out overlong forms and
        // points above U+10FFFF.
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        point = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < following; ++i) {
        if (at >= text.size()) {
            return kReplacement;
        }
        const auto next = static_cast<unsigned char>(text[at]);
        if (next < low || next > high) {
            // The offending byte isn't consumed, as it may start the next character: E2 82 41
            // reads as U+FFFD, then "A".
            return kReplacement;
        }
        low = 0x80;
        high = 0xBF;
        point = (point << 6) | (next & 0x3Fu);
        ++at;
    }
    return point;
}

std::size_t unitCount(char32_t point) {
    return point > 0xFFFF ? 2 : 1;
}

void appendUnits(char32_t point, std::u16string& units) {
    if (point <= 0xFFFF) {
        units.push_back(static_cast<char16_t>(point));
        return;
    }
    // U+1F600 leaves 0xF600 here; its upper ten bits 0x3D give D83D and its lower ten bits 0x200
    // give DE00.
    point -= 0x10000;
    units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

// The text as UTF-16 units, ASCII letters lower-cased when asked.
void decode(std::string_view text, bool lowerAscii, std::u16string& units) {
    units.clear();
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = readCodePoint(text, at);
        if (lowerAscii && point >= U'A' && point <= U'Z') {
            point += U'a' - U'A';
        }
        appendUnits(point, units);
    }
}

// One unit as UTF-8; a lone surrogate becomes U+FFFD.
std::string unitText(char16_t unit) {
    const char32_t point = unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit;
    if (point < 0x80) {
        return std::string(1, static_cast<char>(point));
    }
    if (point < 0x800) {
        return {static_cast<char>(0xC0 | (point >> 6)), static_cast<char>(0x80 | (point & 0x3F))};
    }
    // Three bytes are enough, since a single unit ends at FFFF: U+25CF becomes E2 97 8F.
    return {static_cast<char>(0xE0 | (point >> 12)), static_cast<char>(0x80 | ((point >> 6) & 0x3F)),
            static_cast<char>(0x80 | (point & 0x3F))};
}

// Returns false and leaves findResult untouched when the text is empty or no tables are published.
bool detect(std::string_view text, bool returnWhenFindFirst, IllegalWordDetection::FindResult& findResult) {
    if (text.empty()) {
        return false;
    }
    // This reference keeps the tables alive through the search even if an initialisation or a
    // reset replaces them meanwhile.
    const std::shared_ptr<const IllegalWordTables> tables = currentTables();
    if (!tables) {
        return false;
    }
    // Lower-casing ASCII keeps every position, so finds index the text as given.
    thread_local std::u16string units;
    decode(text, true, units);
    return tables->Detect(units, returnWhenFindFirst, findResult);
}

void initialise(const WordSource& source) {
    std::lock_guard serial(state().initLock);
    const auto started = std::chrono::steady_clock::now();
    const std::shared_ptr<const IllegalWordTables> before = currentTables();
    // Readers may be searching the published tables, so words go into a private copy; earlier
    // words stay, and repeated initialisations add up.
    auto next = before ? std::make_shared<IllegalWordTables>(*before) : std::make_shared<IllegalWordTables>();
    std::size_t added = 0;
    std::u16string units;
    try {
        source([&](std::string_view word) {
            decode(word, false, units);
            added += next->AddWord(units) ? 1 : 0;
        });
    } catch (const std::exception& error) {
        // The words read before the error stay.
        publish(std::move(next));
        Debuger::Err(engine::Debug::TypeName(error) + ": " + error.what());
        return;
    }
    publish(std::move(next));
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Debuger::Log("it takes time to initialize sensitive words:" + std::to_string(elapsed.count()) +
                 "ms, effective quantity:" + std::to_string(added));
}

// A fresh world waits for the background work of the old one, then starts without words.
void reset() {
    // The list is swapped out so that joining happens without workersLock, and a concurrent start
    // isn't held up by a long build.
    std::vector<Worker> running;
    {
        std::lock_guard guard(state().workersLock);
        running.swap(state().workers);
    }
    // Destroying each jthread joins it. Only then are the tables dropped, since a worker still
    // running would publish its words into the fresh world; initLock likewise waits for an
    // initialisation on a calling thread.
    running.clear();
    std::lock_guard serial(state().initLock);
    publish(nullptr);
}

// Registered with the first initialisation, the first state a fresh world has to drop.
void registerReset() {
    static std::once_flag once;
    std::call_once(once, [] { engine::World::OnReset(&state(), reset); });
}

void run(WordSource source, bool backThread) {
    registerReset();
    if (!backThread) {
        initialise(source);
        return;
    }
    State& shared = state();
    std::lock_guard guard(shared.workersLock);
    // Erasing a record joins its thread, so only those that have set their flag go; that store is
    // their last step and the join is brief.
    std::erase_if(shared.workers, [](const Worker& worker) { return worker.done->load(); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    shared.workers.push_back({done, std::jthread([source = std::move(source), done] {
                                  initialise(source);
                                  done->store(true);
                              })});
}

} // namespace

// Data of three bytes or fewer is ignored and leaves the tables as they are.
void IllegalWordDetection::Init(std::span<const std::uint8_t> badData, std::int32_t badIdx, bool backThread) {
    if (badData.size() <= 3) {
        return;
    }
    // The bytes are copied because a background thread may read them after the caller's buffer is
    // gone.
    run([data = std::vector<std::uint8_t>(badData.begin(), badData.end()),
         badIdx](const WordSink& onWord) { PackedWordTable::ReadWords(data, badIdx, onWord); },
        backThread);
}

void IllegalWordDetection::Init(std::span<const std::string> badwords, bool backThread) {
    if (badwords.empty()) {
        return;
    }
    run(
        [words = std::vector<std::string>(badwords.begin(), badwords.end())](const WordSink& onWord) {
            for (const std::string& word : words) {
                if (!word.empty()) {
                    onWord(word);
                }
            }
        },
        backThread);
}

bool IllegalWordDetection::DetectIllegalWords(std::string_view text, bool returnWhenFindFirst, FindResult& findResult) {
    return detect(text, returnWhenFindFirst, findResult);
}

// The result has one mask per covered UTF-16 unit: "xBADy" with a find at 1 of length 3 and mask
// '*' gives "x***y". Text outside the finds is copied byte for byte, so its case and any malformed
// bytes survive.
std::string IllegalWordDetection::Filter(std::string_view text, char16_t mask) {
    FindResult found;
    detect(text, false, found);
    if (found.empty()) {
        return std::string(text);
    }
    const std::string maskText = unitText(mask);
    std::string filtered;
    filtered.reserve(text.size());
    auto span = found.begin();
    std::size_t unit = 0;
    std::size_t copyFrom = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const std::size_t width = unitCount(readCodePoint(text, at));
        // Drops finds that end at or before this character. The iterator only moves forward, which
        // relies on finds coming in ascending order.
        while (span != found.end() && span->first + span->second <= unit) {
            ++span;
        }
        // A character is masked when a find touches any part of it; one outside the BMP is two
        // units wide and gets two masks, so it's never split.
        if (span != found.end() && span->first < unit + width) {
            // Flushes the unmasked run before this character; between adjacent masked characters
            // the run is empty.
            filtered.append(text.substr(copyFrom, start - copyFrom));
            for (std::size_t i = 0; i < width; ++i) {
                filtered += maskText;
            }
            copyFrom = at;
        }
        unit += width;
    }
    filtered.append(text.substr(copyFrom));
    return filtered;
}

// Stops at the first find, as only its existence matters.
bool IllegalWordDetection::HasBlockWords(std::string_view text) {
    FindResult found;
    return detect(text, true, found);
}

// Works on bytes without a locale: bytes of multi-byte UTF-8 characters lie outside 'A' to 'Z' and
// pass unchanged, so the length stays the same.
std::string IllegalWordDetection::OriginalToLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + ('a' - 'A')) : byte; });
    return lower;
}

// True means the text holds an ASCII capital: "aBc" gives true, "abc" and empty text give false.
bool IllegalWordDetection::EnsuranceLower(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char byte) { return byte >= 'A' && byte <= 'Z'; });
}

} // namespace nolt

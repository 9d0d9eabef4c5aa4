#pragma once
// The sensitive-word filter: finds, masks or flags forbidden words in player text. Texts are
// UTF-8 (malformed bytes read as U+FFFD); positions and spans count UTF-16 code units. The word
// set only grows: each initialisation builds the new tables aside and swaps them in whole, one
// initialisation at a time, so detection (from any thread) never sees half a set and none loses
// words. Initialisation errors are logged, never raised; a fresh world starts without words.

#include "foundation/IllegalWordTables.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nolt {

class IllegalWordDetection {
public:
    using FindResult = IllegalWordTables::FindResult;

    static constexpr std::u16string_view SkipList = IllegalWordTables::SkipList;

    // From a packed table and the index of its word column; data of 3 bytes or less adds
    // nothing. With backThread the work runs on a background thread (no completion signal) and
    // the call returns at once; otherwise it runs on the caller.
    static void Init(std::span<const std::uint8_t> badData, std::int32_t badIdx, bool backThread = true);
    // From words, empty entries skipped; an empty array adds nothing.
    static void Init(std::span<const std::string> badwords, bool backThread = true);

    // Adds to findResult the start of each found word and the units it spans, skipped
    // characters inside it included. True only when returnWhenFindFirst is set and a word was
    // found (detection stops there).
    static bool DetectIllegalWords(std::string_view text, bool returnWhenFindFirst, FindResult& findResult);
    // The text with every unit of every found span replaced by mask; other bytes stay as given.
    [[nodiscard]] static std::string Filter(std::string_view text, char16_t mask = u'*');
    [[nodiscard]] static bool HasBlockWords(std::string_view text);

    // ASCII letters A to Z to lower case, other characters unchanged.
    [[nodiscard]] static std::string OriginalToLower(std::string_view text);
    // Whether the text holds an ASCII capital letter.
    [[nodiscard]] static bool EnsuranceLower(std::string_view text);
};

} // namespace nolt

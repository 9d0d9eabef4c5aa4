#pragma once
// The per-character tables and the lower-cased word set behind the sensitive-word filter, over
// UTF-16 code units (all 65,536 of them, U+FFFF included). AddWord fills them; Detect only reads,
// so one instance may serve any number of threads once it is no longer changed. Copyable, so a
// new set can be built aside from the one in use.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

namespace nolt {

class IllegalWordTables {
public:
    // Start index of each found word to the number of text units it spans.
    using FindResult = std::map<std::size_t, std::size_t>;

    // The characters that are ignorable inside a word (some appear twice).
    static constexpr std::u16string_view SkipList =
        u" \t\r\n~!@#$%^&*()_+-=【】、{}|;':\"，。、《》？αβγδεζηθικλμνξοπρστυφχψωΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧ"
        u"ΨΩ。，、；：？！…—·ˉ¨‘’“”々～‖∶＂＇｀｜〃〔〕〈〉《》「」『』．〖〗【】（）［］｛｝"
        u"ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫ⒈⒉⒊⒋⒌⒍⒎⒏⒐⒑⒒⒓⒔⒕⒖⒗⒘⒙⒚⒛㈠㈡㈢㈣㈤㈥㈦㈧㈨㈩①②③"
        u"④⑤⑥⑦⑧⑨⑩⑴⑵⑶⑷⑸⑹⑺⑻⑼⑽⑾⑿⒀⒁⒂⒃⒄⒅⒆⒇≈≡≠＝≤≥＜＞≮≯∷±＋－×÷／∫∮∝"
        u"∞∧∨∑∏∪∩∈∵∴⊥∥∠⌒⊙≌∽√§№☆★○●◎◇◆□℃‰€■△▲※→←↑↓〓¤°＃＆＠＼︿"
        u"＿￣―♂♀┌┍┎┐┑┒┓─┄┈├┝┞┟┠┡┢┣│┆┊┬┭┮┯┰┱┲┳┼┽┾┿╀╁╂╃└┕┖"
        u"┗┘┙┚┛━┅┉┤┥┦┧┨┩┪┫┃┇┋┴┵┶┷┸┹┺┻╋╊╉╈╇╆╅╄";

    // Adds a word with its ASCII letters lower-cased; true when it was not in the set yet.
    // An empty word adds nothing.
    bool AddWord(std::u16string_view word);
    // Finds words in text that has no ASCII capital letters; see FindResult. Stops at the first
    // find when returnWhenFindFirst is set and then returns true; otherwise returns false.
    bool Detect(std::u16string_view text, bool returnWhenFindFirst, FindResult& findResult) const;

    [[nodiscard]] static bool IsSkipped(char16_t unit);

private:
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view word) const { return std::hash<std::u16string_view>{}(word); }
    };
    static constexpr std::size_t kUnits = 65536;
    // Word positions and lengths beyond these share the last bit.
    static constexpr std::size_t kLastPositionBit = 7;
    static constexpr std::size_t kLengthCap = 8;
    static constexpr int kPrefixBitsLog2 = 21;

    [[nodiscard]] static std::uint64_t extendPrefix(std::uint64_t hash, char16_t unit);
    [[nodiscard]] static std::size_t prefixIndex(std::uint64_t hash);

    // Bit j: the unit occurs at position j of some word (bit 7: at 7 or later).
    std::array<std::uint8_t, kUnits> fastCheck{};
    // By first unit, bit L - 1: some word of length L (lengths above 8 as 8) starts with it.
    std::array<std::uint8_t, kUnits> fastLength{};
    // By first unit: the greatest length of a word starting with it, capped at 8.
    std::array<std::uint8_t, kUnits> startCache{};
    std::bitset<kUnits> endCache;
    // Hashed prefixes (two units or more) of every word: a candidate that is no marked prefix
    // cannot grow into a word, so its start is left before any further set lookup.
    std::bitset<std::size_t{1} << kPrefixBitsLog2> prefixes;
    std::unordered_set<std::u16string, WordHash, std::equal_to<>> wordsSet;
};

} // namespace nolt

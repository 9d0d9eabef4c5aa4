#pragma once
// Planted for the reset check's own test: state that no reset covers, declared the ways a
// header can.

#include <string>
#include <vector>

namespace nolt {

class Planted {
public:
    [[nodiscard]] static int Count();
    static inline int plantedCount = 0;
    static constexpr int kLimit = 3;
    static const char* plantedText;
    static constinit int plantedStart;
    static const char* const kName;

private:
    static std::vector<std::string> plantedNames;
};

inline int& plantedTally() {
    static int tally = 0;
    return tally;
}

} // namespace nolt

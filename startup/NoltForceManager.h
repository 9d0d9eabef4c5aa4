#pragma once
// Remembers which packed files the forced update and the language download placed in the forced
// folder, and which extra languages were installed. Process-wide singleton; main thread.
// Not yet built: the document and its file; the calls are only recorded.

#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltForceManager {
public:
    static NoltForceManager& Singleton();

    void AddUpdateLanguage(std::string_view language);
    void UpdateEnd();
    // Empties the bookkeeping.
    static void Clear();

    std::vector<std::string> languages;
    int updateEnds = 0;
    // How often Clear ran in this world.
    [[nodiscard]] static int clearCount();
};

} // namespace nolt

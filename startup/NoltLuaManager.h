#pragma once
// The game's script texts by name (file name without extension): the packaged script package
// "ls_pkg_926_.bytes" of the build-in data, overlaid by the updated scripts of the forced
// update. A missing package gives an error line and no scripts. Process-wide singleton; main
// thread.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltLuaManager {
public:
    using Bytes = std::vector<std::uint8_t>;

    static NoltLuaManager& Singleton();

    void LoadScripts();
    // The script of the path's file name without folder and extension; null when there is none.
    [[nodiscard]] const Bytes* GetLuaBytes(std::string_view filePath) const;

    std::map<std::string, Bytes, std::less<>> luaMap;
};

} // namespace nolt

#pragma once
// Placeholder until the storage folders land (helper "storage" replaces this file whole).
#include <string>
namespace nolt {
class NoltBibConf {
public:
    static std::string DirLog() { return "logs"; }
};
} // namespace nolt

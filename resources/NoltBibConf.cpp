#include "resources/NoltBibConf.h"

#include "engine/core/ResetSingleton.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "foundation/NoltFolderNames.h"

#include <mutex>
#include <stdexcept>

namespace nolt {

namespace {

struct SettingFields {
    std::string resName = NoltBibConf::kDefaultResName;
    std::string obbDigestPlaceholder = NoltBibConf::kDefaultObbDigestPlaceholder;
};
using Settings = engine::Locked<SettingFields>;

Settings& settings() {
    return engine::ResetLockedState<SettingFields>();
}

} // namespace

std::string NoltBibConf::ResName() {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    return s.resName;
}

void NoltBibConf::SetResName(const std::string& name) {
    engine::SafeName::CheckSegment(name);
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.resName = name;
}

std::string NoltBibConf::ObbDigestPlaceholder() {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    return s.obbDigestPlaceholder;
}

void NoltBibConf::SetObbDigestPlaceholder(const std::string& placeholder) {
    if (placeholder.size() != 32) {
        throw std::invalid_argument("NoltBibConf: the expansion-file placeholder must have 32 characters, not " +
                                    std::to_string(placeholder.size()));
    }
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.obbDigestPlaceholder = placeholder;
}

std::string NoltBibConf::DirConfig() {
    return NoltFolderNames::Name(NoltFolderNames::Folder::Config, Debuger::ErrNextFrame);
}
std::string NoltBibConf::DirForceAB() {
    return NoltFolderNames::Name(NoltFolderNames::Folder::ForceAB, Debuger::ErrNextFrame);
}
std::string NoltBibConf::DirBackAB() {
    return NoltFolderNames::Name(NoltFolderNames::Folder::BackAB, Debuger::ErrNextFrame);
}
std::string NoltBibConf::DirWWWCache() {
    return NoltFolderNames::Name(NoltFolderNames::Folder::WWWCache, Debuger::ErrNextFrame);
}
std::string NoltBibConf::DirLog() {
    return NoltFolderNames::Name(NoltFolderNames::Folder::Log, Debuger::ErrNextFrame);
}

} // namespace nolt

#pragma once
// The language selection as the start-up code uses it: offers the entries of a JSON array of
// {"lan", "title"}, preselects defaultLanguage and calls back with the chosen "lan".

#include "engine/core/Delegate.h"
#include "foundation/JSONNodePtr.h"

#include <string>

namespace nolt {

class ILangaugeSelectUI {
public:
    using Callback = engine::Delegate<void(const std::string&)>;

    virtual ~ILangaugeSelectUI() = default;
    virtual void Show(const JSONNodePtr& array, Callback callback, const std::string& defaultLanguage) = 0;
    virtual void Dispose() = 0;
};

} // namespace nolt

#pragma once
// Layout of printed JSON text: everything on one line, or one member per indented line.

namespace nolt {

enum class JSONTextMode { Compact = 0, Indent = 1 };

} // namespace nolt

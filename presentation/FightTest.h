#pragma once
// A marker the battle scenes carry; it holds nothing.

namespace nolt {

class FightTest {};

} // namespace nolt

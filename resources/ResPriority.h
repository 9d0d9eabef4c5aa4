#pragma once
// How urgent a resource request is; higher is more urgent. Sync completes the whole load
// inside the requesting call. The numeric values are what bundle loads give the engine as
// their load priority.

namespace nolt {

enum class ResPriority { Slow = 1, Frame = 2, Async = 3, Sync = 4 };

} // namespace nolt

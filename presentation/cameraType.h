#pragma once
// Which child of the timeline's owner object a skill camera look clip moves: the value is the
// child's index.

namespace nolt {

enum class cameraType { cam = 0, cam1 = 1 };

} // namespace nolt

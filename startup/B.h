#pragma once
// Placeholder type derived from A; its operation does nothing.

#include "startup/A.h"

namespace nolt {

class B : public A {
public:
    void F2() {}
};

} // namespace nolt

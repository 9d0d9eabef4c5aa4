#pragma once
// Placeholder type the game module refers to; its operation does nothing.

namespace nolt {

class A {
public:
    virtual ~A() = default;
    void F1() {}
};

} // namespace nolt

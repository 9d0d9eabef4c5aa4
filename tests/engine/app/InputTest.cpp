/*
 * Injects touches and mouse states into the input layer and checks how long each stays readable.
 * Held state lasts until it is changed, while touches and the down and up edges are gone after one
 * Step.
 */
#include "engine/app/Input.h"

#include "tests/support/FreshWorld.h"

#include <stdexcept>

namespace {

using engine::Input;
using engine::TouchPhase;

class InputTest : public nolt::test::FreshWorld {};

TEST_F(InputTest, InjectedTouchesLastOneFrame) {
    EXPECT_FALSE(Input::touchSupported()) << "a fresh world has a mouse";
    Input::SetTouchSupported(true);
    Input::SetTouches({{3, {10, 20}, TouchPhase::Moved}});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).position, (engine::Vector2{10, 20}));
    EXPECT_THROW((void)Input::GetTouch(1), std::out_of_range);
    // The touch is never withdrawn by the test; the frame change alone has to drop it.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheLeftButtonReadsHeldThenReleasedForOneFrame) {
    Input::SetMouse({5, 6}, true);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The release edge comes from the change against the held state set earlier.
    Input::SetMouse({7, 8}, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition().x, 7.0f);
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

} // namespace

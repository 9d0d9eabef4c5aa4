/*
 * Drives the on-screen console through simulated touches, mouse input, button presses and drags,
 * then checks what it records, draws and saves. A test sets the input or presses a button, calls
 * Step to run a frame, and reads the console's own fields or the elements of the last GUI pass, so
 * an effect is only visible after a frame has run. The fixture fixes the clock and turns the
 * logger on before each test, which creates the console object the helpers look up. The save tests
 * reuse those helpers but prepare the platform and the stored debug switch before the logger
 * starts.
 */
#include "foundation/Debuger.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/app/Input.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/io/File.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GUI;
using engine::GUIElement;
using engine::Vector2;
using nolt::Debuger;
namespace fs = std::filesystem;

// Points well inside each quadrant of the 1920 x 1080 screen, y up from the bottom.
Vector2 inQuadrant(char quadrant) {
    // Quadrants run counter-clockwise from the top right: 1 is top right, 2 top left, 3 bottom
    // left, 4 bottom right. The default branch also takes characters other than '4', so a mistyped
    // digit silently counts as quadrant 4.
    switch (quadrant) {
    case '1':
        return {1500, 800};
    case '2':
        return {400, 800};
    case '3':
        return {400, 300};
    default:
        return {1500, 300};
    }
}

std::vector<std::string> quadrants(std::string_view digits) {
    std::vector<std::string> list;
    for (char digit : digits) {
        // The string constructor taking a count and a character makes a one-character string, so
        // "1234" becomes the list "1", "2", "3", "4".
        list.emplace_back(1, digit);
    }
    return list;
}

class DebugerConsoleTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        clock().SetLocalTime({2026, 1, 5, 9, 7, 3});
        engine::Input::SetTouchSupported(true);
        Debuger::SetEnabled(true);
    }

    // The result of Find is dereferenced without a check, so call this only while the logger is
    // enabled and its object exists.
    static Debuger& console() { return *engine::GameObject::Find("[DebugerInstance]")->GetComponent<Debuger>(); }

    // One finger moves through the quadrants, one frame per point, and is lifted.
    void swipe(std::string_view path) {
        // Kept after the loop so that the finger is lifted where it last moved and the Ended frame
        // brings in no new quadrant.
        Vector2 last;
        for (char quadrant : path) {
            last = inQuadrant(quadrant);
            engine::Input::SetTouches({{0, last, engine::TouchPhase::Moved}});
            Step();
        }
        engine::Input::SetTouches({{0, last, engine::TouchPhase::Ended}});
        Step();
    }

    // The press is set up first and taken by the frame that follows. The button need not have been
    // drawn before: openWindow presses Open straight after making the console visible.
    void press(const std::string& label) {
        GUI::Press(label);
        Step();
    }

    // Shown and open, with the first open pass drawn.
    void openWindow() {
        Debuger::logToGUI = true;
        // The frame inside press only takes the click and sets the open state; the window itself
        // appears in the pass of the next Step.
        press("Open");
        Step();
    }

    static bool windowDrawn() {
        for (const auto& element : GUI::LastPass()) {
            if (element.kind == GUIElement::Kind::Window) {
                return true;
            }
        }
        return false;
    }

    // Returns copies in drawing order, so a test can check text and style without holding on to
    // the pass itself.
    static std::vector<GUIElement> labels() {
        std::vector<GUIElement> found;
        for (const auto& element : GUI::LastPass()) {
            if (element.kind == GUIElement::Kind::Label) {
                found.push_back(element);
            }
        }
        return found;
    }
};

TEST_F(DebugerConsoleTest, TheOpeningGestureCountsEachQuadrantOnceAndNeedsItsExactLength) {
    // Staying in a quadrant adds nothing, so "11223344" and "12344" both shrink to 1, 2, 3, 4 and
    // open the console. In "12341" the return to 1 is recorded as a fifth entry, and five entries
    // do not match four.
    Debuger::SetTrigger(quadrants("1234"));
    struct Case {
        const char* path;
        bool opens;
    } cases[] = {
        {"1234", true}, {"11223344", true}, {"12344", true}, {"123", false}, {"12341", false}, {"1243", false},
    };
    for (const auto& c : cases) {
        // A case that opened the console leaves it shown, and a shown console no longer looks for
        // the opening gesture, so each case must start hidden.
        Debuger::logToGUI = false;
        swipe(c.path);
        EXPECT_EQ(Debuger::logToGUI.load(), c.opens) << c.path;
        EXPECT_TRUE(console().triggerNow.empty()) << c.path << ": the record is cleared either way";
    }
}

TEST_F(DebugerConsoleTest, TheDefaultGestureSwitchesDebuggingAndThePopUpOnForGood) {
    std::string path;
    // The default gesture is text with commas between the digits. Each digit is added twice, so
    // the finger rests two frames in a quadrant, which still counts once.
    for (char c : Debuger::defaultTrigger) {
        if (c != ',') {
            path += c;
            path += c;
        }
    }
    swipe(path);
    EXPECT_TRUE(Debuger::logToGUI);
    EXPECT_TRUE(Debuger::IsWorking());
    EXPECT_TRUE(Debuger::PopupException);
    // The stored values are checked besides the live flags, because they are what a later start of
    // the logger reads.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Debuger_doDebug"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Debuger_popupException"), 1);
    EXPECT_TRUE(nolt::test::LogCapture::LoggedExactly("已开启异常错误自动弹窗提示"));
}

TEST_F(DebugerConsoleTest, TwoFingersRecordNothingAndNeverRunTheCheck) {
    Debuger::SetTrigger(quadrants("12"));
    engine::Input::SetTouches(
        {{0, inQuadrant('1'), engine::TouchPhase::Moved}, {1, inQuadrant('3'), engine::TouchPhase::Moved}});
    Step();
    EXPECT_TRUE(console().triggerNow.empty());
    // With a single finger the record grows to 1, 2, which is exactly the gesture set above. Only
    // the missing one-finger end keeps the console hidden.
    engine::Input::SetTouches({{0, inQuadrant('1'), engine::TouchPhase::Moved}});
    Step();
    engine::Input::SetTouches({{0, inQuadrant('2'), engine::TouchPhase::Moved}});
    Step();
    engine::Input::SetTouches(
        {{0, inQuadrant('2'), engine::TouchPhase::Ended}, {1, inQuadrant('3'), engine::TouchPhase::Ended}});
    Step();
    EXPECT_FALSE(Debuger::logToGUI) << "a two-finger end is no end of the gesture";
    // The record survives because the check, which would also have cleared it, did not run.
    EXPECT_EQ(console().triggerNow, quadrants("12"));
}

TEST_F(DebugerConsoleTest, WithoutTouchTheHeldLeftButtonTracesAndItsReleaseChecks) {
    engine::Input::SetTouchSupported(false);
    Debuger::SetTrigger(quadrants("14"));
    // The std::string matters: a range-for over the bare literal would also visit its terminating
    // null character.
    for (char quadrant : std::string("114")) {
        engine::Input::SetMouse(inQuadrant(quadrant), true);
        Step();
    }
    EXPECT_EQ(console().triggerNow, quadrants("14"));
    // The button state going from held to released plays the part of the touch's Ended phase and
    // starts the check.
    engine::Input::SetMouse(inQuadrant('4'), false);
    Step();
    EXPECT_TRUE(Debuger::logToGUI);
}

TEST_F(DebugerConsoleTest, TriggersFireOnlyWhileShownAndChainedCallbacksRunInOrder) {
    std::vector<std::string> calls;
    // A callback is found by the recorded quadrants joined with commas, so the swipe "12" looks up
    // "1,2". Registering the same key again adds to the callback instead of replacing it.
    Debuger::AddTrigger("1,2", [&calls](const std::string& key) { calls.push_back("first " + key); });
    Debuger::AddTrigger("1,2", [&calls](const std::string& key) { calls.push_back("second " + key); });
    swipe("12");
    EXPECT_TRUE(calls.empty()) << "hidden, the console only looks for its opening gesture";
    Debuger::logToGUI = true;
    swipe("12");
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1,2", "second 1,2"}));
    // "1,3" has no callback, so the count stays at the two calls of the previous swipe.
    swipe("13");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DebugerConsoleTest, AnEmptyGestureKeepsTheOldOne) {
    Debuger::SetTrigger(quadrants("21"));
    Debuger::SetTrigger({});
    EXPECT_EQ(console().triggerArr, quadrants("21"));
}

TEST_F(DebugerConsoleTest, HiddenCollapsedAndOpenDrawWhatTheyShould) {
    Step();
    EXPECT_TRUE(GUI::LastPass().empty()) << "hidden draws nothing";

    Debuger::logToGUI = true;
    Step();
    // An assertion rather than an expectation, since the next line reads element 0 and must not do
    // so on an empty pass.
    ASSERT_EQ(GUI::LastPass().size(), 1u);
    const GUIElement& open = GUI::LastPass()[0];
    EXPECT_EQ(open.text, "Open");
    EXPECT_EQ(open.Option(engine::GUILayoutOption::Type::MinWidth), 100.0f);
    EXPECT_EQ(open.Option(engine::GUILayoutOption::Type::MinHeight), 60.0f);

    press("Open");
    EXPECT_TRUE(console().isOpen);
    EXPECT_EQ(console().scrollPos.y, 2147483648.0f);
    Step();
    ASSERT_TRUE(windowDrawn());
    EXPECT_EQ(GUI::LastPass()[0].text, "DebugWindow(fps:60.00)") << "a steady 60 frames per second";
    for (const char* label : {"Close", "Clear", "Hide", "Save", "Up", "Down"}) {
        EXPECT_EQ(GUI::FindInLastPass(label).size(), 1u) << label;
    }
    EXPECT_EQ(GUI::FindInLastPass("Save")[0].Option(engine::GUILayoutOption::Type::MaxWidth), 80.0f);
    EXPECT_EQ(GUI::skin().verticalScrollbar.fixedWidth, 50.0f) << "the wide bars are installed for the process";
    EXPECT_TRUE(GUI::skin().verticalScrollbarThumb.stretchWidth);
    EXPECT_EQ(GUI::skin().verticalScrollbarThumb.alignment, engine::TextAnchor::MiddleCenter);

    // Read before the press because the press changes it. Up scrolls by 0.7 of the window height,
    // so a window 1000 high would move by 700 and keep 300 of the old view.
    const float top = console().scrollPos.y;
    press("Up");
    EXPECT_FLOAT_EQ(console().scrollPos.y, top - 0.7f * console().windRect.height);

    press("Close");
    EXPECT_FALSE(console().isOpen);
    Step();
    EXPECT_EQ(GUI::LastPass().size(), 1u) << "collapsed again";
    press("Open");
    press("Hide");
    Step();
    EXPECT_TRUE(GUI::LastPass().empty());
}

TEST_F(DebugerConsoleTest, AWindowDraggedInsideItsDragAreaMoves) {
    openWindow();
    // A copy, since the drag changes the console's own rectangle.
    const engine::Rect before = console().windRect;
    // The grab point lies 20 units inside the window's corner, within the drag area, and the
    // movement of 30 and 40 is added to the position unchanged.
    GUI::Drag(0, {before.x + 20, before.y + 20}, {30, 40});
    Step();
    EXPECT_EQ(console().windRect.x, before.x + 30);
    EXPECT_EQ(console().windRect.y, before.y + 40);
}

TEST_F(DebugerConsoleTest, AFrameWithoutScaledTimeAddsNothingToTheRate) {
    Debuger::logToGUI = true;
    // At scale 0 the scaled frame time is 0, so a rate worked out from these frames would divide
    // zero by zero.
    engine::Time::SetTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(console().frameStr, "") << "no figure from 0 / 0";
    engine::Time::SetTimeScale(1);
    StepFrames(30);
    EXPECT_EQ(console().frameStr, "60.00");
}

TEST_F(DebugerConsoleTest, TheShownListLosesItsOldestLineInEachPassDownTo908) {
    // Each line needs its own number, because a line equal to the one queued just before it is not
    // queued again. Join puts a comma between the two values, hence "line ,1".
    for (int i = 0; i < 2000; ++i) {
        Debuger::Err("line ", i);
    }
    openWindow();
    ASSERT_EQ(Debuger::ShownLines().size(), 1999u) << "the first pass takes them all and drops one";
    EXPECT_EQ(Debuger::ShownLines().front().msg, "line ,1");
    // Going from 1999 to 908 takes 1091 passes at one line each. Running 1200 shows that the
    // trimming then stops.
    StepFrames(1200);
    const auto lines = Debuger::ShownLines();
    ASSERT_EQ(lines.size(), 908u);
    EXPECT_EQ(lines.back().msg, "line ,1999");
    EXPECT_EQ(lines.back().style.fontSize, 18);
    EXPECT_TRUE(lines.back().style.wordWrap);
    EXPECT_EQ(lines.back().style.normal.textColor, Debuger::colorErr);
    EXPECT_EQ(labels().size(), 908u);
}

TEST_F(DebugerConsoleTest, APendingExceptionKeepsTheWindowOpenUntilClearRemovesItThenTheLines) {
    // Must be set before the exception arrives, as its text is collected for the pop-up on
    // arrival.
    Debuger::PopupException = true;
    Debuger::Err("kept line");
    // Called directly because this fixture does not subscribe the logger to the engine's messages.
    Debuger::OnSystemLog("NullReferenceException: gone", "at Game.Run", engine::LogType::Exception);
    Step();
    ASSERT_TRUE(windowDrawn()) << "the exception forces the hidden console open";
    // While an exception is pending, its text is the only label and takes the place of the line
    // list, so "kept line" is not drawn.
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].text, "NullReferenceException: gone\nat Game.Run");
    EXPECT_EQ(labels()[0].style.normal.textColor, (engine::Color{1, 0, 0, 1}));

    // Either button may change the state for its own frame, but the pending exception forces the
    // window open again in the next one.
    for (const char* label : {"Close", "Hide"}) {
        press(label);
        Step();
        EXPECT_TRUE(windowDrawn()) << label << " has no lasting effect";
    }
    press("Clear");
    EXPECT_EQ(Debuger::ExceptionText(), "");
    Step();
    EXPECT_FALSE(Debuger::ShownLines().empty()) << "the first Clear takes the exception text only";
    EXPECT_EQ(labels().size(), Debuger::ShownLines().size());
    press("Clear");
    EXPECT_TRUE(Debuger::ShownLines().empty());
}

class DebugerSaveTest : public DebugerConsoleTest {
protected:
    void SetUp() override {
        // Calls the base of the parent fixture on purpose: the parent's own SetUp would enable the
        // logger before the switch and the platform below are set.
        FreshWorld::SetUp();
        clock().SetLocalTime({2026, 1, 5, 9, 7, 3});
        engine::PlayerPrefs::SetInt("Debuger_doDebug", 1);
        ConfigureApplication({.platform = engine::RuntimePlatform::LinuxPlayer});
        Debuger::SetEnabled(true);
    }
    static fs::path savedFile(const fs::path& folder) {
        // The name depends on the clock's current ticks, so this finds the file only if no time
        // has passed since the save.
        const auto ticks = engine::Engine::Instance().clock().LocalNow().Ticks();
        return folder / ("log" + std::to_string(ticks) + ".txt");
    }
};

TEST_F(DebugerSaveTest, SavesTheHeaderAndOneTypedLinePerShownLine) {
    Debuger::Wrn("first line");
    Debuger::Err("second line");
    openWindow();
    // The press helper is avoided here because its Step lets time pass. Step(0) runs the frame
    // that saves with the clock standing still, so savedFile computes the same ticks.
    GUI::Press("Save");
    Step(0);
    const fs::path file = savedFile(packageFolder());
    ASSERT_TRUE(fs::exists(file)) << "off mobile the file goes to the package folder";
    EXPECT_EQ(engine::File::ReadAllText(file),
              "com.nolt.game\n01/05/2026 09:07:03\n\nwarning:>first line\nerror:>second line\n");
    EXPECT_TRUE(nolt::test::LogCapture::LoggedExactly("日志已保存到>" + file.string()));
}

TEST_F(DebugerSaveTest, OnMobileAPendingExceptionIsSavedAloneToTheDataFolder) {
    ConfigureApplication({.platform = engine::RuntimePlatform::Android});
    Debuger::PopupException = true;
    Debuger::Log("a line");
    Debuger::OnSystemLog("IOException: disk", "at Save", engine::LogType::Exception);
    // One frame is enough to get a window with a Save button, since the pending exception opens
    // the console by itself.
    Step();
    GUI::Press("Save");
    Step(0);
    EXPECT_EQ(engine::File::ReadAllText(savedFile(dataFolder())), "IOException: disk\nat Save");
}

TEST_F(DebugerSaveTest, AFailedSaveIsAnErrorLine) {
    Debuger::Log("a line");
    openWindow();
    // With its target folder gone the write must fail, and the failure has to show up as a log
    // line instead of the success message.
    fs::remove_all(packageFolder());
    GUI::Press("Save");
    Step(0);
    EXPECT_TRUE(nolt::test::LogCapture::Logged("failed to save the log to "));
    EXPECT_FALSE(nolt::test::LogCapture::Logged("日志已保存到>"));
}

} // namespace

/*
 * Runs the terminal front end against small widget trees and compares the exact text it prints. A
 * test puts windows under the UI root, builds a front end on string streams and calls Frame(),
 * changing widgets in between to see what is printed again and what is not. Questions are answered
 * by the option or by lines from a pipe, and the buttons' click handlers note each answer in a
 * list. The root and the engine loop are shared by the whole process, which is why the tests run
 * on the FreshWorld fixture.
 */
#include "app/TerminalFrontEnd.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GList.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GRoot.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using app::PromptAnswer;
using app::TerminalFrontEnd;
using engine::ui::GButton;
using engine::ui::GComponent;

// The parent holds the widget, and the caller gets a shared pointer to it as well, so a test can
// go on changing it between frames.
template <class T> std::shared_ptr<T> add(GComponent& parent, const std::string& name) {
    auto widget = std::make_shared<T>();
    widget->name = name;
    parent.AddChild(widget);
    return widget;
}

class TerminalFrontEndTest : public nolt::test::FreshWorld {
protected:
    TerminalFrontEnd::Terminal terminal(bool interactive, int inputFd = -1) {
        return {&out, &err, inputFd, interactive};
    }
    // A status window with a line of text and a progress bar.
    void statusWindow() {
        auto window = add<GComponent>(engine::ui::GRoot::inst(), "LoadingWindow");
        tipText = add<engine::ui::GTextField>(*window, "tipTxt");
        tipText->UBBEnabled = true;
        bar = add<engine::ui::GProgressBar>(*window, "loadingProgress");
        // The bar is hidden, and the tests still expect its value in the status line, so the front
        // end must not skip a bar for being invisible.
        bar->SetVisible(false);
    }
    // Shows a finished update in the status window, then closes the window and lets its bar go.
    void finishAndClose(TerminalFrontEnd& frontEnd) {
        statusWindow();
        tipText->SetText("Updating 3.00/3.00M");
        bar->SetValue(100);
        frontEnd.Frame();
        engine::ui::GRoot::inst().GetChild("LoadingWindow")->Dispose();
        bar.reset();
    }
    // A question with a title, a marked-up question and two answers.
    void questionWindow() {
        // The handlers note the click but do not hide the window, so a question stays open until
        // the test hides it. Cancel also asks the application to quit, as a declined question does
        // in the game. The close button has no title and must not appear among the numbered
        // answers.
        question = add<GComponent>(engine::ui::GRoot::inst(), "ConfirmWindow");
        add<engine::ui::GTextField>(*question, "title")->SetText("Notice");
        add<engine::ui::GRichTextField>(*question, "tipLabel")->SetText("Retry [color=#ff0000]now[/color]?");
        add<GButton>(*question, "close")->onClick.Add([this] { answers.push_back("close"); });
        auto confirm = add<GButton>(*question, "confirmBtn");
        confirm->title = "Confirm";
        confirm->onClick.Add([this] { answers.push_back("yes"); });
        auto cancel = add<GButton>(*question, "cancelBtn");
        cancel->title = "Cancel";
        cancel->onClick.Add([this] {
            answers.push_back("no");
            engine::Application::Quit();
        });
    }

    std::ostringstream out;
    std::ostringstream err;
    std::shared_ptr<engine::ui::GTextField> tipText;
    std::shared_ptr<engine::ui::GProgressBar> bar;
    std::shared_ptr<GComponent> question;
    std::vector<std::string> answers;
};

TEST_F(TerminalFrontEndTest, OnATerminalTheStatusIsOneLineRedrawnInPlace) {
    statusWindow();
    TerminalFrontEnd frontEnd(terminal(true), PromptAnswer::Ask);
    tipText->SetText("Updating [color=#d7d2c5]1.50[/color]/3M");
    // The bar is 20 cells wide: 42 percent of 20 is 8.4, so 8 cells are filled and 12 are not. The
    // carriage return and the escape code go back to the start of the line and clear it.
    bar->SetValue(42);
    frontEnd.Frame();
    frontEnd.Frame();
    EXPECT_EQ(out.str(), "\r\x1b[K[########------------]  42% Updating 1.50/3M") << "drawn once while unchanged";
    // A negative value means that progress can't be measured. The percentage gives way to blanks
    // of the same width, so the text keeps its column.
    bar->SetValue(-100);
    out.str("");
    frontEnd.Frame();
    EXPECT_EQ(out.str(), "\r\x1b[K[<=>                 ]      Updating 1.50/3M") << "no measurable progress";
}

// The status window shows a finished update, and then it closes.
constexpr const char* kFinishedLine = "\r\x1b[K[####################] 100% Updating 3.00/3.00M\n";

TEST_F(TerminalFrontEndTest, TheLineOfAWindowThatClosedStaysAndTheNextWindowsLineFollowsIt) {
    TerminalFrontEnd frontEnd(terminal(true), PromptAnswer::Ask);
    finishAndClose(frontEnd);
    statusWindow();
    tipText->SetText("Loading...");
    bar->SetValue(-1);
    frontEnd.Frame();
    // The finished line ends with a newline before the next one is drawn. Without it the new
    // window's line would wipe out the last state of the update.
    EXPECT_EQ(out.str(), std::string(kFinishedLine) + "\r\x1b[K[<=>                 ]      Loading...");
}

TEST_F(TerminalFrontEndTest, TheLineOfAWindowThatClosedStaysWhenTheNextLineHasNoBar) {
    TerminalFrontEnd frontEnd(terminal(true), PromptAnswer::Ask);
    finishAndClose(frontEnd);
    auto window = add<GComponent>(engine::ui::GRoot::inst(), "LoadingWindow");
    // This window has no progress bar at all, so its line is the bare text without brackets or
    // padding.
    add<engine::ui::GTextField>(*window, "tipTxt")->SetText("Connecting...");
    frontEnd.Frame();
    EXPECT_EQ(out.str(), std::string(kFinishedLine) + "\r\x1b[KConnecting...");
}

TEST_F(TerminalFrontEndTest, ElsewhereTheStatusIsPrintedAgainOnlyWhenItChanges) {
    statusWindow();
    TerminalFrontEnd frontEnd(terminal(false), PromptAnswer::Ask);
    tipText->SetText("Checking for updates...");
    bar->SetValue(-100);
    frontEnd.Frame();
    // Away from a terminal the percentage is cut down to tens. 41 and 49 both give 40%, so the
    // second prints nothing, and 50 starts a new line.
    bar->SetValue(41);
    frontEnd.Frame();
    bar->SetValue(49);
    frontEnd.Frame();
    bar->SetValue(50);
    frontEnd.Frame();
    EXPECT_EQ(out.str(), "Checking for updates...\n[40%] Checking for updates...\n[50%] Checking for updates...\n");
}

TEST_F(TerminalFrontEndTest, EachPictureThatComesIntoViewGetsALineOfItsOwn) {
    statusWindow();
    tipText->SetText("Loading");
    auto splash = add<GComponent>(engine::ui::GRoot::inst(), "splash");
    auto picture = add<engine::ui::GImage>(*splash, "img");
    // The texture's name is what gets printed; the pixel data is left empty.
    picture->texture = std::make_shared<engine::Texture2D>("splash/health", 4, 4, std::vector<std::uint8_t>{});
    picture->SetAlpha(0);
    TerminalFrontEnd frontEnd(terminal(true), PromptAnswer::Ask);
    frontEnd.Frame();
    const std::string status = out.str();
    EXPECT_EQ(status.find("picture"), std::string::npos) << "not yet faded in";
    // A picture counts as in view while it is still fading in, long before it is fully opaque.
    picture->SetAlpha(0.2f);
    frontEnd.Frame();
    frontEnd.Frame();
    // The leading newline leaves the status line as it is, the picture's line follows, and the
    // status is then drawn afresh below it. The second frame adds nothing.
    EXPECT_EQ(out.str(), status + "\npicture: splash/health\n" + status)
        << "shown once, the status line drawn again under it";
    out.str("");
    picture->texture = std::make_shared<engine::Texture2D>("splash/yvra_9", 4, 4, std::vector<std::uint8_t>{});
    frontEnd.Frame();
    // The frame while the picture is hidden is needed: it is what lets the front end notice that
    // the picture was gone, so that the same name is printed again.
    splash->SetVisible(false);
    frontEnd.Frame();
    splash->SetVisible(true);
    frontEnd.Frame();
    EXPECT_EQ(out.str(), "\npicture: splash/yvra_9\n" + status + "\npicture: splash/yvra_9\n" + status)
        << "the next picture, and the same one again after it was out of view";
}

TEST_F(TerminalFrontEndTest, AQuestionIsShownOnceAndAnsweredByTheOption) {
    statusWindow();
    tipText->SetText("Checking for updates...");
    bar->SetValue(-100);
    // The status window is open as well, but the expected output starts with the question and
    // holds no status text: an open question comes first.
    questionWindow();
    TerminalFrontEnd frontEnd(terminal(false), PromptAnswer::Yes);
    frontEnd.Frame();
    EXPECT_EQ(out.str(), "\n== Notice ==\nRetry now?\n  [1] Confirm  [2] Cancel\n> Confirm\n");
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    question->SetVisible(false); // the window hides itself on a click; here the test does
    frontEnd.Frame();
    // The search starts before the final newline, so it finds the one that ends the line above,
    // and the rest is the last line. In "ab\ncd\n" it starts at 4, finds 2 and leaves "cd\n".
    EXPECT_EQ(out.str().substr(out.str().rfind('\n', out.str().size() - 2) + 1), "Checking for updates...\n")
        << "the status comes back once the question is gone";
}

TEST_F(TerminalFrontEndTest, QuittingAtAQuestionEndsTheLoopWithItsOwnCodeAndSaysWhy) {
    questionWindow();
    TerminalFrontEnd frontEnd(terminal(false), PromptAnswer::No);
    frontEnd.Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"no"}) << "no is the cancel button, not the close button";
    EXPECT_TRUE(engine::Engine::Instance().quitRequested());
    // The cancel handler calls Quit without a code, so this one has to come from the front end.
    EXPECT_EQ(engine::Engine::Instance().quitCode(), TerminalFrontEnd::kExitQuitAtPrompt);
    EXPECT_EQ(err.str(), "nolt-launcher: quit at the question \"Notice  Retry now?\" (answered Cancel)\n");
}

TEST_F(TerminalFrontEndTest, AListWindowOffersItsItemsAndConfirmsThePick) {
    auto window = add<GComponent>(engine::ui::GRoot::inst(), "SelectLanguageWindow");
    auto list = add<engine::ui::GList>(*window, "list");
    for (const char* language : {"English", "Deutsch"}) {
        auto item = add<GComponent>(*list, "item");
        // The button sits inside the list item and carries the title that is offered as an answer.
        auto pick = add<GButton>(*item, "selectBtn");
        pick->title = language;
        pick->onClick.Add([this, language] { answers.push_back(language); });
    }
    // In a list window this button confirms the choice, unlike the close button of a plain
    // question, which is not offered.
    add<GButton>(*window, "closeBtn")->onClick.Add([this] { answers.push_back("confirm"); });
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    TerminalFrontEnd frontEnd(terminal(false, pipeFds[0]), PromptAnswer::Ask);
    frontEnd.Frame();
    EXPECT_NE(out.str().find("[2] Deutsch"), std::string::npos) << out.str();
    ASSERT_EQ(::write(pipeFds[1], "2\n", 2), 2);
    frontEnd.Frame();
    // One typed answer leads to two clicks in the same frame, and the item must come before the
    // confirmation, or the old choice would be confirmed.
    EXPECT_EQ(answers, (std::vector<std::string>{"Deutsch", "confirm"}));
    ::close(pipeFds[1]);
    ::close(pipeFds[0]);

    answers.clear();
    // A second front end has not shown this question yet, so it handles the window that is still
    // open from the start. It clicks no item and just confirms.
    TerminalFrontEnd answering(terminal(false), PromptAnswer::No);
    answering.Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"confirm"}) << "--answer keeps the preselection";
}

TEST_F(TerminalFrontEndTest, ThePlayerAnswersOnTheInputAndAnEndedInputQuits) {
    questionWindow();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    TerminalFrontEnd frontEnd(terminal(false, pipeFds[0]), PromptAnswer::Ask);
    // The pipe is open but empty, so the frame has to return without waiting for a line.
    frontEnd.Frame();
    EXPECT_TRUE(answers.empty()) << "nothing typed yet: the loop goes on";
    // Both lines arrive in a single write, but a frame uses up one answer: the 7 is refused in the
    // first, and the rest has to be kept for the second.
    const std::string typed = "7\nconfirm\n";
    ASSERT_EQ(::write(pipeFds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    frontEnd.Frame();
    EXPECT_TRUE(answers.empty()) << "7 is no answer";
    frontEnd.Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"yes"}) << "a button's title answers too";
    ::close(pipeFds[1]);
    // The window is still open after the answer, so the front end asks again and now meets the end
    // of the input. Nobody could answer any more, so it must quit rather than wait.
    frontEnd.Frame();
    frontEnd.Frame();
    ::close(pipeFds[0]);
    EXPECT_EQ(engine::Engine::Instance().quitCode(), TerminalFrontEnd::kExitQuitAtPrompt);
    EXPECT_NE(err.str().find("the input has ended"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("answer with a number from 1 to 2, yes or no: "), std::string::npos);
}

} // namespace

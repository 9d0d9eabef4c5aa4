#pragma once
// Draws the UI tree on a terminal at the end of every frame. A window with buttons that have
// titles is a question: its texts and numbered buttons are printed once, and the answer comes
// from the player's input (one line: a number, a button's title, yes or no) or from the
// --answer option; the front end then clicks that button. In a window with a list the items are
// the choices and the window's own button confirms the pick (--answer keeps the preselection). Other windows are status
// windows: their progress bar and texts make one line, redrawn in place when the output is a terminal, printed again
// when it changes otherwise; the line of another window's bar starts a line of its own, so the last one stays. A
// question answered by quitting the app, or one that can get no answer because the input has ended, ends the loop with
// kExitQuitAtPrompt and says why. A picture (an image with a texture) that comes into view gets a line of its own,
// "picture: <texture name>". Main thread only.

#include "app/LauncherOptions.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class TerminalFrontEnd {
public:
    struct Terminal {
        std::ostream* out = nullptr; // the drawing
        std::ostream* err = nullptr; // the program's own messages
        int inputFd = -1;            // the player's answers, one per line; -1: no input
        bool interactive = false;    // out is a terminal: one status line updated in place
    };

    TerminalFrontEnd(Terminal terminal, PromptAnswer answer) : io(terminal), answer(answer) {}

    void Frame();
    // Ends a status line drawn in place, so what follows starts on a line of its own.
    void Close() { endLine(); }

    static constexpr int kExitQuitAtPrompt = 4;
    static constexpr int kBarWidth = 20;

private:
    struct Question {
        std::vector<std::string> texts;
        std::vector<std::shared_ptr<engine::ui::GButton>> choices; // titled buttons, in order
        std::vector<std::shared_ptr<engine::ui::GButton>> buttons; // every clickable button
        std::string key;
        // A list window: its items are the choices, and this button confirms the one picked.
        std::shared_ptr<engine::ui::GButton> confirm;
    };

    void showPictures();
    [[nodiscard]] std::optional<Question> findQuestion() const;
    struct Status {
        std::string line;
        std::shared_ptr<engine::ui::GProgressBar> bar; // the bar the line shows, if any
    };

    [[nodiscard]] Status status() const;
    void drawStatus();
    void show(const Question& question);
    void answerQuestion(const Question& question);
    [[nodiscard]] std::shared_ptr<engine::ui::GButton> choose(const Question& question, PromptAnswer with) const;
    [[nodiscard]] std::shared_ptr<engine::ui::GButton> parse(const Question& question, const std::string& line) const;
    void click(const Question& question, engine::ui::GButton& button);
    void endLine();
    // A whole line of input when one is there; never waits.
    [[nodiscard]] std::optional<std::string> readLine();

    Terminal io;
    PromptAnswer answer;
    std::string shownQuestion;
    std::vector<std::string> shownPictures;
    std::string drawnLine;
    std::weak_ptr<engine::ui::GProgressBar> drawnBar;
    bool lineOpen = false;
    std::string inputBuffer;
    bool inputEnded = false;
    int frames = 0;
};

} // namespace app

/*
 * Presents the engine's windows on a text terminal, one step per frame. Frame announces new
 * pictures, then looks for a window with titled buttons: if there is one it is printed once and
 * answered by clicking the real button, otherwise the status line is refreshed. The shown and
 * drawn members remember what was last printed, so an unchanged screen prints nothing. lineOpen
 * says that the cursor still stands behind a status line drawn in place, which endLine must finish
 * before other output. Input is polled and never waited for, so the engine's frames go on while a
 * question is open.
 */
#include "app/TerminalFrontEnd.h"

#include "engine/core/Engine.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GList.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTextField.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ostream>
#include <poll.h>
#include <unistd.h>

namespace app {

namespace {
using engine::ui::GButton;
using engine::ui::GObject;

// Texts, titled buttons, every clickable button and the first progress bar of a window, in
// drawing order. Texts inside buttons belong to the buttons.
struct Contents {
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<GButton>> choices;
    // Includes the untitled buttons, which cannot be offered by number but which choose finds by
    // name.
    std::vector<std::shared_ptr<GButton>> buttons;
    std::shared_ptr<engine::ui::GProgressBar> bar;
    // Of a list window: the window's own button that confirms the item picked.
    std::shared_ptr<GButton> confirm;
    // Set by a visible GList at any depth. Without one, findQuestion ignores the confirm button.
    bool hasList = false;
};

// Walks the tree depth first and adds to what contents already holds, so several windows can be
// gathered into one. Bars, buttons and text fields end the descent: nothing beneath them is
// visited.
void collect(const std::shared_ptr<GObject>& object, Contents& contents, bool inList = false) {
    // Progress bars keep their value while hidden; the line shows it all the same.
    if (auto bar = std::dynamic_pointer_cast<engine::ui::GProgressBar>(object)) {
        if (!contents.bar) {
            contents.bar = bar;
        }
        return;
    }
    if (!object->visible() || object->alpha() <= 0) {
        return;
    }
    if (auto button = std::dynamic_pointer_cast<GButton>(object)) {
        contents.buttons.push_back(button);
        if (!button->title.empty()) {
            contents.choices.push_back(button);
        } else if (!inList && !contents.confirm) {
            // The first untitled button outside a list. Those inside a list belong to its items
            // and must not be taken for the confirmation.
            contents.confirm = button;
        }
        return;
    }
    if (auto* field = object->asTextField()) {
        if (auto text = field->plainText(); !text.empty()) {
            contents.texts.push_back(std::move(text));
        }
        return;
    }
    if (auto* component = object->asCom()) {
        // Passed down to the children, so a button nested deep inside an item still counts as part
        // of the list.
        const bool list = inList || dynamic_cast<engine::ui::GList*>(component) != nullptr;
        contents.hasList = contents.hasList || list;
        for (const auto& child : component->children()) {
            collect(child, contents, list);
        }
    }
}

// Texture names of the pictures a player sees, in drawing order.
void collectPictures(const std::shared_ptr<GObject>& object, std::vector<std::string>& names) {
    // A hidden or fully transparent component also hides everything beneath it.
    if (!object->visible() || object->alpha() <= 0) {
        return;
    }
    if (auto* image = object->asImage()) {
        if (image->texture) {
            names.push_back(image->texture->name());
        }
        return;
    }
    if (auto* component = object->asCom()) {
        for (const auto& child : component->children()) {
            collectPictures(child, names);
        }
    }
}

std::string lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // of UTF-8 text can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trim(const std::string& text) {
    // Stripping the carriage return lets lines that end in CR LF match too; readLine has removed
    // the newline already.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string joined(const std::vector<std::string>& texts) {
    std::string line;
    for (const auto& text : texts) {
        line += (line.empty() ? "" : "  ") + text;
    }
    return line;
}

std::shared_ptr<GButton> named(const std::vector<std::shared_ptr<GButton>>& buttons,
                               std::initializer_list<const char*> names) {
    // The order of the names outranks the drawing order: for confirmBtn then centerYes, a
    // confirmBtn drawn last still wins.
    for (const char* name : names) {
        for (const auto& button : buttons) {
            if (button->name == name) {
                return button;
            }
        }
    }
    return nullptr;
}

// The status line: the windows' texts after their bar, drawn as a terminal or a log shows it.
std::string statusLine(const Contents& contents, bool interactive, int frames) {
    const std::string texts = joined(contents.texts);
    const auto& bar = contents.bar;
    if (!bar) {
        return texts;
    }
    // A bar with an empty range, or with a value outside it, has no meaningful percentage.
    const bool measurable = bar->max > bar->min && bar->value() >= bar->min && bar->value() <= bar->max;
    if (!interactive) {
        if (!measurable) {
            return texts;
        }
        // Rounded down to tens, so 0.47 reads 40%. As drawStatus skips an unchanged line, a log
        // gets a new one per ten percent and not one for each small step.
        const int tens = static_cast<int>(std::floor(bar->percent() * 10)) * 10;
        return "[" + std::to_string(tens) + "%] " + texts;
    }
    constexpr int kBarWidth = TerminalFrontEnd::kBarWidth;
    std::string drawn(kBarWidth, measurable ? '-' : ' ');
    if (measurable) {
        const auto filled = static_cast<std::size_t>(std::lround(bar->percent() * kBarWidth));
        std::fill_n(drawn.begin(), filled, '#');
        const auto percent = std::to_string(static_cast<int>(std::lround(bar->percent() * 100)));
        // The figure is padded to three characters, so the texts do not shift as it grows from 5
        // to 100.
        return "[" + drawn + "] " + std::string(3 - std::min<std::size_t>(3, percent.size()), ' ') + percent + "% " +
               texts;
    }
    // No measurable progress: a marker that moves, so the player sees the program is alive.
    const int position = (frames / 8) % (kBarWidth - 2);
    // The marker moves one column every 8 frames and starts over after kBarWidth - 2 positions.
    // Its last start is therefore kBarWidth - 3, where its three characters just fit and the width
    // stays the same.
    drawn.replace(static_cast<std::size_t>(position), 3, "<=>");
    // The six blanks take the place of the padded percentage, so the texts start in the same
    // column either way.
    return "[" + drawn + "]      " + texts;
}

} // namespace

void TerminalFrontEnd::Frame() {
    ++frames;
    // Once a quit is requested, nothing more is drawn and no further input is read.
    if (engine::Engine::Instance().quitRequested()) {
        return;
    }
    showPictures();
    const auto question = findQuestion();
    if (!question) {
        // Forgotten as soon as no question is open, so the same question asked again later is
        // printed again.
        shownQuestion.clear();
        drawStatus();
        return;
    }
    // An open question is printed once, while its answer is looked for in every frame.
    if (question->key != shownQuestion) {
        show(*question);
        shownQuestion = question->key;
    }
    answerQuestion(*question);
}

void TerminalFrontEnd::showPictures() {
    std::vector<std::string> pictures;
    for (const auto& window : engine::ui::GRoot::inst().children()) {
        if (window->onStage()) {
            collectPictures(window, pictures);
        }
    }
    for (const auto& name : pictures) {
        // Compared with the names of the previous frame alone, so a picture that vanished and
        // comes back is announced again.
        if (std::find(shownPictures.begin(), shownPictures.end(), name) == shownPictures.end()) {
            // A status line drawn in place is redrawn under the picture's line.
            if (lineOpen) {
                endLine();
            }
            *io.out << "picture: " << name << '\n' << std::flush;
        }
    }
    shownPictures = std::move(pictures);
}

std::optional<TerminalFrontEnd::Question> TerminalFrontEnd::findQuestion() const {
    const auto& windows = engine::ui::GRoot::inst().children();
    // The top-most window asks first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!(*it)->onStage()) {
            continue;
        }
        Contents contents;
        collect(*it, contents);
        // A window without titled buttons asks nothing, and the search goes on to the one below
        // it.
        if (contents.choices.empty()) {
            continue;
        }
        Question question{
            contents.texts, contents.choices, contents.buttons, {}, contents.hasList ? contents.confirm : nullptr};
        // The key joins texts and titles, as in "Update  Download now?|Yes|No". A change in any of
        // them makes it a new question, which is printed again.
        question.key = joined(question.texts);
        for (const auto& choice : question.choices) {
            question.key += "|" + choice->title;
        }
        return question;
    }
    return std::nullopt;
}

// Gathers all windows on stage into one line: their texts are joined, and the first bar in drawing
// order is the one shown.
TerminalFrontEnd::Status TerminalFrontEnd::status() const {
    Contents contents;
    for (const auto& window : engine::ui::GRoot::inst().children()) {
        if (window->onStage()) {
            collect(window, contents);
        }
    }
    return {statusLine(contents, io.interactive, frames), contents.bar};
}

void TerminalFrontEnd::drawStatus() {
    const auto [line, bar] = status();
    if (line == drawnLine) {
        return;
    }
    // Another window's bar, or none after one: the line the last bar left (a finished update, say)
    // stays on screen. Compared by owner, so a bar whose window has gone still counts as another.
    const std::weak_ptr<engine::ui::GProgressBar> now = bar;
    // Weak pointers have no equality test; they share an owner when neither is ordered before the
    // other. Two empty ones count as the same, so going from no bar to no bar does not end the
    // line.
    if (drawnBar.owner_before(now) || now.owner_before(drawnBar)) {
        endLine();
    }
    // Stored after endLine, which clears drawnLine.
    drawnLine = line;
    drawnBar = bar;
    if (line.empty()) {
        endLine();
        return;
    }
    // In place, a carriage return and the erase-to-end sequence come before the text; without the
    // erasing, a shorter line would leave the tail of the longer one. Otherwise each changed line
    // is written on its own.
    if (io.interactive) {
        *io.out << "\r\x1b[K" << line << std::flush;
        lineOpen = true;
        return;
    }
    *io.out << line << '\n' << std::flush;
}

void TerminalFrontEnd::endLine() {
    if (lineOpen) {
        *io.out << '\n';
    }
    lineOpen = false;
    // Forgetting the text makes drawStatus draw again even if the status has not changed, because
    // the line is no longer the current one on screen.
    drawnLine.clear();
}

void TerminalFrontEnd::show(const Question& question) {
    endLine();
    *io.out << '\n';
    for (std::size_t i = 0; i < question.texts.size(); ++i) {
        *io.out << (i == 0 && question.texts.size() > 1 ? "== " + question.texts[i] + " ==" : question.texts[i])
                << '\n';
    }
    std::string choices;
    for (std::size_t i = 0; i < question.choices.size(); ++i) {
        // Numbered from 1, which parse undoes when it looks the choice up.
        choices += "  [" + std::to_string(i + 1) + "] " + question.choices[i]->title;
    }
    *io.out << choices << '\n';
    if (answer == PromptAnswer::Ask) {
        *io.out << "answer [1-" << question.choices.size() << "]: ";
    }
    *io.out << std::flush;
}

void TerminalFrontEnd::answerQuestion(const Question& question) {
    if (answer != PromptAnswer::Ask) {
        // When no button fits the preset answer, nothing is clicked and the next frame tries
        // again.
        if (auto button = choose(question, answer)) {
            click(question, *button);
        }
        return;
    }
    // No line can mean that the player has not finished typing or that none will ever come;
    // inputEnded tells the two apart, and the second ends the run.
    const auto line = readLine();
    if (!line) {
        if (inputEnded) {
            *io.out << '\n';
            *io.err << "nolt-launcher: the input has ended, so the question \"" << joined(question.texts)
                    << "\" gets no answer\n";
            engine::Engine::Instance().RequestQuit(kExitQuitAtPrompt);
        }
        return;
    }
    auto button = parse(question, *line);
    if (!button) {
        *io.out << "answer with a number from 1 to " << question.choices.size() << ", yes or no: " << std::flush;
        return;
    }
    click(question, *button);
}

std::shared_ptr<GButton> TerminalFrontEnd::choose(const Question& question, PromptAnswer with) const {
    // A list window answered yes or no keeps the item it picked.
    if (question.confirm && with != PromptAnswer::Ask) {
        return question.confirm;
    }
    if (with == PromptAnswer::Yes) {
        // Searched among all the buttons, not just the titled choices, since a window may confirm
        // or close with an untitled one.
        if (auto yes = named(question.buttons, {"confirmBtn", "centerYes"})) {
            return yes;
        }
    }
    if (with == PromptAnswer::No) {
        if (auto no = named(question.buttons, {"cancelBtn", "close"})) {
            return no;
        }
    }
    // A question with one answer takes it whatever was asked for.
    return question.choices.size() == 1 ? question.choices.front() : nullptr;
}

std::shared_ptr<GButton> TerminalFrontEnd::parse(const Question& question, const std::string& line) const {
    const std::string text = lower(trim(line));
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) {
        // A plain number is a position and nothing else: "2" picks the second choice, and one out
        // of range is refused without being compared with the titles.
        return number >= 1 && number <= question.choices.size() ? question.choices[number - 1] : nullptr;
    }
    if (text == "y" || text == "yes") {
        return choose(question, PromptAnswer::Yes);
    }
    if (text == "n" || text == "no") {
        return choose(question, PromptAnswer::No);
    }
    for (const auto& choice : question.choices) {
        // An empty line matches nothing here, because each choice has a title.
        if (lower(choice->title) == text) {
            return choice;
        }
    }
    return nullptr;
}

// What the player sees as the answer: the button's title, or for a list window's confirmation the item
// it keeps.
std::string answerTitle(const std::vector<std::shared_ptr<GButton>>& choices, const GButton& button) {
    if (!button.title.empty()) {
        return button.title;
    }
    // A list's confirm button has no title, so the selected item stands for the answer; with none
    // selected, the button's name does.
    for (const auto& choice : choices) {
        if (choice->selected) {
            return choice->title;
        }
    }
    return button.name;
}

void TerminalFrontEnd::click(const Question& question, GButton& button) {
    // Read before the click, whose handlers may change the buttons or the selection.
    const std::string title = answerTitle(question.choices, button);
    *io.out << "> " << title << '\n' << std::flush;
    (void)button.FireClick();
    // A pick in a list window is confirmed at once.
    if (question.confirm && &button != question.confirm.get()) {
        (void)question.confirm->FireClick();
    }
    auto& loop = engine::Engine::Instance();
    // Frame asks nothing once a quit is requested, so a request seen here came from the clicks
    // just made.
    if (!loop.quitRequested()) {
        return;
    }
    *io.err << "nolt-launcher: quit at the question \"" << joined(question.texts) << "\" (answered " << title << ")\n";
    // A quit with code 0 would pass for a completed run, so it is given the code for quitting at a
    // question; another code is kept.
    if (loop.quitCode() == 0) {
        loop.RequestQuit(kExitQuitAtPrompt);
    }
}

std::optional<std::string> TerminalFrontEnd::readLine() {
    while (io.inputFd >= 0 && !inputEnded) {
        // One read may bring several lines. Each call hands out one and leaves the rest in the
        // buffer for later questions.
        if (const auto newline = inputBuffer.find('\n'); newline != std::string::npos) {
            std::string line = inputBuffer.substr(0, newline);
            inputBuffer.erase(0, newline + 1);
            return line;
        }
        pollfd ready{io.inputFd, POLLIN, 0};
        // The zero timeout makes this a mere look: with nothing to read, the frame goes on and the
        // next one looks again.
        if (::poll(&ready, 1, 0) <= 0) {
            return std::nullopt;
        }
        char chunk[256];
        const auto got = ::read(io.inputFd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the end of the input, and a read error other than an interruption is treated the
        // same way.
        if (got <= 0) {
            inputEnded = true;
            break;
        }
        inputBuffer.append(chunk, static_cast<std::size_t>(got));
    }
    // A last answer without its newline still counts.
    if (inputEnded && !inputBuffer.empty()) {
        std::string line = std::move(inputBuffer);
        inputBuffer.clear();
        return line;
    }
    // A negative descriptor means there is no input at all; marking it as ended makes
    // answerQuestion quit instead of waiting for ever.
    if (io.inputFd < 0) {
        inputEnded = true;
    }
    return std::nullopt;
}

} // namespace app

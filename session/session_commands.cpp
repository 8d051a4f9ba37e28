// The session's side of the game's commands (session/commands.hpp): when one may act, what the
// session does itself, and the hint, asked for at any moment and worked out for a game at rest.
#include "screens/access.hpp"
#include "screens/help_route.hpp"
#include "screens/savegame.hpp"
#include "session/session.hpp"
#include "session/texts.hpp"

namespace zarnith {
namespace {

constexpr std::string_view hintTitle = "Hint";

// The game's menu item that the command is, on the screen that shows it.
Control* itemOf(const CommandRow& row, const Screen& shown) {
    return row.item.empty() ? nullptr : shown.find(row.item);
}

} // namespace

bool Session::available(Command command) const {
    Screen* shown = run_->shown();
    if (shown == nullptr || run_->ended() || !run_->boxes().empty() || !questions_.empty() ||
        !offeredOn(command, shown->id()))
        return false;
    Screen& screen = *shown;
    switch (command) {
    case Command::Exit:
        if (Control* item = itemOf(rowOf(command), screen))
            return run_->clickable(*item) == Refusal::None;
        return run_->closable(screen) == Refusal::None;
    case Command::About:
    case Command::Credits: {
        Control* item = itemOf(rowOf(command), screen);
        return item != nullptr && run_->clickable(*item) == Refusal::None;
    }
    case Command::HowToPlay: {
        const std::vector<Control*> route = helpRoute(screen);
        return !route.empty() && run_->clickable(*route.front()) == Refusal::None;
    }
    case Command::OpenGame:
        return storage_ != nullptr;
    case Command::GoBack:
        // Going back sets the game as it stands aside, so it needs a game that can be kept.
        return autosaving_ && stage_ == Stage::Playing && !timeline().empty();
    case Command::SaveGame:
    case Command::ReadableColours:
    case Command::Zoom:
    case Command::Hint:
    case Command::SaveRecording:
    case Command::Whereabouts:
        return true;
    case Command::Count:
        break;
    }
    return false;
}

bool Session::perform(Command command, std::size_t choice) {
    if (!available(command))
        return false;
    Screen& shown = *run_->shown();
    switch (command) {
    case Command::Exit:
        // The main menu's own item, as the player would pick it; elsewhere the close box.
        if (Control* item = itemOf(rowOf(command), shown))
            click(*item);
        else
            close(shown);
        break;
    case Command::About:
    case Command::Credits:
        click(*itemOf(rowOf(command), shown));
        break;
    case Command::HowToPlay:
        // Each click as the player's own, so that a recording replays it.
        for (Control* control : helpRoute(shown)) {
            if (click(*control) != Refusal::None)
                break;
        }
        break;
    case Command::OpenGame:
        chooseGame();
        break;
    case Command::GoBack:
        chooseBackPoint();
        break;
    case Command::Hint:
        hint_.wanted = true;
        offerHint();
        break;
    case Command::Whereabouts:
        // The game hears nothing of it: no input, nothing recorded.
        host_.say(whereabouts(*run_));
        break;
    case Command::SaveGame:
    case Command::ReadableColours:
    case Command::Zoom:
    case Command::SaveRecording:
    case Command::Count:
        host_.carryOut(command, choice);
        break;
    }
    return true;
}

// The hint is worked out for a game at rest, whose state a saved game holds whole: asked while
// the clock runs (a battle's turn in motion), it waits for the rest, without holding anything
// up.
void Session::offerHint() {
    if (!hint_.wanted || !run_->settled() || !questions_.empty())
        return;
    if (hint_.handedOut && hint_.run == run_.get() && hint_.revision == run_->revision())
        return;
    hint_.handedOut = true;
    hint_.run = run_.get();
    hint_.revision = run_->revision();
    host_.workOutHint(++hint_.serial, {saveText(*run_), timeline().text()});
}

void Session::hintFound(std::uint64_t serial, const HintAnswer& answer) {
    if (!hint_.wanted || !hint_.handedOut || serial != hint_.serial)
        return;
    hint_.handedOut = false;
    if (hint_.run != run_.get() || hint_.revision != run_->revision() || !run_->settled() ||
        !questions_.empty()) {
        // The game has moved on: the hint is for the state it comes to rest in next.
        offerHint();
        return;
    }
    hint_.wanted = false;
    Question question;
    question.kind = Question::Kind::Information;
    question.text = answer.text;
    question.title = hintTitle;
    question.unbidden = true;
    if (answer.backTo && *answer.backTo < timeline().size() && available(Command::GoBack)) {
        question.kind = Question::Kind::Question;
        question.text += " " + answer.offer;
        question.answers = {std::string(texts::yes), std::string(texts::no)};
        question.escapeAnswer = 1;
        ask(std::move(question), [this, point = *answer.backTo](std::size_t choice) {
            if (choice == 0)
                goBack(point);
        });
        return;
    }
    question.answers.emplace_back(texts::ok);
    ask(std::move(question), {});
}

} // namespace zarnith

#include "session/recording.hpp"

#include "model/flags.hpp"
#include "model/words.hpp"

#include <ctime>

namespace zarnith {
namespace {

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char text[32] = "";
    // When the time cannot be converted the text stays empty, and the header goes without a date.
    if (gmtime_r(&now, &utc) != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// A caption with a line break cannot stand in one line of a script.
bool oneLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

} // namespace

std::string stateExpectations(const Run& run) {
    std::string out;
    const auto line = [&out](const std::string& text) { out += text + '\n'; };
    for (int i = 0; i < screenCount; ++i) {
        const auto id = static_cast<ScreenId>(i);
        const std::string name(screenName(id));
        const Screen* screen = run.existing(id);
        if (screen == nullptr) {
            line("expect absent " + name);
            continue;
        }
        line("expect exists " + name);
        line("expect background " + name +
             (screen->background() == Background::Black ? " black" : " default"));
        for (const Control* control : screen->controls()) {
            const std::string x = control->fullName();
            // A caption with a line break would split the expectation in two, so it goes
            // unchecked; the control's flags are still written.
            if (oneLine(control->caption()))
                line("expect " + x + " = " + quoted(control->caption()));
            for (const ControlFlag& flag : controlFlags) {
                // Only the flags that this kind of control has are written, each in the words for
                // its present value.
                if (flag.of(control->kind()))
                    line("expect " + x + " " + std::string(flag.words((control->*flag.read)())));
            }
        }
        if (screen->focused() != nullptr)
            line("expect focus " + screen->focused()->fullName());
    }
    const Screen* shown = run.shown();
    line("expect shown" + (shown == nullptr ? std::string() : " " + std::string(shown->name())));
    const std::size_t boxes = run.boxes().size();
    line(boxes == 0 ? std::string("expect nobox") : "expect boxes " + std::to_string(boxes));
    if (run.ended())
        line("expect ended");
    return out;
}

Recording::Recording(Run& run) : run_(&run), rounds_(run.rounds()) {
    write(header());
}

std::string Recording::header() const {
    return "# A game of Zarnith " ZARNITH_VERSION ", recorded " + utcNow() +
           ".\n"
           "# Replay it with `zarnith-script FILE`, which checks it, or watch it with\n"
           "# `zarnith --replay FILE`.\n";
}

void Recording::restart(Run& run, std::string_view file) {
    run_ = &run;
    // Rounds are counted by each run for itself: a mark left from the old run could exceed the new
    // count, and the unsigned difference in pendingTicks() would wrap.
    rounds_ = run.rounds();
    finished_ = false;
    text_.clear();
    write(header() + "load " + quoted(file) +
              "\n# The saved game's state, so that a replay from another one stops here.\n" +
              stateExpectations(run) + "# The game from there.\n",
          true);
}

void Recording::wentBack(Run& run, std::size_t point) {
    note("goback " + std::to_string(point));
    run_ = &run;
    rounds_ = run.rounds();
}

void Recording::setSink(Sink sink) {
    sink_ = std::move(sink);
    // `anew` is true because this is the whole text, not an addition; later pieces then follow
    // without a gap.
    if (sink_)
        sink_(text_, true);
}

Refusal Recording::click(Control& control) {
    const Refusal refusal = run_->click(control);
    if (refusal == Refusal::None)
        note("click " + control.fullName());
    return refusal;
}

Refusal Recording::secondClick(Control& control) {
    const Refusal refusal = run_->secondClick(control);
    if (refusal == Refusal::None)
        note("secondclick " + control.fullName());
    return refusal;
}

Refusal Recording::focus(Control& control) {
    const Refusal refusal = run_->focus(control);
    if (refusal == Refusal::None)
        note("focus " + control.fullName());
    return refusal;
}

Refusal Recording::key(Screen& screen, Key key) {
    const Refusal refusal = run_->key(screen, key);
    if (refusal == Refusal::None)
        note("key " + std::string(screen.name()) + " " + std::string(keyName(key)));
    return refusal;
}

Refusal Recording::close(Screen& screen) {
    const Refusal refusal = run_->close(screen);
    if (refusal == Refusal::None)
        note("close " + std::string(screen.name()));
    return refusal;
}

Refusal Recording::dismiss() {
    std::string box;
    // The box is described before the run is asked to dismiss it, while it is still the last of
    // the open ones. If its title or text has a line break, `ok` is written alone.
    if (!run_->boxes().empty()) {
        const Box& innermost = run_->boxes().back();
        if (oneLine(innermost.title) && oneLine(innermost.text))
            box = "expect box " + std::string(iconName(innermost.icon)) + " " +
                  quoted(innermost.title) + " " + quoted(innermost.text) + "\n";
    }
    const Refusal refusal = run_->dismiss();
    if (refusal == Refusal::None)
        note(box + "ok");
    return refusal;
}

// With the mark at 40 and the run at 55 this gives `tick 15`; with no rounds between two inputs it
// gives nothing, and their lines stand together.
std::string Recording::pendingTicks() const {
    const std::uint64_t rounds = run_->rounds() - rounds_;
    return rounds == 0 ? std::string() : "tick " + std::to_string(rounds) + "\n";
}

void Recording::note(const std::string& line) {
    if (finished_)
        return;
    write(pendingTicks() + line + "\n");
    // The mark moves after pendingTicks() has used the old one; moved earlier, each difference
    // would be zero and a replay would lose its ticks.
    rounds_ = run_->rounds();
    if (run_->ended()) {
        write("\n# The game has ended; a replay of the same game ends in the same state.\n" +
              stateExpectations(*run_));
        finished_ = true;
    }
}

void Recording::write(const std::string& text, bool anew) {
    text_ += text;
    if (sink_)
        sink_(text, anew);
}

// Changes neither the mark nor the sink, so the game can go on afterwards: the rounds shown here
// are written again, in full, before the next input. A finished recording already ends with its
// state and is given as it is.
std::string Recording::snapshot() const {
    if (finished_)
        return text_;
    return text_ + pendingTicks() +
           "\n# The game so far; a replay of it comes to the same state.\n" +
           stateExpectations(*run_);
}

} // namespace zarnith

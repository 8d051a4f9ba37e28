/*
 * Plays a script of one-line commands against a game run and writes what happens to a stream. A
 * line passes through `release`, which settles the fate of boxes held back from the start, then
 * `perform`, which numbers it and turns exceptions into a reported error, then `execute`, which
 * splits it into words and acts on the run. An action the run refuses stops the script, while an
 * `expect` that does not hold is only counted and play goes on. `load` and `goback` put a new run
 * in place of the old one, so `run_` and `timeline_` have to change together with `owned_`.
 */
#include "tools/script/console.hpp"

#include "model/flags.hpp"
#include "model/snapshot.hpp"
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/timeline_file.hpp"
#include "tools/script/words.hpp"

#include <algorithm>
#include <charconv>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace zarnith::script {
namespace {

// A line that cannot be carried out: an unknown command or control, a malformed line, or an
// action that cannot happen now. It stops the script.
// Its message is kept whole, so that a NUL byte from the script does not cut it short.
struct ScriptError : std::runtime_error {
    // what() returns only the fixed text, so a handler has to read `message` to learn the cause.
    explicit ScriptError(std::string text) : std::runtime_error("script error"), message(text) {}
    std::string message;
};

// A control whose screen and name are known to be declared. That says nothing of whether the
// screen exists in the run at the moment; users look that up themselves.
struct Target {
    ScreenId screen;
    std::string name; // SCREEN.CONTROL as written
    std::string control;
};

// Splits at the first dot, so "A.B.C" means control "B.C" of screen "A". The names are checked
// against the declared screens and not against the run, so a misspelt name is an error even while
// its screen is absent. Callers rely on this check when they dereference the result of find()
// without testing it.
Target resolve(const std::string& word) {
    const auto dot = word.find('.');
    if (dot == std::string::npos)
        throw ScriptError("expected SCREEN.CONTROL, got \"" + word + "\"");
    const auto screen = screenByName(word.substr(0, dot));
    if (!screen)
        throw ScriptError("unknown screen \"" + word.substr(0, dot) + "\"");
    std::string control = word.substr(dot + 1);
    if (declared(*screen).find(control) == nullptr)
        throw ScriptError("unknown control \"" + word + "\"");
    return {*screen, word, std::move(control)};
}

ScreenId screenNamed(const std::string& word) {
    const auto screen = screenByName(word);
    if (!screen)
        throw ScriptError("unknown screen \"" + word + "\"");
    return *screen;
}

// Compares with iconName, which `describe` also prints, so the words a script may write are the
// words it sees in the output.
Icon iconNamed(const std::string& word) {
    for (Icon icon : {Icon::None, Icon::Error, Icon::Warning, Icon::Information}) {
        if (iconName(icon) == word)
            return icon;
    }
    throw ScriptError("unknown icon \"" + word + "\" (none, error, warning or information)");
}

// The whole word must be the number: "12x" leaves `end` at the x and is refused, as are an empty
// word, "+3" and a value too large for long. "-1" parses, so the sign needs its own test.
long count(const std::string& word) {
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < 0)
        throw ScriptError("expected a count, got \"" + word + "\"");
    return value;
}

// `wanted` includes the command word itself: 1 for `ok`, 2 for `click SCREEN.CONTROL`.
void arguments(const std::vector<std::string>& words, std::size_t wanted, const char* usage) {
    if (words.size() != wanted)
        throw ScriptError(std::string("usage: ") + usage);
}

std::string describe(const Box& box) {
    return "box " + std::string(iconName(box.icon)) + " " + quoted(box.title) + " " +
           quoted(box.text);
}

} // namespace

// A newline ends a line and does not start another: "a\nb\n" gives "a" and "b" and then the end,
// while an empty line in the middle is delivered as an empty string.
bool TextSource::next(std::string& line) {
    if (at_ >= text_.size())
        return false;
    // npos is the largest value of its type, so min() turns a missing last newline into the end of
    // the text. `at_` then lands one past the size, which the test above allows for.
    const std::size_t end = std::min(text_.find('\n', at_), text_.size());
    line.assign(text_, at_, end - at_);
    at_ = end + 1;
    return true;
}

// The run is made by play(), so lines can be performed only once that has begun.
Console::Console(LineSource& source, std::ostream& out) : source_(&source), out_(out) {}

// Works on a run that belongs to the caller. `owned_` is not set here, and by that `load` and
// `goback` know that they may not replace the run.
Console::Console(Run& run, std::ostream& out) : out_(out), run_(&run) {
    timeline_.begin(run, {});
}

Console::~Console() = default;

// Makes the run, reads the source to its end or to the first error, then closes what is still
// open. Answering a box may open another, so the boxes are looked at again after each dismissal.
ExitStatus Console::play() {
    owned_ = std::make_unique<Run>(*this, makeScreen);
    run_ = owned_.get();
    if (start_ != nullptr) {
        restore(*run_, *start_);
        timeline_.begin(*run_, {});
    } else {
        // Set before start(), so that a box opened during the call is held by boxOpened and not
        // printed at once.
        holding_ = true;
        run_->start();
    }
    readLines();
    // Still holding here means that the script had nothing but blank lines and comments, so no
    // line has decided about the held text and it is printed now.
    if (holding_) {
        holding_ = false;
        out_ << held_;
    }
    // The boxes still open are answered, so that their handlers finish.
    while (!run_->boxes().empty())
        run_->dismiss();
    return summary();
}

// An error outranks failed expectations, because the lines after it were never played: one failure
// followed by an error gives Error, not Failed.
ExitStatus Console::summary() {
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    out_.flush();
    if (error_)
        return ExitStatus::Error;
    return failed_ > 0 ? ExitStatus::Failed : ExitStatus::Held;
}

// Both ways write the same text with its newline, so output that was held looks no different once
// it is printed.
void Console::boxOpened(const Box& box) {
    if (holding_)
        held_ += describe(box) + '\n';
    else
        out_ << describe(box) << '\n';
}

// The first line that is neither blank nor a comment decides. If it is `load`, the held boxes are
// dropped, since they belong to the run about to be replaced; otherwise they are printed ahead of
// the line's own output. A malformed line counts as not loading.
void Console::release(const std::string& line) {
    if (!holding_ || isBlankOrComment(line))
        return;
    holding_ = false;
    std::string problem;
    const auto words = splitWords(line, problem);
    const bool loading = words && !words->empty() && (*words)[0].text == "load";
    if (!loading)
        out_ << held_;
    held_.clear();
}

// A run that a round has not yet proved settled gets one round to prove it: a round that
// changes nothing shows that the next would change nothing either. One that changes something
// leaves the run unsettled, and the line is an error.
void Console::save(const std::string& path) {
    // With a box open or the run ended no round is played, and unsettledBecause judges the run as
    // it stands.
    if (!run_->settled() && !run_->ended() && run_->boxes().empty()) {
        run_->tick();
        timeline_.heard(*run_);
    }
    // This step and the two writes below return an empty string on success and the reason
    // otherwise; the first reason ends the save.
    if (const std::string why = unsettledBecause(*run_); !why.empty())
        throw ScriptError("cannot save " + path + ": " + why);
    if (const std::string why = writeSavedGame(path, saveText(*run_)); !why.empty())
        throw ScriptError("cannot save " + path + ": " + why);
    if (const std::string why = writeTimelineBeside(path, timeline()); !why.empty())
        throw ScriptError("cannot save the timeline of " + path + ": " + why);
}

// The file is read and checked whole before the run is replaced; the old run, with any box
// still open in it, is dropped.
void Console::load(const std::string& path) {
    std::string problem;
    const auto snapshot = loadGame(path, problem);
    if (!snapshot)
        throw ScriptError("cannot load " + path + ": " + problem);
    // A front end holds its own reference to the run it lent, so that run cannot be exchanged. The
    // game file has been read by now, so a bad file is reported as such first.
    if (!owned_)
        throw ScriptError("cannot load " + path + ": the run is the front end's");
    std::optional<Timeline> timeline = readTimelineBeside(path, problem);
    if (!timeline)
        throw ScriptError("cannot load " + path + ": " + problem);
    // The new run is restored while the old one is still in place; if this throws, `owned_` and
    // `run_` still name the old run.
    auto restored = std::make_unique<Run>(*this, makeScreen);
    restore(*restored, *snapshot);
    // The move destroys the old run and leaves `run_` dangling until the next statement sets it,
    // so nothing may come between the two.
    owned_ = std::move(restored);
    run_ = owned_.get();
    timeline_.begin(*run_, std::move(*timeline));
}

// The point numbered as `timeline` lists it, from the first; the game goes on from there, its
// timeline with it.
std::optional<Snapshot> Console::pointOf(const Timeline& timeline, const std::string& number,
                                         Timeline& from, std::string& problem) {
    // ScriptError is known only inside this source, so the failure of `count` is handed on as text
    // in `problem`, like the other failures here.
    long point = 0;
    try {
        point = count(number);
    } catch (const ScriptError& error) {
        problem = error.message;
        return std::nullopt;
    }
    // Points count from 1: with three points, 1 to 3 are accepted and 3 becomes index 2. Refusing
    // 0 here keeps the subtraction below from going under zero.
    if (point < 1 || static_cast<std::size_t>(point) > timeline.size()) {
        problem =
            "no point " + number + " in the timeline, which has " + std::to_string(timeline.size());
        return std::nullopt;
    }
    const auto at = static_cast<std::size_t>(point - 1);
    std::optional<Snapshot> snapshot = readSave(timeline.gameAt(at), problem);
    if (!snapshot) {
        problem = "cannot go back to point " + number + ": " + problem;
        return std::nullopt;
    }
    // `from` is written only after the snapshot has been read, so a failure leaves it untouched.
    // It is a copy, and the timeline passed in stays whole whatever the caller does next.
    from = timeline;
    from.keepUpTo(at);
    return snapshot;
}

// Follows the order of `load`: everything that can be refused comes before the run is replaced.
// The shortened timeline waits in `back` and takes over only with the new run.
void Console::goBack(const std::string& number) {
    Timeline back;
    std::string problem;
    const std::optional<Snapshot> snapshot = pointOf(timeline(), number, back, problem);
    if (!snapshot)
        throw ScriptError(problem);
    if (!owned_)
        throw ScriptError("cannot go back: the run is the front end's");
    auto restored = std::make_unique<Run>(*this, makeScreen);
    restore(*restored, *snapshot);
    owned_ = std::move(restored);
    run_ = owned_.get();
    timeline_.begin(*run_, std::move(back));
}

void Console::listTimeline() {
    if (timeline().empty())
        out_ << "timeline empty\n";
    // Lists the last point first: three points print as 3, 2, 1, with the numbers that `goback`
    // takes. The index is unsigned, so it is tested before it is lowered and the loop ends at 0
    // without wrapping.
    for (std::size_t i = timeline().size(); i-- > 0;)
        out_ << "point " << i + 1 << ' ' << quoted(describe(timeline().point(i))) << '\n';
}

// Ends when the source runs out, when it cannot be read, or when a line has set `stopped_` through
// `error`.
void Console::readLines() {
    std::string line;
    while (!stopped_) {
        bool read = false;
        std::string problem;
        try {
            read = source_ != nullptr && source_->next(line);
            // A false from next() means either the end or a failure; only a non-empty problem()
            // tells the second from the first.
            if (!read && source_ != nullptr)
                problem = source_->problem();
        } catch (const std::bad_alloc&) {
            problem = "out of memory while reading the script";
        }
        if (!read) {
            stopped_ = true;
            if (!problem.empty()) {
                ++line_;
                error(problem);
            }
            break;
        }
        release(line);
        // `perform` stores the number before it looks at the line, so blank lines and comments are
        // counted too and reports match the script's own numbering.
        perform(line_ + 1, line);
    }
}

// Returns false once the script has stopped on an error. A failed expectation still returns true,
// since it only raises a count.
bool Console::perform(std::uint64_t number, const std::string& line) {
    if (stopped_)
        return false;
    line_ = number;
    try {
        execute(line);
    } catch (const ScriptError& e) {
        error(e.message);
    } catch (const std::bad_alloc&) {
        error("out of memory");
    }
    return !error_;
}

// Writes the held text before the error, so the output keeps the order of events. Setting
// `stopped_` makes `perform` turn away later lines.
void Console::error(std::string_view what) {
    // A script that fails before its first line could say `load` met the greeting all the same.
    if (holding_) {
        holding_ = false;
        out_ << held_;
        held_.clear();
    }
    out_ << "error line " << line_ << ": " << escaped(what) << '\n';
    error_ = true;
    stopped_ = true;
}

void Console::execute(const std::string& line) {
    // The dispatch below reads words[0], so a line without words has to leave here.
    if (isBlankOrComment(line))
        return;
    std::string problem;
    auto split = splitWords(line, problem);
    if (!split)
        throw ScriptError("malformed line: " + problem);
    std::vector<std::string> words;
    words.reserve(split->size());
    for (auto& word : *split)
        words.push_back(std::move(word.text));
    split.reset();
    const std::string& command = words[0];
    // `load` and `goback` destroy this run, so their branches return at once and must not use the
    // reference afterwards.
    Run& run = *run_;

    if (command == "click" || command == "dblclick" || command == "secondclick" ||
        command == "focus") {
        arguments(words, 2,
                  command == "secondclick" ? "secondclick SCREEN.CONTROL"
                  : command == "focus"     ? "focus SCREEN.CONTROL"
                                           : "click|dblclick SCREEN.CONTROL");
        // Names are resolved before the state of the run is looked at, so a misspelling is
        // reported as one even while a box is open.
        const Target target = resolve(words[1]);
        Screen* screen = run.existing(target.screen);
        // Stands when the screen does not exist in the run. An open box is reported ahead of an
        // ended run, and both ahead of a missing screen.
        Refusal refusal = Refusal::NotShown;
        if (!run.boxes().empty())
            refusal = Refusal::BoxOpen;
        else if (run.ended())
            refusal = Refusal::Ended;
        else if (screen != nullptr) {
            Control& control = *screen->find(target.control);
            refusal = command == "click"         ? run.click(control)
                      : command == "dblclick"    ? run.doubleClick(control)
                      : command == "secondclick" ? run.secondClick(control)
                                                 : run.focus(control);
        }
        if (refusal != Refusal::None)
            throw ScriptError("cannot " + command + " " + target.name + ": " +
                              std::string(refusalText(refusal)));
        // Reached only when the action was accepted; a refused one has thrown and the timeline
        // does not hear of it.
        timeline_.heard(run);
        return;
    }
    if (command == "key" || command == "close") {
        const bool isKey = command == "key";
        if (isKey)
            arguments(words, 3, "key SCREEN KEY");
        else
            arguments(words, 2, "close SCREEN");
        const ScreenId id = screenNamed(words[1]);
        // Empty for `close`. For `key` the test below fills it or throws, so it can be
        // dereferenced later wherever `isKey` is true.
        std::optional<Key> key;
        if (isKey && !(key = keyNamed(words[2])))
            throw ScriptError("unknown key \"" + words[2] +
                              "\" (Tab, Backtab, Left, Right, Up, Down, Space or Enter)");
        Screen* screen = run.existing(id);
        Refusal refusal = Refusal::NotShown;
        if (!run.boxes().empty())
            refusal = Refusal::BoxOpen;
        else if (run.ended())
            refusal = Refusal::Ended;
        else if (screen != nullptr)
            refusal = isKey ? run.key(*screen, *key) : run.close(*screen);
        if (refusal != Refusal::None)
            throw ScriptError((isKey ? "cannot press " + words[2] + " on " : "cannot close ") +
                              words[1] + ": " + std::string(refusalText(refusal)));
        timeline_.heard(run);
        return;
    }
    if (command == "tick") {
        // The count is optional, so `arguments`, which wants an exact number of words, does not
        // fit here.
        if (words.size() > 2)
            throw ScriptError("usage: tick [N]");
        const long rounds = words.size() == 2 ? count(words[1]) : 1;
        // A round that changes nothing proves that the rest would change nothing either.
        for (long i = 0; i < rounds && !run.ended(); ++i) {
            const bool changed = run.tick();
            // Told after each round and not once at the end, so the timeline sees the states in
            // between during a `tick 100`.
            timeline_.heard(run);
            if (!changed)
                break;
        }
        return;
    }
    if (command == "ok") {
        arguments(words, 1, "ok");
        if (run.boxes().empty())
            throw ScriptError("no message box is open");
        run.dismiss();
        timeline_.heard(run);
        return;
    }
    if (command == "save" || command == "load") {
        arguments(words, 2, command == "save" ? "save FILE" : "load FILE");
        if (command == "save")
            save(words[1]);
        else
            load(words[1]);
        return;
    }
    if (command == "timeline") {
        arguments(words, 1, "timeline");
        listTimeline();
        return;
    }
    if (command == "goback") {
        arguments(words, 2, "goback N");
        goBack(words[1]);
        return;
    }
    if (command == "print") {
        arguments(words, 2, "print SCREEN.CONTROL");
        const Target target = resolve(words[1]);
        const Screen* screen = run.existing(target.screen);
        // An absent screen is an answer here and not an error, unlike for `click` or `focus`.
        if (screen == nullptr) {
            out_ << target.name << " absent\n";
        } else {
            const Control& control = *screen->find(target.control);
            out_ << target.name << " = " << quoted(control.caption()) << ' ' << flagText(control)
                 << '\n';
        }
        return;
    }
    if (command == "expect") {
        expect(words);
        return;
    }
    throw ScriptError("unknown command \"" + command + "\"");
}

// A failure is counted and written but does not stop the script, so one play can report several.
// The two texts are used only when `held` is false.
void Console::check(bool held, const std::string& expected, const std::string& got) {
    if (held) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << "FAIL line " << line_ << ": expected " << escaped(expected) << ", got " << escaped(got)
         << '\n';
}

// The fixed words are tried first and whatever is left must be SCREEN.CONTROL. They cannot be
// mistaken for a control, because `resolve` demands a dot and none of them has one.
void Console::expect(const std::vector<std::string>& words) {
    if (words.size() < 2)
        throw ScriptError("usage: expect WHAT");
    const Run& run = *run_;
    const std::string& what = words[1];

    if (what == "box") {
        arguments(words, 5, "expect box ICON \"TITLE\" \"TEXT\"");
        // The members of Box are filled as text, icon, title, while the script gives icon, title,
        // text; hence the indices 4, 2, 3.
        const Box wanted{words[4], iconNamed(words[2]), words[3]};
        if (run.boxes().empty())
            return check(false, describe(wanted), "no box");
        // With several boxes open only the last in the list is compared; `expect boxes N` checks
        // how many there are.
        const Box& box = run.boxes().back();
        if (box.icon == wanted.icon && box.title == wanted.title && box.text == wanted.text)
            return check(true, {}, {});
        return check(false, describe(wanted), describe(box));
    }
    if (what == "boxes" || what == "nobox") {
        // The comma runs `arguments` for its check alone and then yields the number, so `expect
        // nobox` is tested and reported as `boxes 0`.
        const long wanted = what == "nobox"
                                ? (arguments(words, 2, "expect nobox"), 0)
                                : (arguments(words, 3, "expect boxes N"), count(words[2]));
        const auto open = static_cast<long>(run.boxes().size());
        return check(open == wanted, "boxes " + std::to_string(wanted), std::to_string(open));
    }
    if (what == "shown") {
        std::vector<std::string> wanted;
        // Going from name to id and back refuses an unknown screen before anything is compared.
        for (std::size_t i = 2; i < words.size(); ++i)
            wanted.emplace_back(screenName(screenNamed(words[i])));
        std::vector<std::string> shown;
        if (const Screen* screen = run.shown())
            shown.emplace_back(screen->name());
        // Sorted copies are compared, so the order of the names does not matter, while the message
        // keeps them as written. With no names given, the expectation holds only if no screen is
        // shown.
        auto sortedWanted = wanted;
        auto sortedShown = shown;
        std::sort(sortedWanted.begin(), sortedWanted.end());
        std::sort(sortedShown.begin(), sortedShown.end());
        const auto join = [](const std::vector<std::string>& names) {
            std::string text;
            for (const auto& name : names)
                text += (text.empty() ? "" : " ") + name;
            return text.empty() ? std::string("none") : text;
        };
        return check(sortedWanted == sortedShown, "shown " + join(wanted), join(shown));
    }
    if (what == "exists" || what == "absent") {
        arguments(words, 3, "expect exists|absent SCREEN");
        const ScreenId id = screenNamed(words[2]);
        const bool exists = run.existing(id) != nullptr;
        // Both words share one test: for `absent` and a missing screen, both sides are false,
        // which makes them equal, and the expectation holds.
        return check(exists == (what == "exists"), what + " " + words[2],
                     exists ? "exists" : "absent");
    }
    if (what == "background") {
        arguments(words, 4, "expect background SCREEN default|black");
        const ScreenId id = screenNamed(words[2]);
        // Checked before the screen is looked up, so a wrong colour word stops the script even
        // when the screen is absent and would merely fail the expectation.
        if (words[3] != "default" && words[3] != "black")
            throw ScriptError("unknown colour \"" + words[3] + "\" (default or black)");
        const Screen* screen = run.existing(id);
        const std::string expected = "background " + words[2] + " " + words[3];
        if (screen == nullptr)
            return check(false, expected, "screen absent");
        const std::string got = screen->background() == Background::Black ? "black" : "default";
        return check(got == words[3], expected, got);
    }
    if (what == "ended") {
        arguments(words, 2, "expect ended");
        return check(run.ended(), "ended", "running");
    }
    if (what == "focus") {
        arguments(words, 3, "expect focus SCREEN.CONTROL");
        const Target target = resolve(words[2]);
        const Screen* screen = run.existing(target.screen);
        if (screen == nullptr)
            return check(false, "focus " + target.name, "screen absent");
        const Control* focused = screen->focused();
        const std::string got = focused == nullptr ? std::string("none") : focused->fullName();
        // Comparing the bare control name is enough, since the focus was asked of the screen named
        // in the target.
        return check(focused != nullptr && focused->name() == target.control,
                     "focus " + target.name, got);
    }

    // expect SCREEN.CONTROL = "TEXT" | FLAG
    const Target target = resolve(what);
    const Screen* screen = run.existing(target.screen);
    // Null only for an absent screen, as `resolve` has checked the control's name. Both forms
    // below then fail with "screen absent" and do not stop the script.
    const Control* control = screen == nullptr ? nullptr : screen->find(target.control);
    // The texts of a failure are made only when one is reported.
    if (words.size() == 4 && words[2] == "=") {
        if (control != nullptr && control->caption() == words[3])
            return check(true, {}, {});
        return check(false, target.name + " = " + quoted(words[3]),
                     control == nullptr ? "screen absent" : quoted(control->caption()));
    }
    arguments(
        words, 3,
        "expect SCREEN.CONTROL = \"TEXT\" | enabled|disabled|visible|hidden|selected|unselected");
    const std::string& flag = words[2];
    for (const ControlFlag& controlFlag : controlFlags) {
        // Gives the value the word asks for, or nothing if the word belongs to another flag. If
        // `disabled` asks for false and the control is enabled, `set` is true, the two differ, and
        // the failure names the word for the actual state.
        const std::optional<bool> wanted = controlFlag.words.named(flag);
        if (!wanted)
            continue;
        const bool set = control != nullptr && (control->*controlFlag.read)();
        if (control != nullptr && set == *wanted)
            return check(true, {}, {});
        return check(false, target.name + " " + flag,
                     control == nullptr ? "screen absent" : std::string(controlFlag.words(set)));
    }
    // Reached when no flag knows the word; that is a mistake in the script, so it stops there and
    // is not counted as a failed expectation.
    throw ScriptError("unknown expectation \"" + flag + "\"");
}

} // namespace zarnith::script

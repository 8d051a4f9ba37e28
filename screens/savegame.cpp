/*
 * Writes a run as lines of text closed by a checksum, and reads such text back into a snapshot or
 * a sentence saying why it was refused. Saving takes a snapshot of a settled run, renders it and
 * passes the text to an atomic file write. Loading works in stages, each relying on the one
 * before: Reader checks the lines and lays them over the declared state of the listed screens,
 * refusedState judges the values together, notAtRest tries a round, and the summary is compared
 * last. Reader throws its faults as LoadError, which readSave turns into the problem text.
 */
#include "screens/savegame.hpp"

#include "model/files.hpp"
#include "model/flags.hpp"
#include "model/text.hpp"
#include "model/words.hpp"
#include "screens/catalogue.hpp"
#include "screens/elements.hpp"
#include "screens/game_screen.hpp"
#include "screens/ranges.hpp"
#include "screens/reachable.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace zarnith {
namespace {

// The blank at the end is part of the match, so a longer first word that merely begins the same
// way is refused. gameLine cuts it off again for its message.
constexpr std::string_view gameName = "Zarnith ";
constexpr const char* notASave =
    "not a Zarnith saved game (the first line is not \"zarnith-save N\")";
// Stops the build if the version text loses this prefix, because gameLine would then refuse the
// very files that saveText writes.
static_assert(gameVersion.starts_with(gameName));

// What a control's kind lets the game change: only labels get new captions, and so on. A saved
// value of anything else must be the declared one.
struct Changeable {
    bool caption;
    bool enabled;
    bool visible;
    bool selected;
};

// Kinds that leave the switch may change nothing: the line of a frame has to repeat its declared
// caption and both flags, or controlLine refuses it. A label may get a new caption and be hidden,
// but its enabled word must stay as declared.
Changeable changeable(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return {true, false, true, false};
    case Kind::Button:
        return {false, true, true, false};
    case Kind::Option:
        return {false, true, true, true};
    case Kind::Image:
        return {false, false, true, false};
    case Kind::Timer:
        return {false, true, false, false};
    case Kind::Frame:
    case Kind::Menu:
    case Kind::MenuItem:
    case Kind::Count:
        break;
    }
    return {false, false, false, false};
}

// The result is a position in the declared controls, and the same position is used for
// ScreenState::controls, so both lists must keep one order. The -1 for an unknown name is also
// what ScreenState::focused holds when nothing has the focus.
int indexOf(const Screen& screen, std::string_view control) {
    const auto& controls = screen.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->name() == control)
            return static_cast<int>(i);
    }
    return -1;
}

// The caption of a control in the snapshot, or null when its screen does not exist there.
const std::string* captionIn(const Snapshot& snapshot, ScreenId id, std::string_view control) {
    // The pointer refers into the snapshot, so it is good only while the snapshot lives and its
    // lists stay unchanged. Null also comes back for a name that the declared screen lacks.
    for (const ScreenState& state : snapshot.screens) {
        if (state.id != id)
            continue;
        const int at = indexOf(declared(id), control);
        return at < 0 ? nullptr : &state.controls[static_cast<std::size_t>(at)].caption;
    }
    return nullptr;
}

// The caption in the snapshot, or the declared one when the screen does not exist.
std::string valueIn(const Snapshot& snapshot, ScreenId id, std::string_view control) {
    if (const std::string* caption = captionIn(snapshot, id, control))
        return *caption;
    // A screen the run has not created yet still counts with its declared values, so the summary
    // can name a tower floor before the tower was ever opened. A name that no control bears gives
    // the empty text.
    const Control* declaredControl = declared(id).find(control);
    return declaredControl == nullptr ? std::string() : std::string(declaredControl->caption());
}

// The words of a screen's flags on its line.
constexpr FlagWords shownWords{"shown", "hidden"};
constexpr FlagWords seenWords{"seen", "unseen"};
// The background is an enum carried as the flag "is it black": saveText compares it with Black,
// and screenLine maps the word back to one of the two values.
constexpr FlagWords blackWords{"black", "default"};

// The words of a control's line after its name.
std::string controlWords(const Control& declaration, const ControlState& state) {
    // A timer's line holds nothing but its enabled word. controlLine expects exactly the forms
    // built here, so a change to one has to be made in the other too.
    if (declaration.kind() == Kind::Timer)
        return std::string(enabledWords(state.enabled));
    return quoted(state.caption) + " " +
           flagText(declaration.kind(), state.enabled, state.visible, state.selected);
}

// A type of its own lets readSave catch the faults of a file and nothing else: a std::bad_alloc,
// for instance, passes through it.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Lines are numbered from 1 in messages but lie from index 0 in lines_, so a caller that holds an
// index adds one first.
std::string at(int line) {
    return "line " + std::to_string(line) + ": ";
}

// Stops the reading at the first fault found, described by its parts joined; failAt puts the
// number of the line it is on first.
[[noreturn]] void fail(std::initializer_list<std::string_view> parts) {
    // The parts may view temporaries such as the result of std::to_string. These live until the
    // caller's full expression ends, and the exception holds its own copy of the text by then.
    throw LoadError(joined(parts));
}

[[noreturn]] void failAt(int line, std::initializer_list<std::string_view> parts) {
    throw LoadError(at(line) + joined(parts));
}

// A flag word: `on` or `off`, nothing else.
bool flagWord(const std::string& word, const FlagWords& words, int line) {
    if (const std::optional<bool> set = words.named(word))
        return *set;
    failAt(line, {"expected ", words.on, " or ", words.off, ", got ", quoted(word)});
}

// Reads one text once: read() moves the snapshot out at its end, so a second call would start from
// spent members. The text is viewed and not copied, and lines_ points into it, so the caller's
// buffer must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Snapshot read() {
        if (text_.empty())
            fail({"the file is empty"});
        // Any other file fails here, before its lines are looked at: noise is not a saved game
        // cut short.
        if (!startsAsSavedGame(text_))
            fail({notASave});
        // The order decides which fault is named. The header comes before the checksum, so a file
        // of a newer format is reported as newer; the checksum comes before the content, so a
        // damaged file is reported as damaged and not as one odd line. The screens line must
        // precede the body, which needs its slots.
        splitLines();
        header();
        checksum();
        gameLine();
        summary_ = expectLine(3, "summary", "summary \"TEXT\"");
        screensLine();
        for (std::size_t i = 4; i + 1 < lines_.size(); ++i)
            bodyLine(static_cast<int>(i) + 1, words(i));
        return std::move(snapshot_);
    }

    // The summary line's text, once read.
    const std::string& summary() const { return summary_; }

private:
    void splitLines() {
        std::size_t from = 0;
        while (from < text_.size()) {
            // Each line, the last included, must end in a newline, which is how a file cut off in
            // the middle of a line is noticed.
            const auto end = text_.find('\n', from);
            if (end == std::string_view::npos)
                fail({"the file is cut short: its last line has no end"});
            lines_.push_back(text_.substr(from, end - from));
            from = end + 1;
        }
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            for (char c : lines_[i]) {
                // The cast has to come before the comparison: where char is signed, a byte of 0x80
                // or more, as in UTF-8 text, would be negative and count as less than 0x20.
                const auto byte = static_cast<unsigned char>(c);
                if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7f)
                    failAt(static_cast<int>(i) + 1,
                           {"a control character (", std::to_string(byte), ") in the text"});
            }
        }
        if (lines_.empty())
            fail({"the file is empty"});
    }

    std::vector<std::string> words(std::size_t index) const {
        std::string problem;
        const auto split = splitWords(lines_[index], problem);
        if (!split)
            failAt(static_cast<int>(index) + 1, {"malformed line: ", problem});
        std::vector<std::string> words;
        for (const Word& word : *split)
            words.push_back(word.text);
        return words;
    }

    void header() {
        const auto first = words(0);
        if (first.size() != 2 || first[0] != formatWord)
            fail({notASave});
        int version = 0;
        const auto [end, error] =
            std::from_chars(first[1].data(), first[1].data() + first[1].size(), version);
        // Only the plain spelling of a number passes. "3x" leaves characters unread, a number too
        // big for int sets the error, and "07" parses as 7 but is not equal to "7".
        if (error != std::errc{} || end != first[1].data() + first[1].size() || version < 1 ||
            std::to_string(version) != first[1])
            fail(
                {"line 1: the format version ", quoted(first[1]), " is not a number of 1 or more"});
        if (version > saveFormat)
            fail({"line 1: format version ", first[1], " is newer than this game reads (",
                  std::to_string(saveFormat), ")"});
    }

    void checksum() {
        const std::size_t last = lines_.size() - 1;
        const auto end = words(last);
        if (end.empty() || end[0] != "checksum")
            fail({"the file is cut short or has text after its end: its last line is not the "
                  "checksum"});
        // The digits are compared as text with what hex64 yields, so the form is fixed: 16 of
        // them, and capitals are refused.
        if (end.size() != 2 || end[1].size() != 16 ||
            end[1].find_first_not_of("0123456789abcdef") != std::string::npos)
            failAt(static_cast<int>(last) + 1, {"usage: checksum HEX (16 hexadecimal digits)"});
        // The last line is a view into text_, so the distance between the two pointers is the
        // offset at which it starts. The sum thus covers all bytes before the checksum line,
        // including the newline in front of it, which are the bytes saveText had when it took its
        // sum.
        const std::size_t covered = static_cast<std::size_t>(lines_[last].data() - text_.data());
        const std::string want = hex64(checksumOf(text_.substr(0, covered)));
        if (end[1] != want)
            fail({"the checksum does not match: the file was damaged or edited (it says ", end[1],
                  ", its text gives ", want, ")"});
    }

    // The line's one value after its keyword.
    std::string expectLine(int line, std::string_view keyword, const char* usage) const {
        if (lines_.size() < static_cast<std::size_t>(line) + 1)
            failAt(line, {"expected ", usage});
        const auto got = words(static_cast<std::size_t>(line) - 1);
        if (got.size() != 2 || got[0] != keyword)
            failAt(line, {"expected ", usage});
        return got[1];
    }

    // Any version of this game writes the format it names on line 1; another program's file in
    // this format is not one of its saved games.
    void gameLine() const {
        const std::string game = expectLine(2, "game", "game \"VERSION\"");
        if (!game.starts_with(gameName))
            fail({"line 2: the file was written by ", quoted(game), ", not by ",
                  gameName.substr(0, gameName.size() - 1)});
    }

    void screensLine() {
        if (lines_.size() < 5)
            fail({"line 4: expected screens NAME..."});
        const auto names = words(3);
        if (names.size() < 2 || names[0] != "screens")
            fail({"line 4: expected screens NAME..."});
        for (std::size_t i = 1; i < names.size(); ++i) {
            const auto id = screenByName(names[i]);
            if (!id)
                fail({"line 4: unknown screen ", quoted(names[i])});
            // index_ maps a screen to its place in snapshot_.screens, with -1 for one not listed.
            // If the line names the start screen and two others, they get slots 0, 1 and 2, and
            // the order of the line becomes the order of the snapshot.
            auto& slot = index_[static_cast<std::size_t>(*id)];
            if (slot >= 0)
                fail({"line 4: the screen ", names[i], " is listed twice"});
            slot = static_cast<int>(snapshot_.screens.size());
            // Each screen begins in its declared state and the body lines overwrite it, so a
            // control or screen that gets no line of its own keeps its declared values.
            snapshot_.screens.push_back(declaredState(declared(*id)));
        }
        // Every run begins with the start screen and its greeting.
        if (snapshot_.screens.front().id != ScreenId::Start)
            fail({"line 4: the start screen is not the first screen"});
        controlSeen_.resize(snapshot_.screens.size());
        for (std::size_t i = 0; i < snapshot_.screens.size(); ++i)
            controlSeen_[i].assign(snapshot_.screens[i].controls.size(), '\0');
    }

    ScreenState& stateFor(ScreenId id, std::string_view what, int line) {
        const int slot = index_[static_cast<std::size_t>(id)];
        if (slot < 0)
            failAt(line, {what, " belongs to the screen ", screenName(id),
                          ", which the screens line does not list"});
        // The reference stays good while a body line is handled, because snapshot_.screens no
        // longer grows once the screens line has been read.
        return snapshot_.screens[static_cast<std::size_t>(slot)];
    }

    void bodyLine(int line, const std::vector<std::string>& words) {
        if (words.empty())
            failAt(line, {"an empty line"});
        if (words[0] == "screen")
            return screenLine(line, words);
        // The name is split at its first dot, so a screen's name cannot contain one, while the
        // rest, further dots included, is looked up as the control's name.
        const auto dot = words[0].find('.');
        if (dot == std::string::npos)
            failAt(line, {"expected screen or SCREEN.CONTROL, got ", quoted(words[0])});
        const auto id = screenByName(words[0].substr(0, dot));
        if (!id)
            failAt(line, {"unknown screen ", quoted(words[0].substr(0, dot))});
        const Screen& declaredScreen = declared(*id);
        const int index = indexOf(declaredScreen, words[0].substr(dot + 1));
        if (index < 0)
            failAt(line, {"unknown control ", quoted(words[0])});
        ScreenState& state = stateFor(*id, words[0], line);
        // stateFor has already refused a screen that is not listed, so the slot is not -1 here and
        // can be cast to an index.
        const auto slot = static_cast<std::size_t>(index_[static_cast<std::size_t>(*id)]);
        // A repeated line is refused and does not win over the first. controlLine depends on this,
        // as it takes the value it finds for the declared one.
        if (controlSeen_[slot][static_cast<std::size_t>(index)] != '\0')
            failAt(line, {words[0], " appears twice"});
        controlSeen_[slot][static_cast<std::size_t>(index)] = '\1';
        const Control& declaration = *declaredScreen.controls()[static_cast<std::size_t>(index)];
        controlLine(line, words, declaration, state.controls[static_cast<std::size_t>(index)]);
    }

    void controlLine(int line, const std::vector<std::string>& words, const Control& declaration,
                     ControlState& value) {
        const std::string name = words[0];
        const Kind kind = declaration.kind();
        // Works on a copy, so what the line does not say, such as a timer's caption, keeps its
        // declared value, and the old value remains for the comparisons below.
        ControlState read = value;
        if (kind == Kind::Timer) {
            if (words.size() != 2)
                failAt(line, {name, " is a timer: expected ", name, " enabled|disabled"});
            read.enabled = flagWord(words[1], enabledWords, line);
        } else {
            // The count includes the control's name: name, caption, enabled and visible make 4,
            // and the selected word of an option button makes 5.
            const std::size_t wanted = kind == Kind::Option ? 5 : 4;
            if (words.size() != wanted)
                failAt(line, {name, " is ", kindNoun(kind), ": expected ", name,
                              " \"CAPTION\" enabled|disabled visible|hidden",
                              (kind == Kind::Option ? " selected|unselected" : "")});
            read.caption = words[1];
            read.enabled = flagWord(words[2], enabledWords, line);
            read.visible = flagWord(words[3], visibleWords, line);
            if (kind == Kind::Option)
                read.selected = flagWord(words[4], selectedWords, line);
        }
        const Changeable may = changeable(kind);
        const std::string what = at(line) + name + " is " + std::string(kindNoun(kind));
        // Since each control is read at most once, value still holds the declared state here, and
        // a difference means that the file changes something play leaves alone. The new state is
        // stored only after these tests.
        if (!may.caption && read.caption != value.caption)
            fail({what, ", whose caption never changes: it is ", quoted(value.caption), ", not ",
                  quoted(read.caption)});
        if (!may.enabled && read.enabled != value.enabled)
            fail({what, ", which is always ", enabledWords(value.enabled)});
        if (!may.visible && read.visible != value.visible)
            fail({what, ", which is always ", visibleWords(value.visible)});
        value = std::move(read);
    }

    void screenLine(int line, const std::vector<std::string>& words) {
        // The focus takes two words or none, so a line has 5 words without it and 7 with it; 6
        // would be a focus without its control.
        if (words.size() != 5 && words.size() != 7)
            failAt(line,
                   {"usage: screen NAME shown|hidden seen|unseen default|black [focus CONTROL]"});
        const auto id = screenByName(words[1]);
        if (!id)
            failAt(line, {"unknown screen ", quoted(words[1])});
        ScreenState& state = stateFor(*id, "the screen line of " + words[1], line);
        auto& seen = screenSeen_[static_cast<std::size_t>(*id)];
        if (seen)
            failAt(line, {"a second screen line for ", words[1]});
        seen = true;
        state.visible = flagWord(words[2], shownWords, line);
        state.everShown = flagWord(words[3], seenWords, line);
        state.background =
            flagWord(words[4], blackWords, line) ? Background::Black : Background::Default;
        // The line alone decides the focus: without its last two words no control holds it,
        // whatever the declared state says.
        state.focused = -1;
        if (words.size() == 7) {
            if (words[5] != "focus")
                failAt(line, {"expected focus CONTROL, got ", quoted(words[5])});
            const Screen& declaredScreen = declared(*id);
            state.focused = indexOf(declaredScreen, words[6]);
            if (state.focused < 0)
                failAt(line,
                       {"the focus is on an unknown control ", quoted(words[1] + "." + words[6])});
            const Control& focused =
                *declaredScreen.controls()[static_cast<std::size_t>(state.focused)];
            // Buttons and option buttons can take the focus by their kind, any other control only
            // if its declaration gives it a focus of 0 or more.
            if (focused.kind() != Kind::Button && focused.kind() != Kind::Option &&
                focused.decl().focus < 0)
                failAt(line, {words[1], ".", words[6], " is ", kindNoun(focused.kind()),
                              ", which never takes the focus"});
            // A hidden screen may keep its focus, provided it was shown at some time: "hidden seen
            // default focus X" gets past this test, "hidden unseen default focus X" does not.
            if (!state.everShown)
                failAt(line, {"the focus is on ", words[1], ".", words[6],
                              ", but the screen was never shown"});
        }
        if (state.visible && !state.everShown)
            failAt(line, {"the screen ", words[1], " is shown but was never shown"});
    }

    std::string_view text_;
    std::string summary_;
    std::vector<std::string_view> lines_;
    Snapshot snapshot_;
    // Filled by hand because a zeroed array would say that each screen sits in slot 0, which is a
    // real slot.
    std::array<int, screenCount> index_ = [] {
        std::array<int, screenCount> none{};
        none.fill(-1);
        return none;
    }();
    // Indexed by screen id, unlike controlSeen_, which goes by the slot in the screens line.
    std::array<bool, screenCount> screenSeen_{};
    // Which control lines came, screen by screen, in the order of the screens line.
    std::vector<std::string> controlSeen_;
};

} // namespace

// The state as a whole, once its lines are read: one screen shown, one option selected in a
// group, every value in its range, and a state that play reaches.
std::string refusedState(const Snapshot& snapshot) {
    int shown = 0;
    for (const ScreenState& state : snapshot.screens) {
        shown += state.visible ? 1 : 0;
        const auto& controls = declared(state.id).controls();
        // An option button clears the others of its group when it is selected.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (!state.controls[i].selected)
                continue;
            // Only later controls are compared, so each pair is looked at once. Controls with the
            // same parent form a group, and a group with nothing selected passes.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (state.controls[j].selected && controls[j]->parent() == controls[i]->parent())
                    return joined({fullName(state.id, controls[i]->name()), " and ",
                                   fullName(state.id, controls[j]->name()),
                                   " are both selected, in one group of option buttons"});
            }
        }
    }
    if (shown != 1)
        return joined(
            {std::to_string(shown), " screens are shown; a saved game shows exactly one"});
    // The entries follow the order of rangedControls, and one stays null when its screen is not in
    // the snapshot. Single values are judged before unreachableBecause, which weighs them against
    // each other.
    RangedCaptions captions{};
    for (std::size_t i = 0; i < rangedControls.size(); ++i)
        captions[i] = captionIn(snapshot, rangedControls[i].screen, rangedControls[i].control);
    if (const std::string broken = rangeBroken(captions, true); !broken.empty())
        return joined({"a value out of its range: ", broken});
    if (const std::string why = unreachableBecause(snapshot); !why.empty())
        return joined({"a state the game never reaches: ", why});
    return {};
}

std::uint64_t checksumOf(std::string_view bytes) {
    return checksumOf(bytes, 0xcbf29ce484222325ULL);
}

// Passing an earlier result as the start continues a sum: checksumOf(b, checksumOf(a)) equals the
// checksum of a followed by b.
std::uint64_t checksumOf(std::string_view bytes, std::uint64_t from) {
    std::uint64_t hash = from;
    for (char c : bytes) {
        // The cast keeps the result the same where char is signed, as a negative value would flip
        // the upper bits too. The product wraps at 64 bits, which is well defined for unsigned
        // numbers. Another start, factor or order of these two steps would make files already
        // written fail their checksum.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// An empty text means that the run may be saved. A run that a tick round would still change has to
// be turned down here, since notAtRest would refuse its file on loading.
std::string unsettledBecause(const Run& run) {
    if (run.ended())
        return "the run has ended";
    if (!run.boxes().empty())
        return "a message box is open";
    if (!run.settled())
        return "the run is not settled: a tick round would still change something";
    return {};
}

namespace {

// The summary as the game wrote it before it said where the game rests.
std::string progressOf(const Snapshot& snapshot) {
    static constexpr auto elements = std::to_array<std::pair<std::string_view, std::string_view>>(
        {{"fire", "FX"}, {"water", "WX"}, {"wind", "AX"}, {"earth", "EX"}});
    static_assert(elements.size() == elementCount, "one level per element");
    std::string text;
    for (const auto& [element, label] : elements) {
        const std::string level = valueIn(snapshot, ScreenId::Stats, label);
        if (level == "0" || level.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text.append(element).append(" ").append(level);
    }
    if (text.empty())
        text = "no element";
    // With fire at 5, water at 0, wind at 12 and earth at 0, the text becomes "fire 5 wind 12,
    // campaign level 3, tower floor 1, money 200" for those values of the other three captions.
    text.append(", campaign level ").append(valueIn(snapshot, ScreenId::camp, "lv"));
    text.append(", tower floor ").append(valueIn(snapshot, ScreenId::towr, "l"));
    text.append(", money ").append(valueIn(snapshot, ScreenId::sel, "money"));
    return text;
}

} // namespace

std::string summaryOf(const Snapshot& snapshot) {
    std::string text = progressOf(snapshot);
    // Where the game rests: "on the Shop screen", "on the tower screen".
    for (const ScreenState& screen : snapshot.screens) {
        if (!screen.visible)
            continue;
        std::string_view caption = declared(screen.id).decl().caption;
        if (caption.starts_with("The "))
            caption.remove_prefix(4);
        text.append(", on the ").append(caption).append(" screen");
    }
    return text;
}

int battlesWon(const Snapshot& snapshot) {
    const auto number = [&snapshot](ScreenId id, std::string_view control) {
        return static_cast<int>(strictParse(valueIn(snapshot, id, control)));
    };
    // The map shows the level to be fought next, so 4 means 3 levels won; the lower bound keeps a
    // value of 0 from counting as minus one.
    int won = std::max(0, number(ScreenId::camp, "lv") - 1);
    for (const ScreenState& screen : snapshot.screens) {
        const int at = screen.id == ScreenId::sel ? indexOf(declared(ScreenId::sel), "me") : -1;
        if (at >= 0 && screen.controls[static_cast<std::size_t>(at)].visible)
            ++won; // the final level, whose button "A message" shows once it is won
    }
    // The counters of floors 1 to 8 hold every victory there; floors 9 and 10 are counted by
    // the progress they opened.
    for (char k = '1'; k <= '8'; ++k)
        won += number(ScreenId::towr, std::string("to") + k);
    const int floor = number(ScreenId::towr, "l");
    // A floor value below 10 adds nothing, 10 adds one victory, and 100 meets both tests and adds
    // two. With campaign level 4, the message hidden, counters summing to 25 and floor 10, the
    // result is 3 + 25 + 1 = 29.
    return won + (floor >= 10 ? 1 : 0) + (floor == 100 ? 1 : 0);
}

// Does not ask whether the run is settled; saveGame does so before it calls this. The lines come
// in the order Reader insists on.
std::string saveText(const Run& run) {
    const Snapshot snapshot = snapshotOf(run);
    std::string text;
    const auto line = [&text](std::initializer_list<std::string_view> parts) {
        for (std::string_view part : parts)
            text += part;
        text += '\n';
    };
    line({formatWord, " ", std::to_string(saveFormat)});
    line({"game ", quoted(gameVersion)});
    line({"summary ", quoted(summaryOf(snapshot))});
    text += "screens";
    for (const ScreenState& state : snapshot.screens) {
        text += ' ';
        text += screenName(state.id);
    }
    text += '\n';
    for (std::size_t s = 0; s < snapshot.screens.size(); ++s) {
        const ScreenState& state = snapshot.screens[s];
        // Pairs the two lists by position, so the snapshot must hold the screens in the order in
        // which the run created them.
        const Screen& screen = *run.created()[s];
        const std::string_view focus =
            state.focused < 0 ? std::string_view()
                              : screen.controls()[static_cast<std::size_t>(state.focused)]->name();
        line({"screen ", screen.name(), " ", shownWords(state.visible), " ",
              seenWords(state.everShown), " ", blackWords(state.background == Background::Black),
              focus.empty() ? "" : " focus ", focus});
        for (std::size_t i = 0; i < state.controls.size(); ++i) {
            const Control& control = *screen.controls()[i];
            line({screen.name(), ".", control.name(), " ",
                  controlWords(control, state.controls[i])});
        }
    }
    // The argument is computed before the lambda appends anything, so the sum covers exactly the
    // lines above and not its own.
    line({"checksum ", hex64(checksumOf(text))});
    return text;
}

std::optional<Snapshot> readSave(std::string_view text, std::string& problem) {
    // The limit is tested here as well as in loadGame, because this function can be handed a text
    // that did not come through readWholeFile.
    if (text.size() > saveSizeLimit) {
        problem = "too large for a saved game (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    std::optional<Snapshot> snapshot;
    std::string summary;
    try {
        Reader reader(text);
        snapshot = reader.read();
        summary = reader.summary();
    } catch (const LoadError& error) {
        problem = error.what();
        return std::nullopt;
    }
    if (std::string why = refusedState(*snapshot); !why.empty()) {
        problem = std::move(why);
        return std::nullopt;
    }
    // Comes after refusedState on purpose: the scratch run plays a round only from a state whose
    // values have passed the range and reachability rules.
    if (std::string why = notAtRest(*snapshot); !why.empty()) {
        problem = std::move(why);
        return std::nullopt;
    }
    // The summary is for people, but one that says another game than the file holds misleads
    // the person who picks the file by it.
    // A saved game of an earlier version says nothing of the screen it rests on.
    if (const std::string content = summaryOf(*snapshot);
        summary != content && summary != progressOf(*snapshot)) {
        problem = "line 3: the summary " + quoted(summary) +
                  " disagrees with the game the file holds (" + quoted(content) + ")";
        return std::nullopt;
    }
    // A successful load leaves problem as it was, so a caller has to go by the optional and not by
    // the text.
    return snapshot;
}

bool startsAsSavedGame(std::string_view head) {
    // The blank after the word is required, so a longer word with the same beginning does not
    // pass. substr is reached only when the word is there, which keeps its start within the text.
    return head.starts_with(formatWord) && head.substr(formatWord.size()).starts_with(' ');
}

std::string writeSavedGame(const std::string& path, std::string_view text) {
    // The callback gets the beginning of the file in place and answers with an empty text if it
    // may be replaced. Only the first word is judged, so a saved game damaged further on can still
    // be overwritten.
    return writeFileAtomically(path, text, [](std::string_view head) {
        return startsAsSavedGame(head)
                   ? std::string()
                   : std::string("the file there is not a Zarnith saved game, and a save "
                                 "replaces nothing else");
    });
}

std::string saveGame(const Run& run, const std::string& path) {
    // Asked before any text is built, so a refusal leaves the file at the path untouched. Here too
    // an empty result means success.
    if (std::string why = unsettledBecause(run); !why.empty())
        return why;
    return writeSavedGame(path, saveText(run));
}

std::optional<Snapshot> loadGame(const std::string& path, std::string& problem) {
    std::string text;
    // Reads under the same size limit that readSave applies; a failure to read is passed on in
    // problem, just like a fault in the content.
    if (std::string why = readWholeFile(path, saveSizeLimit, text); !why.empty()) {
        problem = why;
        return std::nullopt;
    }
    return readSave(text, problem);
}

} // namespace zarnith

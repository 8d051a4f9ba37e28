// The game's engine behind the web page: one run of the game, driven from JavaScript through a
// small C interface. The page reads every screen's declarations once, sends the player's input,
// runs tick rounds while they change something, and after each batch reads only what changed
// since the revision it last drew. Texts cross as JSON in a buffer that lives until the next call.
// The run is a session's (session/session.hpp), which keeps the saved games in the page's storage
// (web/storage.cpp) and asks its questions through the page's boxes.
#include "model/contrast.hpp"
#include "model/run.hpp"
#include "model/snapshot.hpp"
#include "screens/access.hpp"
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/narrator.hpp"
#include "screens/savegame.hpp"
#include "session/commands.hpp"
#include "session/session.hpp"
#include "storage.hpp"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith {
namespace {

// A small JSON writer: the page needs nothing more than objects, arrays, strings and numbers.
class Json {
public:
    const std::string& text() const { return out_; }
    void clear() { out_.clear(); }

    Json& key(std::string_view name) {
        comma();
        string(name);
        out_ += ':';
        fresh_ = true;
        return *this;
    }
    Json& open(char bracket) {
        comma();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }
    Json& close(char bracket) {
        out_ += bracket;
        fresh_ = false;
        return *this;
    }
    Json& value(std::string_view text) {
        comma();
        string(text);
        fresh_ = false;
        return *this;
    }
    Json& value(bool on) { return number(on ? "true" : "false"); }
    Json& value(int n) { return number(std::to_string(n)); }
    Json& value(std::uint64_t n) { return number(std::to_string(n)); }
    // A font's size in points, which the game declares to a hundredth at most (8.25, 13.5):
    // written without a double's std::to_string, which would bring formatted printing into
    // the engine.
    Json& points(double n) {
        const long hundredths = std::lround(n * 100);
        std::string text = std::to_string(hundredths / 100);
        if (const long part = hundredths % 100; part != 0) {
            text += '.';
            text += static_cast<char>('0' + part / 10);
            if (part % 10 != 0)
                text += static_cast<char>('0' + part % 10);
        }
        return number(text);
    }

private:
    Json& number(std::string_view text) {
        comma();
        out_.append(text);
        fresh_ = false;
        return *this;
    }
    void comma() {
        if (!fresh_ && !out_.empty())
            out_ += ',';
        fresh_ = false;
    }
    void string(std::string_view text) {
        static constexpr char hex[] = "0123456789abcdef";
        out_ += '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (byte < 0x20) {
                out_ += "\\u00";
                out_ += hex[byte >> 4];
                out_ += hex[byte & 15];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string out_;
    bool fresh_ = true;
};

void writePlace(Json& json, const Place& place) {
    json.open('[').value(place.left).value(place.top).value(place.width).value(place.height);
    json.close(']');
}

void writePaint(Json& json, const Paint& paint) {
    json.open('{').key("kind");
    switch (paint.kind) {
    case Paint::Kind::Default:
        json.value(std::string_view("default"));
        break;
    case Paint::Kind::Fixed:
        json.value(std::string_view("fixed")).key("rgb").open('[');
        json.value(int{paint.rgb.red}).value(int{paint.rgb.green}).value(int{paint.rgb.blue});
        json.close(']');
        break;
    case Paint::Kind::MenuText:
        json.value(std::string_view("menuText"));
        break;
    case Paint::Kind::Highlight:
        json.value(std::string_view("highlight"));
        break;
    }
    json.close('}');
}

void writeLook(Json& json, const Look& look) {
    json.open('{');
    json.key("text");
    writePaint(json, look.text);
    json.key("back");
    writePaint(json, look.back);
    json.key("font").open('{');
    json.key("face").value(look.font.face).key("points").points(look.font.points);
    json.key("bold").value(look.font.bold).key("italic").value(look.font.italic);
    json.close('}');
    json.key("border").value(look.border);
    json.key("picture").value(look.picture);
    json.close('}');
}

int indexOf(const Screen& screen, const Control* control) {
    const auto& controls = screen.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == control)
            return static_cast<int>(i);
    }
    return -1;
}

void writeRgb(Json& json, Rgb colour) {
    json.open('[').value(int{colour.red}).value(int{colour.green}).value(int{colour.blue});
    json.close(']');
}

// A caption drawn in a colour of its own, as View > Readable Colours draws it: on what is behind
// it (its own back colour, its frame's, or the window's grey) and on the black the screen may
// turn to.
void writeReadable(Json& json, const Control& control) {
    const Look& look = control.decl().look;
    // A caption in a colour of its own, or in the highlight's (the campaign's "Doube click the
    // level you'll enter").
    if (look.text.kind != Paint::Kind::Fixed && look.text.kind != Paint::Kind::Highlight)
        return;
    // The page draws the menu text colour as black and the highlight as the game's blue.
    const auto solid = [](const Paint& paint) -> std::optional<Rgb> {
        switch (paint.kind) {
        case Paint::Kind::Default:
            return std::nullopt;
        case Paint::Kind::Fixed:
            return paint.rgb;
        case Paint::Kind::MenuText:
            return Rgb{0, 0, 0};
        case Paint::Kind::Highlight:
            return Rgb{48, 140, 198};
        }
        return std::nullopt;
    };
    Rgb ground = contrast::windowGrey;
    bool own = false;
    for (const Control* holder = &control; holder != nullptr; holder = holder->parent()) {
        if (const auto back = solid(holder->decl().look.back)) {
            ground = *back;
            own = true;
            break;
        }
    }
    const Rgb text = *solid(look.text);
    json.key("readable");
    writeRgb(json, contrast::readableOn(text, ground));
    json.key("readableOnBlack");
    writeRgb(json, own ? contrast::readableOn(text, ground)
                       : contrast::readableOn(text, Rgb{0, 0, 0}));
}

// What a screen reader needs of a control (screens/access.hpp): its spoken name now, the frame
// that holds it for a screen reader, and an option button's group.
void writeAccess(Json& json, const Control& control) {
    writeReadable(json, control);
    json.key("spoken").value(std::string_view(spokenName(control)));
    json.key("holder").value(indexOf(control.screen(), holderOf(control)));
    if (control.kind() == Kind::Option)
        json.key("group").value(std::string_view(groupName(control)));
}

// The spoken names of a changed screen's controls whose names read other captions as well, so
// that "Current HP 5 of 5" follows its maximum; the page sets only those that differ.
void writeSpoken(Json& json, const Screen& screen) {
    json.key("spoken").open('[');
    const auto& controls = screen.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (meaningOf(*controls[i]) == nullptr)
            continue;
        json.open('[').value(static_cast<int>(i));
        json.value(std::string_view(spokenName(*controls[i]))).close(']');
    }
    json.close(']');
}

void writeControl(Json& json, const Control& control) {
    const Decl& decl = control.decl();
    json.open('{');
    json.key("name").value(decl.name).key("kind").value(kindName(control.kind()));
    json.key("caption").value(std::string_view(control.caption()));
    json.key("place");
    writePlace(json, decl.place);
    json.key("parent").value(indexOf(control.screen(), control.parent()));
    json.key("enabled").value(control.enabled()).key("visible").value(control.visible());
    json.key("focus").value(decl.focus);
    json.key("look");
    writeLook(json, decl.look);
    writeAccess(json, control);
    json.close('}');
}

void writeScreen(Json& json, const Screen& screen) {
    const ScreenDecl& decl = screen.decl();
    json.open('{');
    json.key("name").value(screen.name()).key("caption").value(decl.caption);
    json.key("client");
    writePlace(json, decl.client);
    json.key("ownIcon").value(decl.ownIcon);
    json.key("purpose").value(screenPurpose(screen.id()));
    json.key("controls").open('[');
    for (const Control* control : screen.controls())
        writeControl(json, *control);
    json.close(']').close('}');
}

// The page's side of a session: it notes what the page must look at after a call.
class WebHost final : public SessionHost {
public:
    void runReplaced() override { replaced = true; }
    void chooseFile() override { fileWanted = true; }
    void say(const std::string& words) override { said = words; }
    bool replaced = false;   // the run was replaced: the page redraws it whole
    bool fileWanted = false; // Open Game's Another File...: the page opens its file picker
    std::string said;        // words for the screen reader alone, for the live region
};

struct Page {
    WebHost host;
    WebStorage storage;
    zarnith::Session game{host, &storage, makeScreen};
    bool settled = false; // the last tick round changed nothing
    Narrator narrator;    // the changes of value that a screen reader hears
    Run& run() { return game.run(); }
};

std::unique_ptr<Page> session;
Json reply;
std::string incoming; // the bytes of a saved game that the page hands over
std::string problem;  // the reason a saved game could not be read, for the page

// The control the page names by its screen's number and its place in the declarations; none
// when the screen does not exist yet (it cannot be shown, so nothing on it can be clicked).
Control* controlAt(int screen, int control) {
    if (!session || screen < 0 || screen >= screenCount)
        return nullptr;
    Screen* found = session->run().existing(static_cast<ScreenId>(screen));
    if (found == nullptr || control < 0 ||
        static_cast<std::size_t>(control) >= found->controls().size())
        return nullptr;
    return found->controls()[static_cast<std::size_t>(control)];
}

Screen* screenAt(int screen) {
    if (!session || screen < 0 || screen >= screenCount)
        return nullptr;
    return session->run().existing(static_cast<ScreenId>(screen));
}

// Every input may start the timers again.
int answer(Refusal refusal) {
    session->settled = false;
    return static_cast<int>(refusal);
}

constexpr int notShown = static_cast<int>(Refusal::NotShown);

void writeBoxes(Json& json, const Run& run) {
    json.key("boxes").open('[');
    const auto& boxes = run.boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        json.open('{').key("serial").value(boxes[i].serial);
        json.key("text").value(std::string_view(boxes[i].text));
        json.key("icon").value(iconName(boxes[i].icon));
        json.key("title").value(std::string_view(boxes[i].title));
        json.close('}');
    }
    json.close(']');
}

// Every control when `all` is set (the page redraws a replaced run whole), else only those that
// changed after revision `since`.
void writeChangedScreen(Json& json, const Screen& screen, bool all, std::uint64_t since) {
    json.open('{').key("id").value(static_cast<int>(screen.id()));
    json.key("visible").value(screen.visible());
    json.key("black").value(screen.background() == Background::Black);
    json.key("focus").value(indexOf(screen, screen.focused()));
    json.key("controls").open('[');
    const auto& controls = screen.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& control = *controls[i];
        if (!all && control.changedAt() <= since)
            continue;
        json.open('[').value(static_cast<int>(i)).value(std::string_view(control.caption()));
        json.value(control.enabled()).value(control.visible()).value(control.selected());
        json.close(']');
    }
    json.close(']');
    writeSpoken(json, screen);
    json.close('}');
}

} // namespace
} // namespace zarnith

using namespace zarnith;

extern "C" {

// Starts a new run: the greeting box opens at once. A run that was under way is dropped.
EMSCRIPTEN_KEEPALIVE void zarnith_start() {
    session = std::make_unique<Page>();
    session->game.start();
}

// The numbers that the page takes from the engine: twips to a pixel, each key that a screen
// answers, by its name, with its number for zarnith_key, and the steps of View > Zoom in
// percent (0 for Fit).
EMSCRIPTEN_KEEPALIVE const char* zarnith_numbers() {
    reply.clear();
    reply.open('{').key("twipsPerPixel").value(twipsPerPixel).key("keys").open('{');
    for (int k = 0; k < keyCount; ++k)
        reply.key(keyName(static_cast<Key>(k))).value(k);
    reply.close('}').key("zoomSteps").open('[');
    for (const double step : pageZoomSteps)
        reply.value(static_cast<int>(std::lround(step * 100)));
    reply.close(']').close('}');
    return reply.text().c_str();
}

// The nine screens as declared, in the order of their numbers, with every control's initial
// caption and flags: the page builds all its windows from this once.
EMSCRIPTEN_KEEPALIVE const char* zarnith_declarations() {
    reply.clear();
    reply.open('[');
    for (int i = 0; i < screenCount; ++i)
        writeScreen(reply, declared(static_cast<ScreenId>(i)));
    reply.close(']');
    return reply.text().c_str();
}

EMSCRIPTEN_KEEPALIVE double zarnith_revision() {
    return session ? static_cast<double>(session->run().revision()) : 0;
}

// What changed after revision `since`: the controls whose caption or flags changed, every
// existing screen's shown flag, background and focus, the open boxes and the end of the run,
// with what is then left on show.
// A revision fits a double exactly for far longer than any game lasts. A negative `since` asks
// for every control of every existing screen.
EMSCRIPTEN_KEEPALIVE const char* zarnith_changes(double since) {
    reply.clear();
    if (!session)
        return "{}";
    const Run& run = session->run();
    const bool all = !(since >= 0);
    const auto from = all ? std::uint64_t{0} : static_cast<std::uint64_t>(since);
    reply.open('{').key("revision").value(run.revision()).key("ended").value(run.ended());
    if (run.ended())
        reply.key("ending").value(session->game.ending());
    writeBoxes(reply, run);
    reply.key("screens").open('[');
    for (const Screen* screen : run.created())
        writeChangedScreen(reply, *screen, all, from);
    reply.close(']').close('}');
    return reply.text().c_str();
}

// Player events on a control named by screen number and declaration index. Each returns the
// engine's refusal (0 when the event was handled).
EMSCRIPTEN_KEEPALIVE int zarnith_click(int screen, int control) {
    Control* target = controlAt(screen, control);
    return target != nullptr ? answer(session->game.click(*target)) : notShown;
}

// The second half of a double click, after the first click was sent on its own.
EMSCRIPTEN_KEEPALIVE int zarnith_second_click(int screen, int control) {
    Control* target = controlAt(screen, control);
    return target != nullptr ? answer(session->game.secondClick(*target)) : notShown;
}

// A screen reader's move of the focus onto a control (Run::focus).
EMSCRIPTEN_KEEPALIVE int zarnith_focus(int screen, int control) {
    Control* target = controlAt(screen, control);
    return target != nullptr ? answer(session->game.focus(*target)) : notShown;
}

// A key (the number of its Key) pressed on a shown screen.
EMSCRIPTEN_KEEPALIVE int zarnith_key(int screen, int key) {
    Screen* target = screenAt(screen);
    if (target == nullptr || key < 0 || key >= keyCount)
        return notShown;
    return answer(session->game.key(*target, static_cast<Key>(key)));
}

// The close box of a screen's window.
EMSCRIPTEN_KEEPALIVE int zarnith_close(int screen) {
    Screen* target = screenAt(screen);
    return target != nullptr ? answer(session->game.close(*target)) : notShown;
}

// OK on the innermost box.
EMSCRIPTEN_KEEPALIVE int zarnith_dismiss() {
    if (!session)
        return static_cast<int>(Refusal::NoBox);
    return answer(session->game.dismiss());
}

// Runs up to `most` tick rounds, for at most `budgetMs` milliseconds, and stops early after a
// round that changes nothing: the next round would change nothing either. Returns the rounds
// run; zarnith_settled() tells whether the timers have come to rest.
EMSCRIPTEN_KEEPALIVE int zarnith_rounds(int most, double budgetMs) {
    if (!session)
        return 0;
    const double deadline = emscripten_get_now() + budgetMs;
    int rounds = 0;
    while (rounds < most && !session->settled) {
        session->settled = !session->game.tick() || session->run().ended();
        ++rounds;
        if (emscripten_get_now() >= deadline)
            break;
    }
    return rounds;
}

EMSCRIPTEN_KEEPALIVE int zarnith_settled() {
    return !session || session->settled ? 1 : 0;
}

// The changes of value to tell a screen reader now, each once (see Narrator): a JSON array of
// sentences. The page asks after every change it draws and at every rest; while a question of
// the session is open the news waits for the player to be back on the game.
EMSCRIPTEN_KEEPALIVE const char* zarnith_news() {
    reply.clear();
    reply.open('[');
    if (session && session->game.questions().empty()) {
        for (const std::string& sentence : session->narrator.news(session->run()))
            reply.value(std::string_view(sentence));
    }
    reply.close(']');
    return reply.text().c_str();
}

// The state key (Command::Whereabouts): where the player is and the numbers a sighted player
// sees there, for the live region; empty when the session does not let it act now (a box open).
EMSCRIPTEN_KEEPALIVE const char* zarnith_whereabouts() {
    if (!session)
        return "";
    session->host.said.clear();
    session->game.perform(Command::Whereabouts);
    return session->host.said.c_str();
}

// The title of the game's boxes, for the page's boxes of the session's questions.
EMSCRIPTEN_KEEPALIVE const char* zarnith_title() {
    return applicationTitle.data();
}

// The session's innermost question: {"serial", "kind", "text", "answers"}, or {} when none is
// open. zarnith_question_serial() tells cheaply whether it is another one than the page shows.
EMSCRIPTEN_KEEPALIVE double zarnith_question_serial() {
    if (!session || session->game.questions().empty())
        return 0;
    return static_cast<double>(session->game.questions().back().serial);
}

EMSCRIPTEN_KEEPALIVE const char* zarnith_question() {
    reply.clear();
    if (!session || session->game.questions().empty())
        return "{}";
    const Question& question = session->game.questions().back();
    static constexpr std::string_view kinds[] = {"question", "error", "information"};
    reply.open('{').key("serial").value(question.serial);
    reply.key("kind").value(kinds[static_cast<int>(question.kind)]);
    reply.key("text").value(std::string_view(question.text)).key("answers").open('[');
    for (const std::string& answer : question.answers)
        reply.value(std::string_view(answer));
    reply.close(']').close('}');
    return reply.text().c_str();
}

// The player's answer to the question numbered `serial`, the index of the button chosen.
EMSCRIPTEN_KEEPALIVE void zarnith_answer(double serial, int choice) {
    if (zarnith_question_serial() != serial || choice < 0)
        return;
    session->settled = false;
    session->game.answer(static_cast<std::size_t>(choice));
}

// What the page must do after a call: 1 redraw the run whole (it was replaced), 2 open its file
// picker (Open Game's Another File...), 3 both. Asking clears it.
EMSCRIPTEN_KEEPALIVE int zarnith_after_call() {
    if (!session)
        return 0;
    const int news = (session->host.replaced ? 1 : 0) | (session->host.fileWanted ? 2 : 0);
    session->host.replaced = session->host.fileWanted = false;
    if (news & 1) {
        session->settled = false;
        session->narrator.reset(); // the news of a replaced run starts from what it holds
    }
    return news;
}

// The other tabs: a lock granted, or a take-over asked of this one (web/storage.js).
EMSCRIPTEN_KEEPALIVE void zarnith_poll() {
    if (session)
        session->game.poll();
}

// The page is hidden or closed: the game is kept now if it can be.
EMSCRIPTEN_KEEPALIVE void zarnith_keep() {
    if (session)
        session->game.keep();
}

// Save Game...: the browser downloads the saved game under the name the session suggests, and
// the session says where it went.
EMSCRIPTEN_KEEPALIVE void zarnith_save_game() {
    if (!session)
        return;
    const std::string name = session->game.suggestedFileName();
    session->game.saveGame(
        [&name](std::string_view text) {
            download(name, text, "application/octet-stream");
            return std::string();
        },
        "the browser's downloads as " + name);
}

// Open Game...: the kept games, then the file picker.
EMSCRIPTEN_KEEPALIVE void zarnith_choose_game() {
    if (session)
        session->game.chooseGame();
}

// Help > Save a Recording of This Game...: the game so far, as a console script.
EMSCRIPTEN_KEEPALIVE void zarnith_save_recording() {
    if (session)
        download("zarnith-recording.zs", session->game.recording().snapshot(), "text/plain");
}

// A place for the `bytes` bytes of a saved game that the player picked, which the page writes
// before it calls zarnith_open. Null when the bytes are too many to be a saved game.
EMSCRIPTEN_KEEPALIVE char* zarnith_incoming(double bytes) {
    incoming.clear();
    if (!(bytes >= 0) || bytes > static_cast<double>(saveSizeLimit))
        return nullptr;
    incoming.resize(static_cast<std::size_t>(bytes));
    return incoming.data();
}

// Opens the saved game handed over, from the file `name`; one that cannot be read is refused
// in a box and the game goes on. `problem`, when not empty, says why the file could not be read.
EMSCRIPTEN_KEEPALIVE void zarnith_open(const char* name, const char* why) {
    if (!session)
        return;
    const std::string_view reason = why;
    if (!reason.empty())
        session->game.cannotOpen(name, reason);
    else
        session->game.openGame(incoming, name);
    incoming.clear();
}

// Why `bytes` bytes cannot be a saved game, in the words of the files' reader, or empty.
EMSCRIPTEN_KEEPALIVE const char* zarnith_size_problem(double bytes) {
    problem.clear();
    if (!(bytes >= 0) || bytes > static_cast<double>(saveSizeLimit))
        problem = "too large for a saved game (" +
                  std::to_string(static_cast<std::uint64_t>(bytes >= 0 ? bytes : 0)) + " bytes)";
    return problem.c_str();
}

// The run's saved game for the hint's module (Help > Hint, web/hint.cpp): {"text", "problem"},
// the text empty with the reason in problem when the run cannot be saved now.
EMSCRIPTEN_KEEPALIVE const char* zarnith_hint_state() {
    reply.clear();
    if (!session)
        return "{}";
    const std::string why = unsettledBecause(session->run());
    reply.open('{').key("text").value(why.empty() ? saveText(session->run()) : std::string());
    reply.key("problem").value(why).close('}');
    return reply.text().c_str();
}

} // extern "C"

// The game's engine behind the web page: one run of the game, driven from JavaScript through a
// small C interface. The page reads every screen's declarations once, sends the player's input,
// runs tick rounds while they change something, and after each batch reads only what changed
// since the revision it last drew. Texts cross as JSON in a buffer that lives until the next call.
// Saved games cross as the saved-games text: the page keeps them, the engine writes and reads them.
#include "model/run.hpp"
#include "model/snapshot.hpp"
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"

#include <emscripten/emscripten.h>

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
    Json& value(double n) { return number(std::to_string(n)); }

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
    json.key("face").value(look.font.face).key("points").value(look.font.points);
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
    json.close('}');
}

void writeScreen(Json& json, const Screen& screen) {
    const ScreenDecl& decl = screen.decl();
    json.open('{');
    json.key("name").value(screen.name()).key("caption").value(decl.caption);
    json.key("client");
    writePlace(json, decl.client);
    json.key("ownIcon").value(decl.ownIcon);
    json.key("controls").open('[');
    for (const Control* control : screen.controls())
        writeControl(json, *control);
    json.close(']').close('}');
}

// The page's side of a run: it hears of every box, so that each box has a number of its own
// and the page can tell a new box from an old one with the same words.
class WebHost final : public Host {
public:
    // A run that replaces another goes on numbering its boxes after the old run's.
    explicit WebHost(std::uint64_t opened = 0) : opened_(opened) {}
    std::uint64_t opened() const { return opened_; }
    void boxOpened(const Box&) override { serials_.push_back(++opened_); }
    // The player answers the innermost box; its number goes with it.
    void answered() {
        if (!serials_.empty())
            serials_.pop_back();
    }
    // The end of the run closes every box at once.
    void keep(std::size_t open) {
        if (serials_.size() > open)
            serials_.resize(open);
    }
    std::uint64_t serial(std::size_t index) const {
        return index < serials_.size() ? serials_[index] : 0;
    }

private:
    std::vector<std::uint64_t> serials_;
    std::uint64_t opened_ = 0;
};

struct Session {
    explicit Session(std::uint64_t opened = 0) : host(opened) {}
    WebHost host;
    Run run{host, makeScreen};
    bool settled = false; // the last tick round changed nothing
};

std::unique_ptr<Session> session;
Json reply;
std::string incoming; // the bytes of a saved game that the page hands over
std::string problem;  // the reason a saved game could not be read, for the page

// The saved game in `incoming`, or nothing with the reason in `problem`.
std::optional<Snapshot> readIncoming() {
    problem.clear();
    auto snapshot = readSave(incoming, problem);
    incoming.clear();
    return snapshot;
}

// The control the page names by its screen's number and its place in the declarations; none
// when the screen does not exist yet (it cannot be shown, so nothing on it can be clicked).
Control* controlAt(int screen, int control) {
    if (!session || screen < 0 || screen >= screenCount)
        return nullptr;
    Screen* found = session->run.existing(static_cast<ScreenId>(screen));
    if (found == nullptr || control < 0 ||
        static_cast<std::size_t>(control) >= found->controls().size())
        return nullptr;
    return found->controls()[static_cast<std::size_t>(control)];
}

Screen* screenAt(int screen) {
    if (!session || screen < 0 || screen >= screenCount)
        return nullptr;
    return session->run.existing(static_cast<ScreenId>(screen));
}

// Every input may start the timers again.
int answer(Refusal refusal) {
    session->settled = false;
    return static_cast<int>(refusal);
}

constexpr int notShown = static_cast<int>(Refusal::NotShown);

void writeBoxes(Json& json, const Run& run, const WebHost& host) {
    json.key("boxes").open('[');
    const auto& boxes = run.boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        json.open('{').key("serial").value(host.serial(i));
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
    json.close(']').close('}');
}

} // namespace
} // namespace zarnith

using namespace zarnith;

extern "C" {

// Starts a new run: the greeting box opens at once. A run that was under way is dropped.
EMSCRIPTEN_KEEPALIVE void zarnith_start() {
    session = std::make_unique<Session>();
    session->run.start();
}

// The numbers that the page takes from the engine: twips to a pixel, and each key that a screen
// answers, by its name, with its number for zarnith_key.
EMSCRIPTEN_KEEPALIVE const char* zarnith_numbers() {
    reply.clear();
    reply.open('{').key("twipsPerPixel").value(twipsPerPixel).key("keys").open('{');
    for (int k = 0; k <= static_cast<int>(Key::Enter); ++k)
        reply.key(keyName(static_cast<Key>(k))).value(k);
    reply.close('}').close('}');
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
    return session ? static_cast<double>(session->run.revision()) : 0;
}

// What changed after revision `since`: the controls whose caption or flags changed, every
// existing screen's shown flag, background and focus, the open boxes and the end of the run.
// A revision fits a double exactly for far longer than any game lasts. A negative `since` asks
// for every control of every existing screen.
EMSCRIPTEN_KEEPALIVE const char* zarnith_changes(double since) {
    reply.clear();
    if (!session)
        return "{}";
    const Run& run = session->run;
    session->host.keep(run.boxes().size());
    const bool all = !(since >= 0);
    const auto from = all ? std::uint64_t{0} : static_cast<std::uint64_t>(since);
    reply.open('{').key("revision").value(run.revision()).key("ended").value(run.ended());
    writeBoxes(reply, run, session->host);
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
    return target != nullptr ? answer(session->run.click(*target)) : notShown;
}

// The second half of a double click, after the first click was sent on its own.
EMSCRIPTEN_KEEPALIVE int zarnith_second_click(int screen, int control) {
    Control* target = controlAt(screen, control);
    return target != nullptr ? answer(session->run.secondClick(*target)) : notShown;
}

// A key (the number of its Key) pressed on a shown screen.
EMSCRIPTEN_KEEPALIVE int zarnith_key(int screen, int key) {
    Screen* target = screenAt(screen);
    if (target == nullptr || key < 0 || key > static_cast<int>(Key::Enter))
        return notShown;
    return answer(session->run.key(*target, static_cast<Key>(key)));
}

// The close box of a screen's window.
EMSCRIPTEN_KEEPALIVE int zarnith_close(int screen) {
    Screen* target = screenAt(screen);
    return target != nullptr ? answer(session->run.close(*target)) : notShown;
}

// OK on the innermost box.
EMSCRIPTEN_KEEPALIVE int zarnith_dismiss() {
    if (!session)
        return static_cast<int>(Refusal::NoBox);
    if (!session->run.boxes().empty())
        session->host.answered();
    return answer(session->run.dismiss());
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
        session->settled = !session->run.tick() || session->run.ended();
        ++rounds;
        if (emscripten_get_now() >= deadline)
            break;
    }
    return rounds;
}

EMSCRIPTEN_KEEPALIVE int zarnith_settled() {
    return !session || session->settled ? 1 : 0;
}

// The title of the game's boxes, for the page's own boxes about saved games.
EMSCRIPTEN_KEEPALIVE const char* zarnith_title() {
    return applicationTitle.data();
}

// The run's saved game: {"text", "problem", "shown"}. The text is empty, with the reason in
// problem, when the run cannot be saved now; shown names the shown screen (Run::shown), or is
// empty.
EMSCRIPTEN_KEEPALIVE const char* zarnith_save() {
    reply.clear();
    if (!session)
        return "{}";
    const Run& run = session->run;
    const std::string why = unsettledBecause(run);
    const Screen* shown = run.shown();
    reply.open('{').key("text").value(why.empty() ? saveText(run) : std::string());
    reply.key("problem").value(why).key("shown");
    reply.value(shown == nullptr ? std::string_view() : shown->name()).close('}');
    return reply.text().c_str();
}

// A place for the `bytes` bytes of a saved game, which the page writes before it calls
// zarnith_check or zarnith_load. Null when the bytes are too many to be a saved game.
EMSCRIPTEN_KEEPALIVE char* zarnith_incoming(double bytes) {
    incoming.clear();
    if (!(bytes >= 0) || bytes > static_cast<double>(saveSizeLimit))
        return nullptr;
    incoming.resize(static_cast<std::size_t>(bytes));
    return incoming.data();
}

// Why `bytes` bytes cannot be a saved game, in the words of the files' reader, or empty.
EMSCRIPTEN_KEEPALIVE const char* zarnith_size_problem(double bytes) {
    problem.clear();
    if (!(bytes >= 0) || bytes > static_cast<double>(saveSizeLimit))
        problem = "too large for a saved game (" +
                  std::to_string(static_cast<std::uint64_t>(bytes >= 0 ? bytes : 0)) + " bytes)";
    return problem.c_str();
}

// Reads the saved game handed over: the reason it cannot be loaded, or empty. Nothing changes.
EMSCRIPTEN_KEEPALIVE const char* zarnith_check() {
    readIncoming();
    return problem.c_str();
}

// Replaces the run with a fresh one restored from the saved game handed over, with no greeting
// and no box open: the page redraws it whole (zarnith_changes(-1)). A saved game that cannot be
// read leaves the run as it was; the reason comes back, or empty once the run is replaced.
EMSCRIPTEN_KEEPALIVE const char* zarnith_load() {
    const auto snapshot = readIncoming();
    if (!snapshot)
        return problem.c_str();
    auto fresh = std::make_unique<Session>(session ? session->host.opened() : 0);
    restore(fresh->run, *snapshot);
    session = std::move(fresh);
    return problem.c_str();
}

} // extern "C"

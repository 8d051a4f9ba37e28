// A session: one game's life under a front end, from the greeting to the end. It owns the run and
// its recording, and every rule about saved games:
// - The autosave is written at every rest of the run after a change (a settled run, no box or
//   question open, past the start screen) and when the player exits, only when its text changed;
//   the autosave before it is kept as the previous autosave.
// - Once the greeting is answered, it asks whether to continue the last game. A game the player
//   does not continue is set aside under a name of its own and never overwritten; a corrupt
//   autosave is set aside too, and the previous autosave offered in its place.
// - Each autosave is read back with the loader before it is written: a game that would not load
//   again is never put in place of the one before it, and the player is told once.
// - A write that fails says so once, and the game goes on; one copy of the game at a time holds
//   the storage's lock, and a second copy may take the game over or play without autosaves. A
//   copy that cannot tell whether another holds the lock never writes.
// - A game is set aside once: one that a kept game already holds at the same point is not
//   copied again.
// - Open Game... lists the games kept (the autosave, the previous one, those set aside), and
//   deletes those set aside that the player picks.
// - The game's timeline (session/timeline) is kept beside its autosave, and each game set aside
//   keeps its own. Go Back... goes back to one of its points: the game as it stands is set aside
//   first, so that nothing is lost, then the game goes on from the point, and its timeline too.
// It talks to the player only through questions (session/question.hpp) that the front end shows
// as the game's own boxes, and to the storage through session/storage.hpp.
#pragma once

#include "model/run.hpp"
#include "session/commands.hpp"
#include "session/hint_request.hpp"
#include "session/question.hpp"
#include "session/recording.hpp"
#include "session/storage.hpp"
#include "session/timeline_keeper.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith {

struct Snapshot;

// What a front end hears of a session besides the run's own notices.
class SessionHost : public Host {
public:
    // The run is about to be replaced by a loaded one: drop what shows the old run.
    virtual void runReplacing() {}
    // The run has been replaced; its screens have been created (Host::screenCreated).
    virtual void runReplaced() {}
    // The session asks or tells the player something: the innermost of Session::questions().
    // The front end shows it and calls Session::answer() with the button chosen.
    virtual void asked(const Question&) {}
    // Open Game...'s Another File...: the front end lets the player choose a file, then calls
    // Session::openGame() with its bytes.
    virtual void chooseFile() {}
    // The session takes back a question that no longer stands (the lock it waited for has
    // come, the game has been taken over): the front end closes its box unanswered.
    virtual void withdrawn(const Question&) {}
    // The front end's part of a command that the session let through (session/commands.hpp):
    // Save Game...'s file, the recording's, the colours, the zoom's step numbered `choice`.
    virtual void carryOut(Command /*command*/, std::size_t /*choice*/) {}
    // The hint is wanted for the game in `state`: the front end works it out away from the
    // thread that draws (tools/solve/hint) and hands the answer back with
    // Session::hintFound(serial, ...). A later request, with a higher serial, replaces it.
    virtual void workOutHint(std::uint64_t /*serial*/, const HintState& /*state*/) {}
    // Words for the player's screen reader alone, spoken at once and shown nowhere: where the
    // player is (Command::Whereabouts).
    virtual void say(const std::string& /*words*/) {}
};

// A game kept in the storage, as Open Game... lists it.
struct KeptGame {
    std::string name;      // the storage's name
    std::string summary;   // the summary line of the game it holds
    std::int64_t time = 0; // when it was written, in nanoseconds since 1970
    int battlesWon = 0;
    std::string line; // its line in the list: what tells it apart from the others
};

// The storage's names of the autosaves.
inline constexpr std::string_view autosaveName = "autosave";
inline constexpr std::string_view previousAutosaveName = "autosave.previous";
// A game is set aside under the autosave's name, why ("kept", "corrupt"), and when.
inline constexpr std::string_view keptWord = "kept";

class Session final : private Host {
public:
    // A session without storage (a replay) keeps nothing and asks nothing.
    Session(SessionHost& host, Storage* storage, ScreenFactory factory);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() override;

    Run& run() { return *run_; }
    const Run& run() const { return *run_; }
    Recording& recording() { return recording_; }

    // Starts the run: the greeting.
    void start();
    // A saved game to open once the greeting has been answered, in place of the question: its
    // bytes, or the reason it could not be read. One that cannot be opened is refused in a box,
    // and the start goes on as without it. The autosave's game is set aside, as No would.
    // The game goes on with the timeline given, the one kept beside the file.
    void openAtStart(std::string bytes, std::string where, std::string reason = {},
                     Timeline timeline = {});

    // The player's inputs, through the recording; refused while a question is open. Exit and a
    // close box keep the game before the run hears of them. The game takes one input a round:
    // an input that comes before a round has run since the one before it (two clicks a
    // millisecond apart, a key that the window system delivers with the click) waits for that
    // round, which the session runs first, so that the game's watchers see every input before
    // the next (a Give EXP button disabled at its limit, a won level closed). The recording
    // writes that round as the `tick` before the input.
    Refusal click(Control& control);
    Refusal secondClick(Control& control);
    // A screen reader's move of the focus onto a control (Run::focus).
    Refusal focus(Control& control);
    Refusal key(Screen& screen, Key key);
    Refusal close(Screen& screen);
    Refusal dismiss();

    // How the session paces the inputs: a player's game takes one a round, as above; a replay
    // takes them as they come, since its recording says which rounds ran between them.
    enum class Pace : std::uint8_t { RoundBetweenInputs, AsGiven };
    void setPace(Pace pace) { pace_ = pace; }

    // One tick round of the run; a round that changes nothing is a rest, where the session
    // asks its start-up question or writes the autosave. Returns whether the round changed
    // anything.
    bool tick();

    // The open questions, innermost last, and the player's answer to the innermost: the index
    // of the button chosen.
    const std::vector<Question>& questions() const { return questions_; }
    void answer(std::size_t choice);

    // Hears the other copies of the game: the lock this copy waits for, or a take-over asked of
    // it, answered at once on the greeting and on a question too. A front end calls it when the
    // storage says that something came (Storage::listen), or now and then where it cannot.
    void poll();

    // Writes the autosave now if the game can be kept and has changed: the game ends from
    // outside (SIGTERM), or the page is hidden or closed.
    void keep();
    // The game ends from outside (SIGTERM, SIGHUP): kept first, then the run ends, without the
    // farewell.
    void end();

    // Whether the session writes the autosave.
    bool autosaving() const { return autosaving_; }
    // What a front end leaves on show once the run has ended: the game's end, or the take-over
    // by another copy that stopped this one.
    std::string_view ending() const;
    // Whether the start-up question has been settled (answered, or there was none).
    bool started() const { return stage_ == Stage::Playing || stage_ == Stage::Stopped; }

    // Save Game...: the file name to suggest (the summary's element and the date), and the
    // saving itself: `write` writes the text where the player chose and yields why it failed,
    // or ""; the player is told where it went, or why not.
    std::string suggestedFileName() const;
    void saveGame(const std::function<std::string(std::string_view text)>& write,
                  std::string_view where);
    // Open Game...: the kept games, most recent first (one game at one point once), and the
    // question that lists them beside Delete a Kept Game... and Another File... (straight to
    // SessionHost::chooseFile() when none is kept).
    std::vector<KeptGame> keptGames();
    void chooseGame();
    // Opens a saved game's bytes that the player chose; `where` names it in what is said, and
    // in the recording, which starts again from it. A reason instead of bytes says why the
    // file could not be read. One that cannot be opened leaves the game as it was.
    void openGame(std::string_view bytes, std::string_view where, Timeline timeline = {});
    void cannotOpen(std::string_view where, std::string_view reason);
    // Replaces the run with one restored from the snapshot (no box open); the recording starts
    // again from `where`, and the game goes on with the timeline given (a game opened from a
    // file of its own has none yet).
    void load(const Snapshot& snapshot, std::string_view where, Timeline timeline = {});

    // The timeline of the game being played.
    const Timeline& timeline() const { return timeline_.timeline(); }

    // The game's commands (session/commands.hpp). One is available while nothing holds the
    // player back (no box or question open, the run going on) on a screen that it is offered
    // on, and when the run would take what it does (no Exit while a battle's turn is in
    // motion). Performing one that is not available does nothing and yields false; one that is
    // is carried out here or by the front end (SessionHost::carryOut), with `choice` for a
    // command of several steps (the zoom's).
    bool available(Command command) const;
    bool perform(Command command, std::size_t choice = 0);
    // The hint the front end worked out for the request `serial`: shown in a box, unless the game
    // has moved since it was asked or another request came, when it is worked out again for the
    // state the game rests in next.
    // One that offers a way back (a game that can no longer be won) asks whether to go back to
    // the point, where the game can go back; Yes goes back as Go Back... does.
    void hintFound(std::uint64_t serial, const HintAnswer& answer);
    void hintFound(std::uint64_t serial, std::string_view hint) {
        hintFound(serial, HintAnswer{std::string(hint), {}, {}});
    }
    // Whether a hint has been asked for and not yet shown.
    bool hintWanted() const { return hint_.wanted; }

    // Figures: the rests heard, the autosaves written at them, those not written because their
    // game would not load again, and the storage's writes (an autosave is two: the previous
    // autosave, then the autosave).
    struct Figures {
        std::uint64_t rests = 0;
        std::uint64_t autosaves = 0;
        std::uint64_t refused = 0;
        std::uint64_t writes = 0;
        std::size_t bytes = 0;         // the size of the last autosave written
        std::size_t timelineBytes = 0; // the size of the timeline last written
    };
    const Figures& figures() const { return figures_; }

private:
    enum class Stage : std::uint8_t {
        Greeting, // until the first rest after the greeting
        Waiting,  // the start-up question or the take-over is under way
        Playing,
        Stopped, // taken over by another copy
    };
    using Then = std::function<void(std::size_t)>;

    // Host: the run's notices, passed on.
    void screenCreated(Screen& screen) override { host_.screenCreated(screen); }
    void boxOpened(const Box& box) override { host_.boxOpened(box); }
    void runEnded() override;

    // Runs the round owed since the last input, if none has run; yields why the input cannot
    // come now (a question that the round brought, a run that it replaced), or Refusal::None.
    Refusal roundBeforeInput();
    // The run took an input now.
    void took(Refusal refusal);
    void rest();
    void startUp();
    void takeLock();
    void endHolder();
    void waitForLock();
    void stopWaiting();
    void giveUp();
    Then after(void (Session::*next)());
    void withdrawAll();
    void locked();
    void begin();
    void offerLast();
    void offer(std::string_view name, const Snapshot& snapshot, std::string text);
    void setAsideAll(std::string_view why);
    std::string setAside(std::string_view name, std::string_view why);
    std::string keptAlready(std::string_view name, std::string_view why);
    void listGames(bool deleting);
    void open(const std::string& name);
    void confirmDeletion(const std::string& name, const std::string& line);
    void play();
    void autosave();
    // The run took an input or ran a round; at a rest, `restText` is its saved game if known.
    void hear(const std::string* restText = nullptr);
    void writeTimeline();
    // The timeline kept with the game under the storage's name; one that cannot be read is set
    // aside and the player told, and the game's timeline starts again.
    Timeline readTimeline(std::string_view game);
    // Go Back...: the list of points, the question that says what going back does, and the
    // going back itself.
    void chooseBackPoint();
    void confirmBack(std::size_t point);
    void goBack(std::size_t point);
    void keepOlderPrevious();
    // The game as it stands would not load again: it is not kept, and the player is told once,
    // until a later one is kept.
    void cannotKeepGame(const std::string& reason);
    void writeFailed(const std::string& reason);
    // Both yield the question's serial.
    std::uint64_t ask(Question::Kind kind, std::string text, std::vector<std::string_view> answers,
                      Then then = {});
    std::uint64_t ask(Question question, Then then);
    // The hint's state goes to the front end once the game rests, unless the work under way is
    // for the state it rests in.
    void offerHint();
    void tell(Question::Kind kind, std::string text, Then then = {});
    std::string stamp() const;

    SessionHost& host_;
    Storage* storage_;
    ScreenFactory factory_;
    std::unique_ptr<Run> run_;
    Recording recording_;
    TimelineKeeper timeline_;
    std::vector<Question> questions_;
    std::vector<Then> thens_; // beside questions_
    std::uint64_t asked_ = 0;
    std::uint64_t lockQuestion_ = 0; // a question that the lock, once it comes, makes moot
    Stage stage_ = Stage::Greeting;
    Pace pace_ = Pace::RoundBetweenInputs;
    // Run::rounds() when the run took the last input, if it took one since it began.
    std::optional<std::uint64_t> inputAt_;
    bool autosaving_ = false;
    bool failing_ = false;         // the last write failed, and the player has been told
    bool unkeepable_ = false;      // the last game would not load again, and the player was told
    bool previousChecked_ = false; // the previous autosave has been looked at once
    std::string lastAutosave_;     // the text of the autosave as it stands, written or loaded
    // The run and revision at which the autosave was last found to hold the run's text.
    const Run* lookedAt_ = nullptr;
    std::uint64_t lookedAtRevision_ = 0;
    Figures figures_;
    struct StartFile {
        std::string bytes, where, reason;
        Timeline timeline;
    };
    std::optional<StartFile> startFile_;
    // The hint asked for: the request handed to the front end, and the run and revision whose
    // state it holds.
    struct HintRequest {
        bool wanted = false;
        bool handedOut = false;
        std::uint64_t serial = 0;
        const Run* run = nullptr;
        std::uint64_t revision = 0;
    };
    HintRequest hint_;
};

// The summary line of a saved game's text, or "" when it has none.
std::string summaryLine(std::string_view text);

} // namespace zarnith

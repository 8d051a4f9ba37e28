#include "session/session.hpp"

#include "model/snapshot.hpp"
#include "model/words.hpp"
#include "screens/savegame.hpp"
#include "session/texts.hpp"

#include <algorithm>
#include <ctime>

namespace zarnith {
namespace {

// The names a game is set aside under: the autosave's name, why, and when.
constexpr std::string_view corruptWord = "corrupt";

std::string localTime(std::int64_t seconds, const char* format) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&time, &local) != nullptr)
        std::strftime(text, sizeof text, format, &local);
    return text;
}

// The names of games set aside for a reason: "autosave.kept-20261225-101112".
bool isSetAside(std::string_view name, std::string_view why) {
    const std::string mark = "." + std::string(why) + "-";
    return name.starts_with(autosaveName) && name.find(mark) != std::string_view::npos &&
           !isTimelineName(name);
}

bool isKept(std::string_view name) {
    return name == autosaveName || name == previousAutosaveName || isSetAside(name, keptWord);
}

// Whether two saved games hold the same game at the same point: the same bytes, or the same
// state however the files differ (an older header or summary, lines in another order).
bool sameGame(std::string_view a, std::string_view b, const std::optional<Snapshot>& aRead) {
    if (a == b)
        return true;
    if (!aRead)
        return false;
    std::string problem;
    const std::optional<Snapshot> bRead = readSave(b, problem);
    return bRead && *bRead == *aRead;
}

} // namespace

std::string summaryLine(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with("summary "))
            continue;
        std::string problem;
        const auto words = splitWords(line, problem);
        if (words && words->size() == 2)
            return (*words)[1].text;
    }
    return {};
}

Session::Session(SessionHost& host, Storage* storage, ScreenFactory factory)
    : host_(host), storage_(storage), factory_(std::move(factory)),
      run_(std::make_unique<Run>(static_cast<Host&>(*this), factory_)), recording_(*run_) {}

Session::~Session() {
    if (storage_ != nullptr && autosaving_)
        storage_->unlock();
}

void Session::start() {
    run_->start();
}

// ---- Inputs --------------------------------------------------------------------------------

Refusal Session::roundBeforeInput() {
    if (!questions_.empty())
        return Refusal::BoxOpen;
    if (pace_ == Pace::RoundBetweenInputs && inputAt_ == run_->rounds() && !run_->ended()) {
        const Run* before = run_.get();
        tick();
        // The round may have brought the start-up question, or a game opened at the start in
        // place of the run that the input was meant for.
        if (!questions_.empty())
            return Refusal::BoxOpen;
        if (run_.get() != before)
            return Refusal::NotShown;
    }
    return Refusal::None;
}

void Session::took(Refusal refusal) {
    if (refusal == Refusal::None) {
        inputAt_ = run_->rounds();
        hear();
    }
}

Refusal Session::click(Control& control) {
    if (const Refusal refusal = roundBeforeInput(); refusal != Refusal::None)
        return refusal;
    if (control.screen().closesWith(control) && run_->clickable(control) == Refusal::None)
        keep();
    const Refusal refusal = recording_.click(control);
    took(refusal);
    return refusal;
}

Refusal Session::secondClick(Control& control) {
    if (const Refusal refusal = roundBeforeInput(); refusal != Refusal::None)
        return refusal;
    const Refusal refusal = recording_.secondClick(control);
    took(refusal);
    return refusal;
}

Refusal Session::focus(Control& control) {
    if (const Refusal refusal = roundBeforeInput(); refusal != Refusal::None)
        return refusal;
    const Refusal refusal = recording_.focus(control);
    took(refusal);
    return refusal;
}

Refusal Session::key(Screen& screen, Key key) {
    if (const Refusal refusal = roundBeforeInput(); refusal != Refusal::None)
        return refusal;
    const Refusal refusal = recording_.key(screen, key);
    took(refusal);
    return refusal;
}

Refusal Session::close(Screen& screen) {
    if (const Refusal refusal = roundBeforeInput(); refusal != Refusal::None)
        return refusal;
    if (run_->closable(screen) == Refusal::None)
        keep();
    const Refusal refusal = recording_.close(screen);
    took(refusal);
    return refusal;
}

Refusal Session::dismiss() {
    if (const Refusal refusal = roundBeforeInput(); refusal != Refusal::None)
        return refusal;
    const Refusal refusal = recording_.dismiss();
    took(refusal);
    return refusal;
}

bool Session::tick() {
    const bool changed = run_->tick();
    if (!changed)
        rest();
    else
        hear();
    return changed;
}

void Session::runEnded() {
    host_.runEnded();
}

// ---- Questions -----------------------------------------------------------------------------

// The first answer is the default and the last is Escape's.
std::uint64_t Session::ask(Question::Kind kind, std::string text,
                           std::vector<std::string_view> answers, Then then) {
    Question question;
    question.kind = kind;
    question.text = std::move(text);
    for (std::string_view answer : answers)
        question.answers.emplace_back(answer);
    question.escapeAnswer = question.answers.empty() ? 0 : question.answers.size() - 1;
    return ask(std::move(question), std::move(then));
}

std::uint64_t Session::ask(Question question, Then then) {
    question.serial = ++asked_;
    questions_.push_back(std::move(question));
    thens_.push_back(std::move(then));
    host_.asked(questions_.back());
    return asked_;
}

// Every open question is taken back, innermost first, unanswered.
void Session::withdrawAll() {
    while (!questions_.empty()) {
        const Question question = std::move(questions_.back());
        questions_.pop_back();
        thens_.pop_back();
        host_.withdrawn(question);
    }
}

void Session::tell(Question::Kind kind, std::string text, Then then) {
    ask(kind, std::move(text), {texts::ok}, std::move(then));
}

void Session::answer(std::size_t choice) {
    if (questions_.empty())
        return;
    const std::size_t answers = questions_.back().answers.size();
    Then then = std::move(thens_.back());
    questions_.pop_back();
    thens_.pop_back();
    if (then)
        then(std::min(choice, answers - 1));
    // What the question held back (an autosave, a rest) may come now.
    if (questions_.empty() && run_->settled())
        rest();
}

// ---- The start ------------------------------------------------------------------------------

// The first rest after the greeting brings the start-up; every later rest may autosave.
void Session::rest() {
    ++figures_.rests;
    if (stage_ == Stage::Greeting) {
        if (run_->shown() == nullptr || !run_->settled() || !questions_.empty())
            return;
        if (storage_ == nullptr) {
            stage_ = Stage::Playing;
            return;
        }
        startUp();
        return;
    }
    autosave();
    // The autosave's text, when it was made for the run as it rests now, is the point's too.
    hear(lookedAt_ == run_.get() && lookedAtRevision_ == run_->revision() ? &lastAutosave_
                                                                           : nullptr);
    writeTimeline();
    offerHint();
}

void Session::startUp() {
    stage_ = Stage::Waiting;
    if (const std::string why = storage_->unavailable(); !why.empty()) {
        tell(Question::Kind::Error, texts::nothingKept(why), [this](std::size_t) { play(); });
        return;
    }
    takeLock();
}

// The lock, or the question why this copy does not have it.
void Session::takeLock() {
    std::string reason;
    const LockState state = storage_->lock(reason);
    if (state == LockState::Held) {
        locked();
        return;
    }
    if (state == LockState::Unknown) {
        // Another copy may be writing: this one never does.
        tell(Question::Kind::Error, texts::lockUnknown(reason), after(&Session::begin));
        return;
    }
    // A copy that holds it and is stopped cannot give it up: Take Over ends it, once the player
    // has said so twice.
    const bool answers = storage_->holderAnswers();
    lockQuestion_ = ask(
        Question::Kind::Question, std::string(answers ? texts::openElsewhere : texts::notAnswering),
        {texts::takeOver, texts::withoutAutosaves}, [this, answers](std::size_t choice) {
            if (choice != 0) {
                begin();
            } else if (answers) {
                storage_->askToTakeOver();
                waitForLock();
            } else {
                ask(Question::Kind::Question, std::string(texts::endOther),
                    {texts::takeOver, texts::cancel},
                    [this](std::size_t sure) { sure == 0 ? endHolder() : takeLock(); });
            }
        });
}

void Session::endHolder() {
    if (const std::string failed = storage_->endHolder(); !failed.empty()) {
        tell(Question::Kind::Error, texts::cannotEndOther(failed), after(&Session::takeLock));
        return;
    }
    waitForLock();
}

// Until the lock comes, the copy says so and plays nothing that could not be kept; the player
// may give up waiting and play without autosaves.
void Session::waitForLock() {
    std::string reason;
    if (storage_->lock(reason) == LockState::Held) {
        locked();
        return;
    }
    lockQuestion_ = ask(Question::Kind::Information, std::string(texts::waitingForOther),
                        {texts::withoutAutosaves}, after(&Session::stopWaiting));
}

void Session::stopWaiting() {
    storage_->stopWaiting();
    begin();
}

// An answer that only goes on with `next`, whichever button it was.
Session::Then Session::after(void (Session::*next)()) {
    return [this, next](std::size_t) { (this->*next)(); };
}

std::string_view Session::ending() const {
    return stage_ == Stage::Stopped ? texts::takenOverEnded : texts::gameOver;
}

void Session::poll() {
    if (storage_ == nullptr)
        return;
    // The lock has come to a copy that waits for it, or asks whether to.
    if (stage_ == Stage::Waiting && !autosaving_ && lockQuestion_ != 0 && !questions_.empty() &&
        questions_.back().serial == lockQuestion_) {
        std::string reason;
        if (storage_->lock(reason) == LockState::Held) {
            lockQuestion_ = 0;
            withdrawAll();
            locked();
        }
        return;
    }
    if (stage_ != Stage::Stopped && storage_->takeOverAsked())
        giveUp();
}

// Another copy asks for the game: this one keeps it and stops, whether it plays, rests on the
// greeting or waits on a question (which no longer stands).
void Session::giveUp() {
    if (autosaving_)
        keep();
    autosaving_ = false;
    stage_ = Stage::Stopped;
    storage_->unlock();
    withdrawAll();
    tell(Question::Kind::Information, std::string(texts::takenOver), after(&Session::end));
}

// This copy holds the lock: it may write, and the autosave's game is offered.
void Session::locked() {
    autosaving_ = true;
    storage_->sweep();
    begin();
}

// The game named at start, when there is one, else the autosave's (without autosaves, a new
// game). A game opened at start sets the autosave's game aside, as No would.
void Session::begin() {
    if (startFile_) {
        StartFile file = std::move(*startFile_);
        startFile_.reset();
        std::string reason = file.reason;
        std::optional<Snapshot> snapshot;
        if (reason.empty())
            snapshot = readSave(file.bytes, reason);
        if (!snapshot) {
            tell(Question::Kind::Error, texts::cannotOpen(file.where, reason),
                 [this](std::size_t) { begin(); });
            return;
        }
        load(*snapshot, file.where, std::move(file.timeline));
        if (autosaving_)
            setAsideAll(keptWord);
        else
            play();
        return;
    }
    if (autosaving_)
        offerLast();
    else
        play();
}

void Session::openAtStart(std::string bytes, std::string where, std::string reason,
                          Timeline timeline) {
    startFile_ =
        StartFile{std::move(bytes), std::move(where), std::move(reason), std::move(timeline)};
}

// The autosave, or the previous autosave when the autosave cannot be loaded: the first that
// loads is offered; each that does not is set aside, so that no later autosave overwrites it.
void Session::offerLast() {
    // A storage with no room left still offers the last game, and says that no more is kept.
    const std::string full = storage_->full();
    std::string told = full.empty() ? std::string() : texts::noMoreKept(full) + "\n";
    const std::size_t fullSaid = told.size();
    for (const std::string_view name : {autosaveName, previousAutosaveName}) {
        std::string reason;
        const std::optional<std::string> text = storage_->read(name, reason);
        if (!text && reason.empty())
            continue;
        std::optional<Snapshot> snapshot;
        if (text)
            snapshot = readSave(*text, reason);
        if (snapshot) {
            offer(name, *snapshot, std::move(told));
            return;
        }
        std::string kept = setAside(name, corruptWord);
        if (!kept.empty())
            kept = storage_->where(kept);
        const std::string where = storage_->where(name);
        told += name == autosaveName ? texts::cannotLoadLast(where, reason, kept)
                                     : texts::cannotLoadBefore(where, reason, kept);
    }
    if (told.size() == fullSaid) {
        if (full.empty())
            play();
        else
            tell(Question::Kind::Error, texts::noMoreKept(full), [this](std::size_t) { play(); });
        return;
    }
    tell(Question::Kind::Error, told + std::string(texts::newGameStarts),
         [this](std::size_t) { play(); });
}

void Session::offer(std::string_view name, const Snapshot& snapshot, std::string text) {
    const bool last = name == autosaveName;
    text += last ? texts::continueLast(summaryOf(snapshot))
                 : texts::continueBefore(summaryOf(snapshot));
    ask(Question::Kind::Question, std::move(text), {texts::yes, texts::no},
        [this, last, snapshot, name = std::string(name),
         where = storage_->where(name)](std::size_t choice) {
            if (choice == 0) {
                load(snapshot, where, readTimeline(name));
                // The autosave stands as it was loaded; the previous one, continued, is
                // written as the autosave at the first change.
                lastAutosave_ = last ? saveText(*run_) : std::string();
                play();
                return;
            }
            setAsideAll(keptWord);
        });
}

// No to the question: the game is set aside, with its previous autosave, and the player told
// where.
void Session::setAsideAll(std::string_view why) {
    std::string kept;
    for (const std::string_view name : {autosaveName, previousAutosaveName}) {
        std::string reason;
        if (!storage_->read(name, reason) && reason.empty())
            continue;
        const std::string to = setAside(name, why);
        if (kept.empty())
            kept = to;
    }
    // The game's timeline goes with it; a game that never had one has none to move, and one
    // kept already at the same point keeps its own.
    if (!kept.empty())
        storage_->setAside(timelineNameOf(autosaveName), timelineNameOf(kept));
    if (kept.empty()) {
        play();
        return;
    }
    tell(Question::Kind::Information, texts::keptAs(storage_->where(kept)),
         [this](std::size_t) { play(); });
}

// Moves the game under `name` to a name of its own, with the date; yields that name, or "". A
// game that is set aside already at the same point is not copied again: the name it is kept
// under is yielded, and `name` goes.
std::string Session::setAside(std::string_view name, std::string_view why) {
    if (std::string kept = keptAlready(name, why); !kept.empty()) {
        storage_->remove(name);
        return kept;
    }
    const std::string base = std::string(name) + "." + std::string(why) + "-" + stamp();
    std::string to = base;
    for (int n = 2; n < 100; ++n) {
        const std::string failed = storage_->setAside(name, to);
        if (failed.empty())
            return to;
        std::string reason;
        if (!storage_->read(to, reason) && reason.empty()) {
            // The name was free, so the move itself failed: the game stays where it is, and
            // autosaves stop rather than overwrite it.
            autosaving_ = false;
            writeFailed(failed);
            return {};
        }
        to = base + "-" + std::to_string(n);
    }
    return {};
}

// The name of a game set aside for the same reason that holds the game under `name` at the same
// point, or "".
std::string Session::keptAlready(std::string_view name, std::string_view why) {
    std::string reason;
    const std::optional<std::string> text = storage_->read(name, reason);
    if (!text)
        return {};
    const std::optional<Snapshot> snapshot = readSave(*text, reason);
    for (const StoredGame& stored : storage_->list()) {
        if (stored.name == name || !isSetAside(stored.name, why))
            continue;
        const std::optional<std::string> other = storage_->read(stored.name, reason);
        if (other && sameGame(*text, *other, snapshot))
            return stored.name;
    }
    return {};
}

std::string Session::stamp() const {
    return localTime(storage_->now(), "%Y%m%d-%H%M%S");
}

void Session::play() {
    stage_ = Stage::Playing;
    if (run_->settled())
        autosave();
}

// ---- The autosave ---------------------------------------------------------------------------

void Session::autosave() {
    if (!autosaving_ || stage_ != Stage::Playing || !questions_.empty() || !run_->settled())
        return;
    const Screen* shown = run_->shown();
    // The start screen holds no game yet: the element is chosen there.
    if (shown == nullptr || shown->id() == ScreenId::Start)
        return;
    // Nothing has changed since the last look: the text is the same.
    if (run_.get() == lookedAt_ && run_->revision() == lookedAtRevision_)
        return;
    std::string text = saveText(*run_);
    const bool same = text == lastAutosave_;
    // Only a game that loads again is kept: read back with the loader, in memory, before it
    // replaces anything. One that does not is looked at no more until the game changes.
    std::string reason;
    if (!same && !readSave(text, reason))
        cannotKeepGame(reason);
    if (same || !reason.empty()) {
        lookedAt_ = run_.get();
        lookedAtRevision_ = run_->revision();
        return;
    }
    unkeepable_ = false;
    // The autosave as it stands becomes the previous one: an earlier state of the same game.
    if (!lastAutosave_.empty()) {
        if (!previousChecked_)
            keepOlderPrevious();
        if (const std::string failed = storage_->write(previousAutosaveName, lastAutosave_);
            !failed.empty())
            return writeFailed(failed);
        ++figures_.writes;
    }
    if (const std::string failed = storage_->write(autosaveName, text); !failed.empty())
        return writeFailed(failed);
    ++figures_.writes;
    ++figures_.autosaves;
    figures_.bytes = text.size();
    lastAutosave_ = std::move(text);
    lookedAt_ = run_.get();
    lookedAtRevision_ = run_->revision();
    failing_ = false;
}

// A previous autosave that an earlier version of the game wrote (its summary does not say where
// the game rests) may hold another game than the autosave, as No once left it: the first
// rotation sets it aside rather than overwrite it.
void Session::keepOlderPrevious() {
    previousChecked_ = true;
    std::string reason;
    const std::optional<std::string> text = storage_->read(previousAutosaveName, reason);
    if (!text || summaryLine(*text).ends_with(" screen"))
        return;
    if (const std::string kept = setAside(previousAutosaveName, keptWord); !kept.empty())
        tell(Question::Kind::Information, texts::keptAs(storage_->where(kept)));
}

void Session::keep() {
    if (run_->settled() && questions_.empty())
        autosave();
}

void Session::end() {
    keep();
    run_->end();
}

void Session::cannotKeepGame(const std::string& reason) {
    ++figures_.refused;
    if (unkeepable_)
        return;
    unkeepable_ = true;
    tell(Question::Kind::Error, texts::cannotKeepGame(reason));
}

void Session::writeFailed(const std::string& reason) {
    if (failing_)
        return;
    failing_ = true;
    tell(Question::Kind::Error, texts::cannotKeep(reason));
}

// ---- Save Game and Open Game ----------------------------------------------------------------

std::string Session::suggestedFileName() const {
    std::string element = "zarnith";
    const std::string summary = summaryLine(saveText(*run_));
    const std::size_t blank = summary.find(' ');
    if (blank != std::string::npos && summary.substr(0, blank) != "no")
        element = summary.substr(0, blank);
    return element + "-" +
           localTime(storage_ != nullptr ? storage_->now() : std::time(nullptr), "%Y-%m-%d") +
           ".zsave";
}

void Session::saveGame(const std::function<std::string(std::string_view text)>& write,
                       std::string_view where) {
    if (const std::string why = unsettledBecause(*run_); !why.empty()) {
        tell(Question::Kind::Error, texts::cannotSaveNow(why));
        return;
    }
    const std::string text = saveText(*run_);
    if (std::string reason; !readSave(text, reason)) {
        tell(Question::Kind::Error, texts::cannotSaveTo(where, texts::wouldNotLoad(reason)));
        return;
    }
    if (const std::string failed = write(text); !failed.empty()) {
        tell(Question::Kind::Error, texts::cannotSaveTo(where, failed));
        return;
    }
    tell(Question::Kind::Information, texts::savedIn(where));
}

std::vector<KeptGame> Session::keptGames() {
    std::vector<KeptGame> games;
    if (storage_ == nullptr)
        return games;
    std::string reason;
    const std::optional<std::string> autosave = storage_->read(autosaveName, reason);
    for (const StoredGame& entry : storage_->list()) {
        std::optional<std::string> text;
        if (isKept(entry.name))
            text = storage_->read(entry.name, reason);
        // A game set aside that the autosave holds as it is (it was opened from the list and
        // has not moved on) is listed once, as the autosave.
        if (!text || (entry.name != autosaveName && text == autosave))
            continue;
        const std::optional<Snapshot> snapshot = readSave(*text, reason);
        if (!snapshot)
            continue;
        // Most recent first, by the storage's times, which never tie.
        std::size_t at = 0;
        while (at < games.size() && games[at].time > entry.time)
            ++at;
        KeptGame game{entry.name, summaryOf(*snapshot), entry.time, battlesWon(*snapshot), {}};
        game.line = texts::keptGame(game.summary, game.battlesWon,
                                    localTime(entry.time / 1'000'000'000, "%Y-%m-%d %H:%M:%S"));
        games.insert(games.begin() + static_cast<std::ptrdiff_t>(at), std::move(game));
    }
    return games;
}

void Session::chooseGame() {
    if (questions_.empty())
        listGames(false);
}

// The kept games to open, beside Delete a Kept Game... and Another File..., or (`deleting`)
// the games set aside to delete: the autosaves are the game under way and are not listed. A
// game is deleted after a question, and Open Game... comes back.
void Session::listGames(bool deleting) {
    std::vector<KeptGame> games = keptGames();
    if (games.empty() && !deleting) {
        host_.chooseFile();
        return;
    }
    std::size_t bytes = 0;
    for (const StoredGame& stored : storage_->list()) {
        if (stored.name.starts_with(autosaveName))
            bytes += stored.size;
    }
    Question question;
    question.kind = Question::Kind::Question;
    question.text = deleting ? std::string(texts::deleteWhich)
                             : std::string(texts::openWhich) + "\n" + texts::keptSize(bytes);
    std::vector<std::string> names;
    bool deletable = false;
    for (const KeptGame& game : games) {
        const bool setAside = isSetAside(game.name, keptWord);
        deletable = deletable || setAside;
        if (deleting && !setAside)
            continue;
        question.answers.push_back(game.line);
        names.push_back(game.name);
    }
    question.listed = names.size();
    if (deletable && !deleting)
        question.answers.emplace_back(texts::deleteGame);
    if (!deleting)
        question.answers.emplace_back(texts::anotherFile);
    question.answers.emplace_back(texts::cancel);
    question.escapeAnswer = question.answers.size() - 1;
    const std::vector<std::string> lines = question.answers;
    ask(std::move(question), [this, names, lines, deleting, deletable](std::size_t choice) {
        const std::size_t button = choice - names.size();
        if (choice < names.size() && deleting)
            confirmDeletion(names[choice], lines[choice]);
        else if (choice < names.size())
            open(names[choice]);
        else if (deleting)
            listGames(false);
        else if (deletable && button == 0)
            listGames(true);
        else if (button == (deletable ? 1U : 0U))
            host_.chooseFile();
    });
}

void Session::open(const std::string& name) {
    std::string reason;
    const std::optional<std::string> text = storage_->read(name, reason);
    openGame(text ? *text : std::string(), storage_->where(name), readTimeline(name));
}

// Enter and Escape keep the game: only Delete itself deletes it.
void Session::confirmDeletion(const std::string& name, const std::string& line) {
    Question sure;
    sure.kind = Question::Kind::Question;
    sure.text = texts::deleteSure(line);
    sure.answers = {std::string(texts::deleteIt), std::string(texts::cancel)};
    sure.defaultAnswer = 1;
    sure.escapeAnswer = 1;
    ask(std::move(sure), [this, name](std::size_t answer) {
        if (answer == 0) {
            if (const std::string failed = storage_->remove(name); !failed.empty()) {
                tell(Question::Kind::Error, texts::cannotDelete(storage_->where(name), failed));
                return;
            }
            // Its timeline goes with it; the previous autosave's is its game's, which stays.
            if (name.find(".previous.") == std::string::npos)
                storage_->remove(timelineNameOf(name));
        }
        if (!keptGames().empty())
            listGames(false);
    });
}

void Session::openGame(std::string_view bytes, std::string_view where, Timeline timeline) {
    std::string reason;
    const std::optional<Snapshot> snapshot = readSave(bytes, reason);
    if (!snapshot) {
        cannotOpen(where, reason);
        return;
    }
    // The game the autosave holds is set aside, unless it is the one opened.
    const bool keepOld =
        autosaving_ && stage_ == Stage::Playing && !lastAutosave_.empty() && bytes != lastAutosave_;
    load(*snapshot, where, std::move(timeline));
    if (keepOld) {
        lastAutosave_.clear();
        stage_ = Stage::Waiting;
        setAsideAll(keptWord);
    }
}

void Session::cannotOpen(std::string_view where, std::string_view reason) {
    tell(Question::Kind::Error, texts::cannotOpen(where, reason));
}

void Session::load(const Snapshot& snapshot, std::string_view where, Timeline timeline) {
    host_.runReplacing();
    auto restored = std::make_unique<Run>(static_cast<Host&>(*this), factory_);
    restore(*restored, snapshot);
    run_ = std::move(restored);
    inputAt_.reset();
    lookedAt_ = nullptr;
    recording_.restart(*run_, where);
    timeline_.begin(*run_, std::move(timeline));
    host_.runReplaced();
}

} // namespace zarnith

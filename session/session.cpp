#include "session/session.hpp"

#include "model/snapshot.hpp"
#include "model/words.hpp"
#include "screens/savegame.hpp"
#include "session/texts.hpp"

#include <algorithm>
#include <ctime>

namespace zarnith {
namespace {

constexpr std::string_view corruptWord = "corrupt";

std::string localTime(std::int64_t seconds, const char* format) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&time, &local) != nullptr)
        std::strftime(text, sizeof text, format, &local);
    return text;
}

bool isKept(std::string_view name) {
    if (isTimelineName(name))
        return false;
    return name == autosaveName || name == previousAutosaveName ||
           name.find(".kept-") != std::string_view::npos;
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
void Session::ask(Question::Kind kind, std::string text, std::vector<std::string_view> answers,
                  Then then) {
    Question question;
    question.kind = kind;
    question.text = std::move(text);
    for (std::string_view answer : answers)
        question.answers.emplace_back(answer);
    question.escapeAnswer = question.answers.empty() ? 0 : question.answers.size() - 1;
    ask(std::move(question), std::move(then));
}

void Session::ask(Question question, Then then) {
    question.serial = ++asked_;
    questions_.push_back(std::move(question));
    thens_.push_back(std::move(then));
    host_.asked(questions_.back());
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
    if (storage_->lock() == LockState::Held) {
        locked();
        return;
    }
    ask(Question::Kind::Question, std::string(texts::openElsewhere),
        {texts::takeOver, texts::withoutAutosaves}, [this](std::size_t choice) {
            if (choice == 0) {
                storage_->askToTakeOver();
                poll();
            } else {
                begin();
            }
        });
}

std::string_view Session::ending() const {
    return stage_ == Stage::Stopped ? texts::takenOverEnded : texts::gameOver;
}

void Session::poll() {
    if (storage_ == nullptr)
        return;
    if (stage_ == Stage::Waiting && !autosaving_ && questions_.empty() &&
        storage_->lock() == LockState::Held) {
        locked();
        return;
    }
    if (autosaving_ && storage_->takeOverAsked()) {
        keep();
        autosaving_ = false;
        stage_ = Stage::Stopped;
        storage_->unlock();
        tell(Question::Kind::Information, std::string(texts::takenOver),
             [this](std::size_t) { run_->end(); });
    }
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
    std::string told;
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
    if (told.empty()) {
        play();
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
    // The game's timeline goes with it; a game that never had one has none to move.
    if (!kept.empty())
        storage_->setAside(timelineNameOf(autosaveName), timelineNameOf(kept));
    if (kept.empty()) {
        play();
        return;
    }
    tell(Question::Kind::Information, texts::keptAs(storage_->where(kept)),
         [this](std::size_t) { play(); });
}

// Moves the game under `name` to a name of its own, with the date; yields that name, or "".
std::string Session::setAside(std::string_view name, std::string_view why) {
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
    for (const StoredGame& stored : storage_->list()) {
        if (!isKept(stored.name))
            continue;
        std::string reason;
        const std::optional<std::string> text = storage_->read(stored.name, reason);
        const std::optional<Snapshot> snapshot =
            text ? readSave(*text, reason) : std::optional<Snapshot>();
        if (!snapshot)
            continue;
        // Most recent first; games of one time keep the storage's order.
        const auto after = std::upper_bound(
            games.begin(), games.end(), stored.time,
            [](std::int64_t time, const KeptGame& game) { return time > game.time; });
        games.insert(after, {stored.name, summaryOf(*snapshot), stored.time});
    }
    return games;
}

void Session::chooseGame() {
    if (!questions_.empty())
        return;
    const std::vector<KeptGame> games = keptGames();
    if (games.empty()) {
        host_.chooseFile();
        return;
    }
    std::vector<std::string> lines;
    for (const KeptGame& game : games)
        lines.push_back(texts::keptGame(game.summary, localTime(game.time, "%Y-%m-%d %H:%M")));
    Question question;
    question.kind = Question::Kind::Question;
    question.text = texts::openWhich;
    question.answers = std::move(lines);
    question.listed = games.size();
    question.answers.emplace_back(texts::anotherFile);
    question.answers.emplace_back(texts::cancel);
    question.escapeAnswer = question.answers.size() - 1;
    ask(std::move(question), [this, games](std::size_t choice) {
        if (choice == games.size()) {
            host_.chooseFile();
            return;
        }
        if (choice > games.size())
            return;
        std::string reason;
        const std::optional<std::string> text = storage_->read(games[choice].name, reason);
        openGame(text ? *text : std::string(), storage_->where(games[choice].name),
                 readTimeline(games[choice].name));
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

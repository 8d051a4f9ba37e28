// The session's side of the game's timeline (session/timeline): its points as the game is
// played, kept beside the autosave, and Go Back..., which sets the game as it stands aside
// before it goes back, so that going back loses nothing.
#include "model/snapshot.hpp"
#include "screens/savegame.hpp"
#include "session/session.hpp"
#include "session/texts.hpp"

namespace zarnith {

void Session::hear(const std::string* restText) {
    timeline_.heard(*run_, restText);
}

// Written at a rest after the autosave, by the same atomic writer, whenever a point came; a crash
// between the two leaves the timeline a point behind its game, never ahead of it.
void Session::writeTimeline() {
    if (!timeline_.unwritten() || !autosaving_ || stage_ != Stage::Playing || !questions_.empty())
        return;
    const std::string text = timeline_.timeline().text();
    if (const std::string failed = storage_->write(timelineNameOf(autosaveName), text);
        !failed.empty())
        return writeFailed(failed);
    ++figures_.writes;
    figures_.timelineBytes = text.size();
    timeline_.written();
}

Timeline Session::readTimeline(std::string_view game) {
    const std::string name = timelineNameOf(game);
    std::string reason;
    const std::optional<std::string> text = storage_->read(name, reason);
    if (!text && reason.empty())
        return {};
    std::optional<Timeline> timeline;
    if (text)
        timeline = Timeline::read(*text, reason);
    if (timeline)
        return std::move(*timeline);
    // The damaged file is kept under a name of its own, and only the timeline starts again:
    // the game itself loaded.
    const std::string base = name.substr(0, name.size() - timelineEnding.size());
    std::string kept;
    for (int n = 1; n < 100 && kept.empty(); ++n) {
        const std::string to =
            timelineNameOf(base + ".corrupt-" + stamp() + (n > 1 ? "-" + std::to_string(n) : ""));
        std::string taken;
        if (storage_->read(to, taken) || !taken.empty())
            continue;
        if (storage_->setAside(name, to).empty())
            kept = storage_->where(to);
        break;
    }
    tell(Question::Kind::Error, texts::timelineDamaged(storage_->where(name), reason, kept));
    return {};
}

// ---- Go Back... ----------------------------------------------------------------------------

void Session::chooseBackPoint() {
    const Timeline& now = timeline();
    Question question;
    question.kind = Question::Kind::Question;
    question.text = texts::goBackWhich;
    for (std::size_t i = now.size(); i-- > 0;)
        question.answers.push_back(describe(now.point(i)));
    question.listed = now.size();
    question.answers.emplace_back(texts::cancel);
    question.escapeAnswer = question.answers.size() - 1;
    const std::size_t points = now.size();
    ask(std::move(question), [this, points](std::size_t choice) {
        if (choice < points)
            confirmBack(points - 1 - choice);
    });
}

void Session::confirmBack(std::size_t point) {
    ask(Question::Kind::Question, texts::goBackTo(describe(timeline().point(point))),
        {texts::goBack, texts::cancel}, [this, point](std::size_t choice) {
            if (choice == 0)
                goBack(point);
        });
}

void Session::goBack(std::size_t point) {
    if (point >= timeline().size())
        return;
    std::string reason;
    const std::optional<Snapshot> snapshot = readSave(timeline().gameAt(point), reason);
    if (!snapshot)
        return tell(Question::Kind::Error, texts::cannotGoBack(reason));
    if (const std::string why = unsettledBecause(*run_); !why.empty())
        return tell(Question::Kind::Error, texts::cannotGoBack(why));
    // The game as it stands is written whole, then set aside with its timeline; only once it
    // is kept does the game go back.
    autosave();
    writeTimeline();
    if (lastAutosave_ != saveText(*run_) || timeline_.unwritten())
        return tell(Question::Kind::Error,
                    texts::cannotGoBack("the game as it stands cannot be kept first"));
    std::string kept;
    for (const std::string_view name : {autosaveName, previousAutosaveName}) {
        std::string missing;
        if (!storage_->read(name, missing) && missing.empty())
            continue;
        const std::string to = setAside(name, keptWord);
        if (to.empty())
            return tell(Question::Kind::Error,
                        texts::cannotGoBack("the game as it stands cannot be set aside"));
        if (kept.empty())
            kept = to;
    }
    storage_->setAside(timelineNameOf(autosaveName), timelineNameOf(kept));

    Timeline back = timeline();
    back.keepUpTo(point);
    const std::string said = describe(back.last());
    host_.runReplacing();
    auto restored = std::make_unique<Run>(static_cast<Host&>(*this), factory_);
    restore(*restored, *snapshot);
    recording_.wentBack(*restored, point + 1);
    run_ = std::move(restored);
    inputAt_.reset();
    lookedAt_ = nullptr;
    lastAutosave_.clear();
    timeline_.begin(*run_, std::move(back));
    host_.runReplaced();
    tell(Question::Kind::Information, texts::wentBack(storage_->where(kept), said));
}

} // namespace zarnith

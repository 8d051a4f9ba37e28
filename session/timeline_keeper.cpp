#include "session/timeline_keeper.hpp"

#include "model/words.hpp"
#include "screens/battle/opponents.hpp"
#include "screens/catalogue.hpp"
#include "screens/elements.hpp"
#include "screens/savegame.hpp"

#include <array>
#include <utility>

namespace zarnith {
namespace {

std::string captionIn(const Run& run, ScreenId id, std::string_view control) {
    const Screen* screen = run.existing(id);
    const Control* found = screen != nullptr ? screen->find(control) : nullptr;
    return found != nullptr ? found->caption() : std::string();
}

// Where the battle under way is fought: the caption of the level or floor that entered it.
std::string placeOf(const Run& run) {
    const std::string code = captionIn(run, ScreenId::Bat, "OPP");
    const std::optional<OpponentId> id = opponentByCode(code);
    if (!id)
        return code;
    const Meeting met = opponent(*id).met;
    const Screen& map = declared(met.where == Where::Campaign ? ScreenId::camp : ScreenId::towr);
    const Control* option = map.find("Option" + std::to_string(met.number));
    return option != nullptr ? option->caption() : code;
}

// What the player sees of the game at a glance: the elements grown, HP and money.
std::string readingOf(const Run& run) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, elementCount>
        elements{{{"fire", "FX"}, {"water", "WX"}, {"wind", "AX"}, {"earth", "EX"}}};
    std::string text;
    for (const auto& [element, label] : elements) {
        const std::string level = captionIn(run, ScreenId::Stats, label);
        if (level.empty() || level == "0")
            continue;
        text.append(element).append(" ").append(level).append(", ");
    }
    return joined({text, "HP ", captionIn(run, ScreenId::Bat, "HP"), " of ",
                   captionIn(run, ScreenId::Stats, "HP"), ", money ",
                   captionIn(run, ScreenId::sel, "money")});
}

// The screens a battle is entered from, where the player rests before the double click. The game
// at a rest elsewhere is not taken (a saved game's text costs about as much as an autosave), so a
// battle entered at once from the main menu, as a script may, has for its point before it the
// latest rest taken: the point after the battle before it, or a rest on a map.
bool entersBattles(ScreenId id) {
    return id == ScreenId::camp || id == ScreenId::towr;
}

} // namespace

void TimelineKeeper::begin(const Run& run, Timeline timeline) {
    timeline_ = std::move(timeline);
    const Screen* shown = run.shown();
    inBattle_ = shown != nullptr && shown->id() == ScreenId::Bat;
    afterOwed_ = false;
    place_ = inBattle_ ? placeOf(run) : std::string();
    // The battles fought: a point before a battle counts it only once the battle is under way.
    battles_ = timeline_.empty() ? 0 : timeline_.last().battle;
    if (!timeline_.empty() && timeline_.last().moment == Moment::Before)
        --battles_;
    if (inBattle_)
        ++battles_;
    restRun_ = nullptr;
    rest_.clear();
    unwritten_ = true;
}

bool TimelineKeeper::heard(const Run& run, const std::string* restText) {
    const Screen* shown = run.shown();
    const bool battle = shown != nullptr && shown->id() == ScreenId::Bat;
    if (battle != inBattle_) {
        inBattle_ = battle;
        if (!battle) {
            afterOwed_ = true;
            return false;
        }
        ++battles_;
        afterOwed_ = false;
        place_ = placeOf(run);
        if (rest_.empty())
            return false;
        // A rest before this battle is no point before the next.
        add(Moment::Before, rest_, std::move(restReading_));
        rest_.clear();
        return true;
    }
    if (battle || shown == nullptr || !run.settled() ||
        (!afterOwed_ && !entersBattles(shown->id())))
        return false;
    if (&run == restRun_ && run.revision() == restRevision_)
        return false;
    restRun_ = &run;
    restRevision_ = run.revision();
    rest_ = restText != nullptr ? *restText : saveText(run);
    restReading_ = readingOf(run);
    if (!afterOwed_)
        return false;
    afterOwed_ = false;
    add(Moment::After, rest_, restReading_);
    return true;
}

void TimelineKeeper::add(Moment moment, const std::string& game, std::string reading) {
    timeline_.add({moment, battles_, place_, std::move(reading)}, game);
    unwritten_ = true;
}

} // namespace zarnith

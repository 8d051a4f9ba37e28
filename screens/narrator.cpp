#include "screens/narrator.hpp"

#include "model/text.hpp"
#include "screens/access.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace zarnith {

namespace {

using enum ScreenId;

// What a battle can change that outlasts it: counts, told with how much they rose or fell, and
// things it opens, told once they are enabled.
enum class Lasting : std::uint8_t { Count, Opens };

struct LastingValue {
    ScreenId screen;
    std::string_view control;
    Lasting kind = Lasting::Count;
    std::string_view words{}; // for what opens: `{}` stands for its caption
};

// clang-format off
constexpr auto lastingValues = std::to_array<LastingValue>({
    {sel, "money"},
    {Stats, "exp"},
    {Stats, "FX"}, {Stats, "WX"}, {Stats, "AX"}, {Stats, "EX"},
    {Stats, "wk", Lasting::Opens, "You have the {}"},
    {Stats, "rk", Lasting::Opens, "You have the {}"},
    {Stats, "gk", Lasting::Opens, "You have the {}"},
    {Stats, "yk", Lasting::Opens, "You have the {}"},
    {Stats, "blk", Lasting::Opens, "You have the {}"},
    {Stats, "bk", Lasting::Opens, "You have the {}"},
    {inv, "i1"}, {inv, "i2"}, {inv, "i3"}, {inv, "i4"},
    {inv, "i5"}, {inv, "i6"}, {inv, "id"}, {inv, "if"},
    {sel, "twr", Lasting::Opens, "{} is now open"},
    {camp, "Option2", Lasting::Opens, "{} is now open"},
    {camp, "Option3", Lasting::Opens, "{} is now open"},
    {camp, "Option4", Lasting::Opens, "{} is now open"},
    {camp, "Option5", Lasting::Opens, "{} is now open"},
    {camp, "Option6", Lasting::Opens, "{} is now open"},
    {towr, "Option2", Lasting::Opens, "{} is now open"},
    {towr, "Option3", Lasting::Opens, "{} is now open"},
    {towr, "Option4", Lasting::Opens, "{} is now open"},
    {towr, "Option5", Lasting::Opens, "{} is now open"},
    {towr, "Option6", Lasting::Opens, "{} is now open"},
    {towr, "Option7", Lasting::Opens, "{} is now open"},
    {towr, "Option8", Lasting::Opens, "{} is now open"},
    {towr, "Option9", Lasting::Opens, "{} is now open"},
    {towr, "Option10", Lasting::Opens, "{} is now open"},
});
// clang-format on

// The control of a screen the run has created; none for a screen not created yet, which the
// narrator never creates.
const Control* existing(const Run& run, ScreenId screen, std::string_view name) {
    const Screen* created = run.existing(screen);
    return created != nullptr ? created->find(name) : nullptr;
}

// "Money 15 dollars, 10 more": the value as it is told, with how much it moved.
std::string counted(const Control& now, std::string_view before) {
    std::string said = spokenName(now);
    if (now.holdsNumber() && isNumber(before)) {
        const Number moved = now.number() - strictParse(before);
        if (moved > 0)
            said += ", " + writeNumber(moved) + " more";
        else if (moved < 0)
            said += ", " + writeNumber(-moved) + " less";
    }
    return said;
}

std::string opened(const Control& now, std::string_view words) {
    std::string said(words);
    const std::size_t at = said.find("{}");
    if (at != std::string::npos)
        said.replace(at, 2, now.caption());
    return said;
}

} // namespace

void Narrator::reset() {
    screen_ = nullptr;
    arriving_ = false;
    turn_ = false;
    heard_.clear();
    before_.clear();
}

void Narrator::listen(const Screen& screen) {
    heard_.clear();
    for (const Control* control : screen.controls()) {
        const Meaning* meaning = meaningOf(*control);
        if (meaning != nullptr && meaning->told)
            heard_.emplace_back(control, control->visible() ? spokenName(*control) : "");
    }
}

std::vector<Narrator::Seen> Narrator::ledger(const Run& run) const {
    std::vector<Seen> seen;
    for (const LastingValue& value : lastingValues) {
        const Control* control = existing(run, value.screen, value.control);
        seen.push_back(control != nullptr ? Seen{true, control->caption(), control->enabled()}
                                          : Seen{});
    }
    return seen;
}

// What changed since the battle began, each with its control. A screen the battle created
// began as it is declared.
std::vector<std::pair<const Control*, std::string>> Narrator::results(const Run& run) const {
    std::vector<std::pair<const Control*, std::string>> paid;
    for (std::size_t i = 0; i < lastingValues.size() && i < before_.size(); ++i) {
        const LastingValue& value = lastingValues[i];
        const Control* now = existing(run, value.screen, value.control);
        if (now == nullptr)
            continue;
        Seen before = before_[i];
        if (!before.exists)
            before = {true, std::string(now->decl().caption), now->decl().enabled};
        if (value.kind == Lasting::Count && now->caption() != before.caption)
            paid.emplace_back(now, counted(*now, before.caption));
        else if (value.kind == Lasting::Opens && now->enabled() && !before.enabled)
            paid.emplace_back(now, opened(*now, value.words));
    }
    return paid;
}

std::vector<std::string> Narrator::arrival(const Run& run, const Screen& screen) {
    arriving_ = false;
    turn_ = false;
    std::vector<std::string> told{screenTitle(screen)};
    auto paid = before_.empty() ? decltype(results(run)){} : results(run);
    before_.clear();
    // A value on show that the battle changed is said once, with how much it moved.
    for (const Control* control : firstSeen(screen)) {
        const auto found = std::find_if(paid.begin(), paid.end(),
                                        [&](const auto& one) { return one.first == control; });
        if (found == paid.end()) {
            told.push_back(spokenName(*control));
            continue;
        }
        told.push_back(std::move(found->second));
        paid.erase(found);
    }
    for (auto& [control, said] : paid)
        told.push_back(std::move(said));
    if (screen.id() == Bat)
        before_ = ledger(run);
    listen(screen);
    return told;
}

std::vector<std::string> Narrator::changes() {
    std::vector<std::string> told;
    const bool turn = std::exchange(turn_, false);
    for (auto& [control, heard] : heard_) {
        std::string now = control->visible() ? spokenName(*control) : "";
        if (turn && !now.empty() && toldEveryTurn(*control)) {
            told.push_back(now == heard ? now + ", unchanged" : now);
        } else if (now != heard && !now.empty()) {
            told.push_back(now);
        }
        heard = std::move(now);
    }
    return told;
}

std::vector<std::string> Narrator::news(const Run& run) {
    const Screen* shown = run.ended() ? nullptr : run.shown();
    if (shown == nullptr) {
        reset();
        return {};
    }
    if (shown != screen_) {
        screen_ = shown;
        arriving_ = true;
        turn_ = false;
    }
    // What a box shows is the box's to say; the news of it waits until it is answered, and the
    // game has come to rest, so that a box that follows at once (the opponent's strike after a
    // spell's) does not cut it short. A box on a screen already arrived on is a turn.
    if (!run.boxes().empty()) {
        turn_ = turn_ || !arriving_;
        return {};
    }
    if (!run.settled())
        return {};
    return arriving_ ? arrival(run, *shown) : changes();
}

} // namespace zarnith

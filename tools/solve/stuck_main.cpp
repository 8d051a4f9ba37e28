// zarnith-stuck [--games N] [--battles N] [--out DIR] WALKTHROUGH [SAVED GAMES...]: looks for
// games that can no longer reach the final level. It gathers settled main-menu states a player
// can reach: every one of the walkthrough, the saved games given (the fuzzer's seeds), and
// those of seeded random players who buy, rest, give EXP and fight at random, retreat and lose
// included; then it proves each stuck or not (tools/solve/stuck) and prints what the stuck
// ones have in common, with one saved game of each kind in DIR.
#include "screens/savegame.hpp"
#include "tools/solve/profile.hpp"
#include "tools/solve/sim.hpp"
#include "tools/solve/stuck.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zarnith;
using namespace zarnith::solve;

// Keeps each settled main-menu state once, in the order found; two states with the same stateHash
// count as one. A state that two sources reach is therefore counted for the first of them.
struct Found {
    std::set<std::uint64_t> seen;
    std::vector<Snapshot> states;
    void take(const Sim& sim) {
        const Run& run = sim.run();
        if (run.settled() && shownName(run) == "sel" && seen.insert(stateHash(run)).second)
            states.push_back(snapshotOf(run));
    }
};

// The walkthrough's actions, played in the real game; its expectations are not checked here.
bool playScript(const std::string& path, Found& found) {
    std::ifstream in(path);
    if (!in)
        return false;
    Sim sim;
    sim.startNew();
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command, target;
        words >> command >> target;
        if (command == "click" || command == "dblclick") {
            // The click goes to the run itself, not through Sim::click, which would settle the
            // game: the script brings its own rounds and answers. The cast is sound because the
            // run is not const here. A control that does not exist yet leaves the line without
            // effect.
            Control* control = const_cast<Control*>(controlOf(sim.run(), target));
            if (control != nullptr)
                command == "click" ? sim.run().click(*control) : sim.run().doubleClick(*control);
        } else if (command == "ok") {
            sim.run().dismiss();
        } else if (command == "tick") {
            // A bare "tick" plays one round; "tick 5" plays up to five and stops early at the
            // first that changes nothing.
            const long n = target.empty() ? 1 : std::stol(target);
            for (long i = 0; i < n && sim.run().tick(); ++i) {
            }
        }
        if (!sim.run().settled() && sim.run().boxes().empty() && !sim.run().ended()) {
            // A state at rest after this line: one round proves it, as saving does. The round
            // is played on a copy, so the script goes on as written.
            Sim probe;
            probe.reset(sim.snapshot());
            if (!probe.run().tick())
                found.take(probe);
        } else {
            found.take(sim);
        }
    }
    return true;
}

// A seeded player who does anything a player may do on the main menu and in battle.
class RandomPlayer {
public:
    // A xorshift generator that reaches zero stays there, so the product is moved on by one: seed
    // 0 starts at 1.
    explicit RandomPlayer(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 1) {}
    // A number from 0 to n - 1; n must not be 0. The sequence depends on the seed alone, so a game
    // can be played again.
    std::uint32_t pick(std::uint32_t n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ % n);
    }

private:
    std::uint64_t state_;
};

// Each entry is the main-menu control to click and, after a space, the one to press on the screen
// it opens. An entry of one word acts on the main menu itself and needs no way back.
const std::vector<std::string> townInputs = {
    "sel.sh Shop.Command1", "sel.sh Shop.Command2", "sel.sh Shop.Command4", "sel.sh Shop.Command3",
    "sel.sta Stats.HE",     "sel.sta Stats.MPE",    "sel.sta Stats.FE",     "sel.sta Stats.WE",
    "sel.sta Stats.AE",     "sel.sta Stats.EE",     "sel.Command1"};
// Candidates only: each turn playRandom keeps those the run would accept. It compares with
// "Bat.Command1" to make retreat rare, so that name must match there.
const std::vector<std::string> battleInputs = {
    "Bat.F1", "Bat.F2", "Bat.F3", "Bat.F4", "Bat.W1",       "Bat.W2",      "Bat.W3",
    "Bat.W4", "Bat.A1", "Bat.A2", "Bat.A3", "Bat.A4",       "Bat.E1",      "Bat.E2",
    "Bat.E3", "Bat.E4", "Bat.S1", "Bat.S2", "Bat.i1",       "Bat.i2",      "Bat.i3",
    "Bat.i4", "Bat.i5", "Bat.i6", "Bat.dp", "Bat.Command2", "Bat.Command1"};

// Plays one new game from the choice of element through the given number of battles, offering the
// state to `found` before each choice and once at the end.
void playRandom(std::uint64_t seed, int battles, Found& found) {
    RandomPlayer player(seed);
    Sim sim;
    sim.startNew();
    // The greeting must be answered before the first click.
    sim.settle(nullptr);
    const char* elements[] = {"Start.fire", "Start.water", "Start.wind", "Start.earth"};
    sim.click(elements[player.pick(4)], nullptr);
    sim.click("Start.ok", nullptr);
    // Only battles count towards the limit. One choice in three is a town action, so 12 battles
    // come with about 6 of them.
    for (int b = 0; b < battles;) {
        found.take(sim);
        if (player.pick(3) == 0) {
            // Something in town: one purchase, one Give EXP or a rest.
            std::istringstream words(
                townInputs[player.pick(static_cast<std::uint32_t>(townInputs.size()))]);
            std::string open, press;
            words >> open >> press;
            sim.click(open, nullptr);
            if (!press.empty()) {
                sim.click(press, nullptr);
                // The way back is clicked whether or not the press was accepted, so that the next
                // choice starts from the main menu.
                sim.click(open == "sel.sh" ? "Shop.Command5" : "Stats.back", nullptr);
            }
            continue;
        }
        // A battle: the open level or an open floor, fought at random to its end.
        ++b;
        std::vector<std::string> places;
        const Profile p = profileOf(sim.run());
        // The campaign level is listed without a check, so the list is never empty and pick never
        // gets 0.
        places.push_back("sel.cam camp.Option" + std::to_string(p.campaign));
        for (int k = 1; k <= 10; ++k) {
            if (enabledOf(sim.run(), "sel.twr") &&
                enabledOf(sim.run(), "towr.Option" + std::to_string(k)))
                places.push_back("sel.twr towr.Option" + std::to_string(k));
        }
        std::istringstream words(places[player.pick(static_cast<std::uint32_t>(places.size()))]);
        std::string menu, option;
        words >> menu >> option;
        sim.click(menu, nullptr);
        // The same handling as in stuckBecause: the menu may have opened a battle already, and
        // floor 10 takes a single click where the others take a double one.
        if (shownName(sim.run()) != "Bat")
            option == "towr.Option10" ? sim.click(option, nullptr)
                                      : sim.doubleClick(option, nullptr);
        // Random play might go on without end, so a fight gets at most 60 inputs.
        for (int turn = 0; turn < 60 && shownName(sim.run()) == "Bat"; ++turn) {
            std::vector<std::string> open;
            for (const std::string& input : battleInputs) {
                const Control* control = controlOf(sim.run(), input);
                // Retreat seldom, as a player would.
                if (control != nullptr && sim.run().clickable(*control) == Refusal::None &&
                    (input != "Bat.Command1" || player.pick(10) == 0))
                    open.push_back(input);
            }
            if (open.empty())
                break;
            sim.click(open[player.pick(static_cast<std::uint32_t>(open.size()))], nullptr);
        }
        // A refused click changes nothing, so the ways back can be tried in turn. The last one
        // retreats from a battle that outlasted its 60 inputs.
        if (shownName(sim.run()) != "sel")
            for (const char* back : {"camp.Command1", "towr.back", "Bat.Command1"})
                sim.click(back, nullptr);
    }
    found.take(sim);
}

// Groups stuck states for the report; the text is also part of the saved game's file name.
// Campaign 3 with HP 1 and MP 0 gives "campaign3-hp1-mp0"; HP 12 and MP 4 give "campaign3-hp12",
// as MP is named only when it is 0.
std::string kindOf(const Profile& p) {
    std::string kind = "campaign" + std::to_string(p.campaign);
    kind += p.hp <= 1 ? "-hp1" : "-hp" + std::to_string(p.hp);
    kind += p.mp == 0 ? "-mp0" : "";
    return kind;
}

// Accepts a whole number from 0 up and nothing else: "12x" stops before the end, "-3" is negative,
// and an empty or too large text is an error. `count` may have been overwritten when this returns
// false, so callers must not go on with it.
bool countOf(const char* word, int& count) {
    const std::string text = word;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc{} && end == text.data() + text.size() && count >= 0;
}

int usage() {
    std::fprintf(stderr, "usage: zarnith-stuck [--games N] [--battles N] [--out DIR] WALKTHROUGH "
                         "[SAVED GAMES...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int games = 2000;
    int battles = 12;
    std::string out;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--games" && i + 1 < argc) {
            if (!countOf(argv[++i], games))
                return usage();
        } else if (arg == "--battles" && i + 1 < argc) {
            if (!countOf(argv[++i], battles))
                return usage();
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty())
        return usage();
    // The folder is looked at before the survey, which takes a while, so that a folder that
    // cannot take the saved games is said at once.
    if (!out.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(out, error)) {
            std::fprintf(stderr, "zarnith-stuck: cannot write the saved games to %s: %s\n",
                         out.c_str(), error ? error.message().c_str() : "not a folder");
            return 2;
        }
    }
    Found found;
    if (!playScript(files.front(), found)) {
        std::fprintf(stderr, "zarnith-stuck: cannot open %s\n", files.front().c_str());
        return 2;
    }
    const std::size_t walked = found.states.size();
    for (std::size_t f = 1; f < files.size(); ++f) {
        std::string problem;
        const auto loaded = loadGame(files[f], problem);
        if (!loaded) {
            std::fprintf(stderr, "zarnith-stuck: cannot load %s: %s\n", files[f].c_str(),
                         problem.c_str());
            return 2;
        }
        Sim sim;
        sim.reset(*loaded);
        found.take(sim);
    }
    const std::size_t given = found.states.size() - walked;
    for (int g = 0; g < games; ++g)
        playRandom(static_cast<std::uint64_t>(g) + 1, battles, found);

    Sim sim;
    std::map<std::string, std::pair<int, Snapshot>> kinds;
    int stuck = 0;
    // What every stuck state shares: the highest of each value among them.
    Profile most;
    most.campaign = 0;
    most.hp = most.mp = most.money = most.exp = -1;
    long fewestCampaign = 7;
    for (const Snapshot& state : found.states) {
        const auto why = stuckBecause(sim, state);
        if (!why)
            continue;
        ++stuck;
        sim.reset(state);
        const Profile p = profileOf(sim.run());
        most.hp = std::max(most.hp, p.hp);
        most.mp = std::max(most.mp, p.mp);
        most.money = std::max(most.money, p.money);
        most.exp = std::max(most.exp, p.exp);
        most.campaign = std::max(most.campaign, p.campaign);
        fewestCampaign = std::min(fewestCampaign, p.campaign);
        for (int i = 0; i < itemCount; ++i)
            most.items[i] = std::max(most.items[i], p.items[i]);
        auto [at, fresh] = kinds.try_emplace(kindOf(p), 0, state);
        ++at->second.first;
        if (fresh)
            std::printf("%s: %s\n", at->first.c_str(), why->c_str());
    }
    std::printf("%zu settled main-menu states: %zu of the walkthrough, %zu more of the saved "
                "games, %zu of %d "
                "random players of %d battles; %d stuck\n",
                found.states.size(), walked, given, found.states.size() - walked - given, games,
                battles, stuck);
    if (stuck > 0) {
        long items = 0;
        for (int i = 0; i < Tent; ++i)
            items += most.items[i];
        std::printf("every stuck state: campaign level %ld to %ld, HP at most %ld, MP at most %ld, "
                    "money at most %ld, EXP at most %ld, tents at most %ld, battle items at most "
                    "%ld\n",
                    fewestCampaign, most.campaign, most.hp, most.mp, most.money, most.exp,
                    most.items[Tent], items);
    }
    int status = 0;
    for (const auto& [kind, entry] : kinds) {
        sim.reset(entry.second);
        const Profile p = profileOf(sim.run());
        std::printf("  %-24s %5d states, e.g. HP %ld/%ld MP %ld/%ld money %ld exp %ld items %ld "
                    "%ld %ld %ld %ld %ld, tower %ld\n",
                    kind.c_str(), entry.first, p.hp, p.maxHp, p.mp, p.maxMp, p.money, p.exp,
                    p.items[Herb], p.items[Fruit], p.items[HolyWater], p.items[Blast],
                    p.items[Hurricane], p.items[XWeak], p.tower);
        if (!out.empty()) {
            const std::string why = saveGame(sim.run(), out + "/stuck-" + kind + ".zsave");
            if (!why.empty()) {
                std::fprintf(stderr, "zarnith-stuck: %s\n", why.c_str());
                status = 2;
            }
        }
    }
    return status;
}

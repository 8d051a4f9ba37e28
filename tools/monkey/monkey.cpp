#include "tools/monkey/monkey.hpp"

#include "tools/monkey/invariants.hpp"
#include "tools/monkey/player.hpp"
#include "tools/monkey/signature.hpp"
#include "tools/script/console.hpp"
#include "tools/script/words.hpp"

#include <charconv>
#include <exception>
#include <ostream>
#include <sstream>

namespace zarnith::monkey {
namespace {

// The count of a `tick` or `tick N` line, or nothing for any other line.
std::optional<long> tickCount(const std::string& line) {
    if (line == "tick")
        return 1;
    if (line.rfind("tick ", 0) != 0)
        return std::nullopt;
    long count = 0;
    const char* first = line.data() + 5;
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, count);
    if (error != std::errc{} || end != last || count < 0)
        return std::nullopt;
    return count;
}

// The console's source of lines: asks the maker for each line and checks the invariants on
// the state that the previous line left.
class Session final : public script::LineSource {
public:
    Session(const LineMaker& make, std::uint64_t budget, std::ostream* trace,
            std::uint64_t unchecked, RunResult& result)
        : make_(make), budget_(budget), trace_(trace), unchecked_(unchecked), result_(result) {}

    void attach(const script::Console& console, std::ostringstream& output) {
        console_ = &console;
        output_ = &output;
    }

    bool next(std::string& line) override {
        const Run& run = *console_->run();
        output_->str({});
        if (!result_.broken.empty())
            return false;
        if (&run != run_) {
            // A loaded run starts its own checks, and holds what this run saved, if it saved it.
            if (run_ != nullptr && saved_ && signature(run) != savedSignature_) {
                result_.broken = "the loaded game is not the game that was saved";
                return finish(run);
            }
            run_ = &run;
            invariants_ = Invariants();
            roundsBefore_ = result_.rounds;
        }
        result_.rounds = roundsBefore_ + run.rounds();
        if (result_.steps < unchecked_)
            invariants_.watch(run);
        else
            result_.broken = invariants_.check(run);
        if (!result_.broken.empty() || run.ended() || result_.steps >= budget_)
            return finish(run);
        auto made = make_(run);
        if (!made) {
            result_.outOfChoices = true;
            return finish(run);
        }
        line = std::move(*made);
        if (line.rfind("save ", 0) == 0) {
            savedSignature_ = signature(run);
            saved_ = true;
        }
        result_.transcript.add(line);
        if (trace_ != nullptr)
            *trace_ << line << std::endl;
        ++result_.steps;
        return true;
    }

private:
    bool finish(const Run& run) {
        result_.ended = run.ended();
        if (const Screen* camp = run.existing(ScreenId::camp))
            result_.campaign = camp->find("lv")->caption();
        if (const Screen* towr = run.existing(ScreenId::towr))
            result_.tower = towr->find("l")->caption();
        return false;
    }

    const LineMaker& make_;
    std::uint64_t budget_;
    std::ostream* trace_;
    std::uint64_t unchecked_; // the first lines, watched but not checked
    RunResult& result_;
    const script::Console* console_ = nullptr;
    std::ostringstream* output_ = nullptr;
    Invariants invariants_;
    const Run* run_ = nullptr;
    std::uint64_t savedSignature_ = 0;
    bool saved_ = false;             // a `save` line has been played
    std::uint64_t roundsBefore_ = 0; // the rounds of the runs that a load replaced
};

// A line that a player makes: a click, a double click, a move of the focus, a key, a close box
// or `ok`.
bool isAction(const std::string& line) {
    for (const char* verb : {"click ", "dblclick ", "secondclick ", "focus ", "key ", "close "}) {
        if (line.rfind(verb, 0) == 0)
            return true;
    }
    return line == "ok";
}

// The second half of a double click follows its first click at once, as the window system
// delivers it: no round is owed between the two.
bool isSecondHalf(const std::string& line) {
    return line.starts_with("secondclick ");
}

// A `load` line replaces the run with a saved game's: a line of the game, not an action.
bool isLoad(const std::string& line) {
    return line.starts_with("load ");
}

} // namespace

void Transcript::add(const std::string& line) {
    if (line == "tick" && !lines_.empty() && ticks_ > 0) {
        ++ticks_;
        lines_.back() = "tick " + std::to_string(ticks_);
        return;
    }
    lines_.push_back(line);
    ticks_ = line == "tick" ? 1 : 0;
}

RunResult playRun(const LineMaker& make, std::uint64_t budget, std::ostream* trace,
                  std::uint64_t unchecked, const Snapshot* start) {
    RunResult result;
    Session session(make, budget, trace, unchecked, result);
    std::ostringstream output;
    script::Console console(session, output);
    if (start != nullptr)
        console.startFrom(*start);
    session.attach(console, output);
    script::ExitStatus status = script::ExitStatus::Held;
    try {
        status = console.play();
    } catch (const std::exception& error) {
        if (result.broken.empty())
            result.broken = std::string("an exception escaped: ") + error.what();
    } catch (...) {
        if (result.broken.empty())
            result.broken = "an exception escaped";
    }
    if (result.broken.empty() && status != script::ExitStatus::Held) {
        std::string said = output.str();
        if (const auto at = said.find("error line"); at != std::string::npos)
            said = said.substr(at);
        while (!said.empty() && said.back() == '\n')
            said.pop_back();
        result.broken = "the console refused a line: " + said;
    }
    return result;
}

RunResult playMonkeyRun(Player& player, std::uint64_t budget, std::ostream* trace,
                        const std::vector<std::string>& prefix, std::size_t count, bool checkPrefix,
                        const Snapshot* start) {
    player.newRun();
    std::size_t at = 0;
    count = std::min(count, prefix.size());
    // The player's first action, like every other, comes at least a round after the last
    // action of the part played before it.
    bool roundOwed = false;
    const LineMaker make = [&](const Run& run) -> std::optional<std::string> {
        if (at < count) {
            roundOwed = isAction(prefix[at]);
            return prefix[at++];
        }
        if (roundOwed) {
            roundOwed = false;
            return std::string("tick");
        }
        return player.next(run);
    };
    return playRun(make, budget, trace, checkPrefix ? 0 : count, start);
}

std::vector<std::string> actionLines(const std::vector<std::string>& script) {
    std::vector<std::string> actions;
    for (const auto& line : script) {
        if (const auto ticks = tickCount(line)) {
            // One round per line, so that the checks run after every round.
            actions.insert(actions.end(), static_cast<std::size_t>(*ticks), "tick");
        } else if (isAction(line) || isLoad(line)) {
            actions.push_back(line);
        }
    }
    return actions;
}

RunResult replay(const std::vector<std::string>& script, bool paced) {
    std::size_t at = 0;
    long ticksLeft = 0;
    bool acted = false;
    std::string tooFast;
    const LineMaker make = [&](const Run&) -> std::optional<std::string> {
        if (ticksLeft > 0) {
            --ticksLeft;
            return std::string("tick");
        }
        while (at < script.size()) {
            const std::string& line = script[at++];
            if (script::isBlankOrComment(line))
                continue;
            if (const auto count = tickCount(line)) {
                if (*count == 0)
                    continue;
                ticksLeft = *count - 1;
                acted = false;
                return std::string("tick");
            }
            if (isLoad(line))
                acted = false;
            const bool action = isAction(line) && !isSecondHalf(line);
            if (paced && action && acted) {
                tooFast = "two actions with no round between them: " + line;
                return std::nullopt;
            }
            acted = acted || action;
            return line;
        }
        return std::nullopt;
    };
    RunResult result = playRun(make, UINT64_MAX);
    if (result.broken.empty())
        result.broken = tooFast;
    return result;
}

namespace {

// What kind of rule a failure broke: its text without the captions and numbers in it.
std::string kindOf(const std::string& broken) {
    std::string kind;
    bool quoted = false;
    for (char c : broken) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c < '0' || c > '9'))
            kind += c;
    }
    return kind;
}

} // namespace

std::vector<std::string> shrink(const std::vector<std::string>& script, int attempts) {
    const std::string kind = kindOf(replay(script, true).broken);
    std::vector<std::string> best;
    for (const auto& line : script) {
        if (!script::isBlankOrComment(line))
            best.push_back(line);
    }
    const auto breaks = [&attempts, &kind](const std::vector<std::string>& lines) {
        --attempts;
        const std::string broken = replay(lines, true).broken;
        return !broken.empty() && kindOf(broken) == kind;
    };
    // Drop ever smaller chunks of lines while the rest still breaks a rule.
    for (std::size_t chunk = best.size() / 2; chunk >= 1 && attempts > 0; chunk /= 2) {
        for (std::size_t from = 0; from < best.size() && attempts > 0;) {
            std::vector<std::string> fewer(best.begin(), best.begin() + from);
            const std::size_t to = std::min(best.size(), from + chunk);
            fewer.insert(fewer.end(), best.begin() + to, best.end());
            if (breaks(fewer))
                best = std::move(fewer);
            else
                from += chunk;
        }
    }
    // Then fewer rounds in each run of ticks.
    for (std::size_t i = 0; i < best.size() && attempts > 0; ++i) {
        const auto count = tickCount(best[i]);
        if (!count)
            continue;
        for (long fewer = 1; fewer < *count && attempts > 0; fewer *= 2) {
            auto trial = best;
            trial[i] = fewer == 1 ? std::string("tick") : "tick " + std::to_string(fewer);
            if (breaks(trial)) {
                best = std::move(trial);
                break;
            }
        }
    }
    return best;
}

std::string scriptText(const std::vector<std::string>& lines, const std::string& header,
                       const std::string& broken) {
    std::string text = "# " + header + "\n";
    for (const auto& line : lines)
        text += line + "\n";
    text += "# broken here: " + broken + "\n";
    return text;
}

} // namespace zarnith::monkey

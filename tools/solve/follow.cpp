#include "tools/solve/follow.hpp"

#include "tools/solve/hint.hpp"
#include "tools/solve/profile.hpp"

#include <charconv>

namespace zarnith::solve {

bool playLines(Sim& sim, const Lines& lines) {
    Run& run = sim.run();
    for (const std::string& line : lines) {
        const std::string_view text = line;
        const auto space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? "" : text.substr(space + 1);
        if (word == "ok") {
            if (run.dismiss() != Refusal::None)
                return false;
        } else if (word == "tick") {
            long rounds = 1;
            if (!rest.empty())
                std::from_chars(rest.data(), rest.data() + rest.size(), rounds);
            for (long i = 0; i < rounds; ++i)
                run.tick();
        } else if (word == "click" || word == "dblclick") {
            Control* control = const_cast<Control*>(controlOf(run, rest));
            if (control == nullptr)
                return false;
            const Refusal refusal =
                word == "click" ? run.click(*control) : run.doubleClick(*control);
            if (refusal != Refusal::None)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

Followed follow(const Snapshot& start, const HintBudget& budget, int hints) {
    Followed followed;
    Sim sim;
    sim.reset(start);
    for (int n = 0; n < hints; ++n) {
        if (profileOf(sim.run()).finalWon && shownName(sim.run()) == "sel") {
            followed.reached = true;
            break;
        }
        const Hint hint = hintOf(sim.snapshot(), budget);
        followed.hints.push_back(hint.text);
        if (hint.lines.empty() || !playLines(sim, hint.lines) || !sim.run().settled())
            break;
        followed.battles += hint.ends ? 1 : 0;
    }
    followed.end = sim.snapshot();
    return followed;
}

} // namespace zarnith::solve

// Saved games that the tests start from: a console script's lines played in a new game (or from
// a state), and the game saved at the rest where they end; most often the first lines of the
// walkthrough, which reach every part of the game.
#pragma once

#include "model/snapshot.hpp"
#include "screens/savegame.hpp"
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zarnith::test_saves {

inline std::vector<std::string> walkthroughLines() {
    std::vector<std::string> lines;
    std::string problem;
    EXPECT_TRUE(script::readScript(ZARNITH_WALKTHROUGH, lines, problem)) << problem;
    return lines;
}

// Plays the script's lines through the console and saves the run where they end.
class SavingSource final : public script::LineSource {
public:
    SavingSource(std::vector<std::string> lines, const script::Console*& console)
        : lines_(std::move(lines)), console_(console) {}
    bool next(std::string& line) override {
        if (at_ < lines_.size()) {
            line = lines_[at_++];
            return true;
        }
        if (saved.empty() && console_->run()->settled())
            saved = saveText(*console_->run());
        return false;
    }
    std::string saved;

private:
    std::vector<std::string> lines_;
    std::size_t at_ = 0;
    const script::Console*& console_;
};

// The lines played from a new game, or from `start`, and the game saved where they end.
inline std::string savedAfter(std::vector<std::string> lines, const Snapshot* start = nullptr) {
    lines.push_back("tick 5");
    const script::Console* console = nullptr;
    SavingSource source(std::move(lines), console);
    std::ostringstream out;
    script::Console playing(source, out);
    if (start != nullptr)
        playing.startFrom(*start);
    console = &playing;
    EXPECT_EQ(playing.play(), script::ExitStatus::Held) << out.str();
    EXPECT_FALSE(source.saved.empty()) << "the run was not settled";
    return source.saved;
}

// The walkthrough's first `count` lines, then `then`, saved where they rest.
inline std::string walkthroughSavedAt(std::size_t count,
                                      const std::vector<std::string>& then = {}) {
    std::vector<std::string> lines = walkthroughLines();
    lines.resize(count);
    lines.insert(lines.end(), then.begin(), then.end());
    return savedAfter(std::move(lines));
}

} // namespace zarnith::test_saves

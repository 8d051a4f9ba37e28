// A saved game goes on exactly as the game it was saved from: at every point of the walkthrough
// where the game is at rest, saving, loading into a fresh run and playing the rest of the
// walkthrough prints the same boxes and results and ends in the same state, with the recorded
// signature.
#include "screens/savegame.hpp"
#include "tools/monkey/signature.hpp"
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zarnith {
namespace {

// What a watcher sees before each line and at the end: the run, the count of lines played and
// the length of the console's output so far.
using Watcher = std::function<void(const Run&, std::size_t done, std::size_t printed)>;

class WatchedSource final : public script::LineSource {
public:
    WatchedSource(const std::vector<std::string>& lines, Watcher watch, std::ostringstream& out)
        : lines_(lines), watch_(std::move(watch)), out_(out) {}
    void attach(const script::Console& console) { console_ = &console; }
    bool next(std::string& line) override {
        watch_(*console_->run(), at_, static_cast<std::size_t>(out_.tellp()));
        if (at_ == lines_.size())
            return false;
        line = lines_[at_++];
        return true;
    }

private:
    const std::vector<std::string>& lines_;
    Watcher watch_;
    std::ostringstream& out_;
    const script::Console* console_ = nullptr;
    std::size_t at_ = 0;
};

struct Played {
    script::ExitStatus status{};
    std::string output;
    std::uint64_t signature = 0; // of the run as the last line left it
};

Played play(const std::vector<std::string>& lines, const Watcher& watch = {}) {
    Played played;
    std::ostringstream out;
    WatchedSource source(
        lines,
        [&](const zarnith::Run& run, std::size_t done, std::size_t printed) {
            if (watch)
                watch(run, done, printed);
            if (done == lines.size())
                played.signature = monkey::signature(run);
        },
        out);
    script::Console console(source, out);
    source.attach(console);
    played.status = console.play();
    played.output = out.str();
    return played;
}

// The output without its last line, the count of expectations that held.
std::string withoutSummary(const std::string& output) {
    const auto end = output.rfind('\n', output.size() - 2);
    return end == std::string::npos ? std::string() : output.substr(0, end + 1);
}

bool isTick(const std::string& line) {
    return line == "tick" || line.rfind("tick ", 0) == 0;
}

TEST(SavedWalkthrough, EverySettledPointLoadsAndPlaysOnTheSame) {
    std::vector<std::string> lines;
    std::string problem;
    ASSERT_TRUE(script::readScript(ZARNITH_WALKTHROUGH, lines, problem)) << problem;
    ASSERT_GT(lines.size(), 1000u);

    struct Checkpoint {
        std::size_t done;    // lines played before it
        std::size_t printed; // the length of the output before it
        std::string saved;
    };
    std::vector<Checkpoint> checkpoints;
    const Played straight =
        play(lines, [&](const zarnith::Run& run, std::size_t done, std::size_t printed) {
            if (done > 0 && isTick(lines[done - 1]) && run.settled())
                checkpoints.push_back({done, printed, saveText(run)});
        });
    ASSERT_EQ(straight.status, script::ExitStatus::Held) << straight.output;
    ASSERT_EQ(monkey::signatureText(straight.signature), ZARNITH_WALKTHROUGH_SIGNATURE);
    ASSERT_GT(checkpoints.size(), 100u) << "the walkthrough rests after most of its ticks";

    const std::string path =
        ::testing::TempDir() + "zarnith-walkthrough-" + std::to_string(getpid()) + ".zsave";
    const std::string rest = withoutSummary(straight.output);
    for (const Checkpoint& checkpoint : checkpoints) {
        {
            std::ofstream saved(path, std::ios::binary | std::ios::trunc);
            saved << checkpoint.saved;
        }
        std::vector<std::string> loaded = {"load " + path};
        loaded.insert(loaded.end(), lines.begin() + static_cast<long>(checkpoint.done),
                      lines.end());
        const Played played = play(loaded);
        SCOPED_TRACE("saved after line " + std::to_string(checkpoint.done));
        ASSERT_EQ(played.status, script::ExitStatus::Held) << played.output;
        EXPECT_EQ(monkey::signatureText(played.signature), ZARNITH_WALKTHROUGH_SIGNATURE);
        EXPECT_EQ(withoutSummary(played.output), rest.substr(checkpoint.printed));
    }
    std::remove(path.c_str());
}

} // namespace
} // namespace zarnith

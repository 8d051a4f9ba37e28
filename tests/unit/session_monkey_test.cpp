// The monkey player drives sessions over one shelf in memory: each copy of the game plays a few
// hundred of the monkey's steps, answers the session's questions at random, and leaves; the next
// copy starts on the same shelf. Every game that a copy left and the next did not continue is
// still there at the end, word for word, every autosave the session checked loaded, and
// everything on the shelf loads.
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/memory_storage.hpp"
#include "session/session.hpp"
#include "tools/monkey/player.hpp"
#include "tools/script/console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zarnith {
namespace {

class Quiet final : public SessionHost {};

TEST(SessionMonkey, EveryGameLeftBehindIsKept) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        auto shelf = std::make_shared<Shelf>();
        monkey::SeededChooser chooser(seed);
        std::vector<std::string> left;
        for (int start = 0; start < 12; ++start) {
            MemoryStorage storage(shelf);
            Quiet host;
            Session session(host, &storage, makeScreen);
            const auto found = shelf->texts.find(autosaveName);
            const std::string before = found == shelf->texts.end() ? "" : found->second.text;
            bool continued = false;
            session.start();
            std::ostringstream out;
            script::Console console(session.run(), out);
            monkey::Player player(chooser, monkey::Pace::Patient);
            for (std::uint64_t step = 1; step <= 400 && !session.run().ended(); ++step) {
                if (!session.questions().empty()) {
                    const Question& question = session.questions().back();
                    const std::size_t choice =
                        *chooser.pick(static_cast<std::uint32_t>(question.answers.size()));
                    if (question.text.starts_with("Continue the last game?"))
                        continued = choice == 0;
                    session.answer(choice);
                    console.attach(session.run()); // a Yes replaces the run
                    continue;
                }
                const std::optional<std::string> line = player.next(session.run());
                if (!line)
                    break;
                // The session hears every round; a round that changes nothing is a rest.
                if (*line == "tick") {
                    session.tick();
                    continue;
                }
                ASSERT_TRUE(console.perform(step, *line)) << *line << "\n" << out.str();
            }
            // Every game at rest that the monkey played was one the session could keep.
            EXPECT_EQ(session.figures().refused, 0u) << "seed " << seed << ", start " << start;
            if (!before.empty() && !continued)
                left.push_back(before);
        }
        for (const std::string& game : left) {
            const bool kept =
                std::any_of(shelf->texts.begin(), shelf->texts.end(),
                            [&](const auto& entry) { return entry.second.text == game; });
            EXPECT_TRUE(kept) << "seed " << seed << ": " << summaryLine(game);
        }
        for (const auto& [name, entry] : shelf->texts) {
            std::string problem;
            if (!isTimelineName(name)) {
                EXPECT_TRUE(readSave(entry.text, problem).has_value()) << name << ": " << problem;
                continue;
            }
            // Every point of every timeline kept is a game that loads.
            const std::optional<Timeline> timeline = Timeline::read(entry.text, problem);
            ASSERT_TRUE(timeline.has_value()) << name << ": " << problem;
            for (std::size_t i = 0; i < timeline->size(); ++i)
                EXPECT_TRUE(readSave(timeline->gameAt(i), problem).has_value())
                    << name << " point " << i + 1 << ": " << problem;
        }
        EXPECT_GT(shelf->writes, 0) << "seed " << seed;
    }
}

} // namespace
} // namespace zarnith

// The opponents are found by their code as text, and each record holds together what belongs to
// one opponent.
#include "screens/battle/opponents.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zarnith {
namespace {

TEST(Opponents, EachCodeNamesItsOwnRecordAndNothingElseNamesOne) {
    for (const Opponent& foe : opponents) {
        SCOPED_TRACE(std::string(foe.code));
        ASSERT_EQ(opponentByCode(foe.code), foe.id);
        // The code is what the map of the opponent's place writes.
        std::string expected = foe.met.where == Where::Tower ? "t" : "";
        expected += std::to_string(foe.met.number);
        EXPECT_EQ(foe.code, expected);
    }
    for (const char* other : {"", "0", "7", "01", " 1", "1 ", "T1", "t", "t0", "t01", "t11", "t100",
                              "tt", "t1x", "-1", "+1", "10"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(opponentByCode(other), std::nullopt);
    }
}

// Only the campaign opponents have a portrait and a taunt, and only they pay campaign rewards.
TEST(Opponents, CampaignAndTowerRecordsCarryTheirOwnKinds) {
    for (const Opponent& foe : opponents) {
        SCOPED_TRACE(std::string(foe.code));
        const bool campaign = foe.met.where == Where::Campaign;
        EXPECT_EQ(foe.portrait != nullptr, campaign);
        EXPECT_EQ(!foe.taunt.text.empty(), campaign);
        const bool campaignReward = std::holds_alternative<LevelReward>(foe.reward) ||
                                    std::holds_alternative<FinalReward>(foe.reward);
        EXPECT_EQ(campaignReward, campaign);
    }
}

} // namespace
} // namespace zarnith

/*
 * Tests the number captions of a run and describes the first that breaks a rule. rangeBroken wraps
 * the captions in a Check, then goes through them screen by screen, picking each caption by its
 * index in rangedControls. Check's tests build on one another: spelling as a number first, then
 * limits and steps, each handing back an empty text when the caption passes. Maximum HP and MP are
 * proved before the battle's HP and MP, which are measured against them.
 */
#include "screens/ranges.hpp"

#include "model/text.hpp"
#include "model/words.hpp"
#include "screens/stats.hpp"

namespace zarnith {
namespace {

constexpr std::string_view completeMark = StatsScreen::completeMark;

class Check {
public:
    explicit Check(const RangedCaptions& captions) : captions_(captions) {}

    // Ask this before caption(), which dereferences the pointer without a test.
    bool present(std::size_t i) const { return captions_[i] != nullptr; }
    const std::string& caption(std::size_t i) const { return *captions_[i]; }

    std::string reads(std::size_t i) const {
        return joined({fullName(rangedControls[i].screen, rangedControls[i].control), " reads ",
                       quoted(caption(i))});
    }

    std::string notNumber(std::size_t i) const {
        if (!isNumber(caption(i)))
            return joined({reads(i), ", which is not a number"});
        // Writing the parsed value back and comparing the texts also refuses a right value in
        // another spelling.
        if (const std::string written = writeNumber(strictParse(caption(i))); written != caption(i))
            return joined({reads(i), ", which the game writes as ", quoted(written)});
        return {};
    }

    // A count, money or EXP: a number of 0 or more in the steps of its range, up to the last
    // of them, where play stops it.
    std::string notCount(std::size_t i, const Range& range) const {
        if (std::string broken = notNumber(i); !broken.empty())
            return broken;
        const Number value = strictParse(caption(i));
        if (value < 0)
            return joined({reads(i), ", below 0"});
        // The limit is the last step, not `high`: "999997" EXP is reported as above 999995, not as
        // off the steps.
        if (value > range.top())
            return joined({reads(i), ", above its limit of ", std::to_string(range.top())});
        // Counts the steps from 0, so it suits only ranges whose `low` is 0.
        if (value % range.step != 0)
            return joined({reads(i), ", not a multiple of ", std::to_string(range.step)});
        return {};
    }

    // A number of the range.
    std::string outOfRange(std::size_t i, const Range& range) const {
        if (std::string broken = notNumber(i); !broken.empty())
            return broken;
        if (!range.holds(strictParse(caption(i))))
            return joined({reads(i), ", outside ", std::to_string(range.low), " to ",
                           std::to_string(range.high),
                           range.step == 1 ? "" : " in steps of " + std::to_string(range.step)});
        return {};
    }

private:
    // Only a reference, so the captions must outlive the Check.
    const RangedCaptions& captions_;
};

// Where each control sits in rangedControls.
enum : std::size_t {
    // These indexes are written by hand: a control inserted into rangedControls shifts all those
    // after it.
    exp = 0,
    firstLevel = 1, // FX, WX, AX, EX, then HX, MX
    maxHp = 7,
    maxMp = 8,
    hp = 9,
    mp = 10,
    level = 11,
    progress = 12,
    firstCounter = 13, // to1 to to8
    firstItem = 21,    // i1 to i6, id, if
    money = 29,
};

} // namespace

std::string rangeBroken(const RangedCaptions& captions, bool settled) {
    const Check check(captions);
    // A screen's captions are null together, so its first one answers for the rest.
    if (check.present(exp)) {
        if (std::string broken = check.notCount(exp, expRange); !broken.empty())
            return broken;
        // Element levels, and the EXP given to HP and MP: numbers up to their limit, which the
        // watcher turns into "100%" on its next tick.
        for (std::size_t i = firstLevel; i < firstLevel + 6; ++i) {
            if (sameText(check.caption(i), completeMark))
                continue;
            if (!isNumber(check.caption(i)))
                return joined({check.reads(i), ", neither a number nor \"100%\""});
            // Indexes 1 to 4 are element levels, 5 and 6 the EXP given to HP and MP: "75" is
            // refused for FX but passes for HX.
            if (std::string broken =
                    check.outOfRange(i, i < firstLevel + 4 ? elementRange : spentRange);
                !broken.empty())
                return broken;
        }
        for (std::size_t i : {maxHp, maxMp}) {
            if (std::string broken = check.outOfRange(i, maximumRange); !broken.empty())
                return broken;
        }
        if (check.present(hp)) {
            // The loop above has already proved both maximums to be numbers in range.
            const Number maxHpValue = strictParse(check.caption(maxHp));
            const Number maxMpValue = strictParse(check.caption(maxMp));
            // HP has no lower bound, so only its spelling and the maximum are tested: with a
            // maximum of 12, -3 passes and 13 does not.
            if (std::string broken = check.notNumber(hp); !broken.empty())
                return broken;
            if (strictParse(check.caption(hp)) > maxHpValue)
                return joined(
                    {check.reads(hp), ", above the maximum HP ", std::to_string(maxHpValue)});
            if (std::string broken = check.outOfRange(mp, {0, maxMpValue}); !broken.empty())
                return broken;
        }
    }
    if (check.present(level)) {
        if (std::string broken = check.outOfRange(level, campaignRange); !broken.empty())
            return broken;
    }
    if (check.present(progress)) {
        // 100 lies outside towerRange, so it has to be let through before the range test.
        if (check.caption(progress) != writeNumber(towerCleared)) {
            if (std::string broken = check.outOfRange(progress, towerRange); !broken.empty())
                return broken;
        }
        for (std::size_t i = firstCounter; i < firstCounter + 8; ++i) {
            if (std::string broken = check.outOfRange(i, fightRange); !broken.empty())
                return broken;
        }
    }
    if (check.present(firstItem)) {
        for (std::size_t i = firstItem; i < firstItem + 8; ++i) {
            if (std::string broken = check.notCount(i, countRange); !broken.empty())
                return broken;
        }
    }
    if (check.present(money)) {
        if (settled)
            return check.notCount(money, moneyRange);
        // Below 0 for a moment, but never past the limit nor off the steps.
        if (std::string broken = check.notNumber(money); !broken.empty())
            return broken;
        const Number value = strictParse(check.caption(money));
        // A value this high is a positive number, so notCount gets as far as its limit test and
        // words the message.
        if (value > moneyRange.top())
            return check.notCount(money, moneyRange);
        // The remainder keeps the sign of the value, so debts are held to the steps too: -5 leaves
        // 0 and passes, -7 leaves -2 and is refused.
        if (value % moneyRange.step != 0)
            return joined(
                {check.reads(money), ", not a multiple of ", std::to_string(moneyRange.step)});
    }
    return {};
}

} // namespace zarnith

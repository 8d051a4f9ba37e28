// What a screen reader speaks of the game as it goes, politely, after the boxes: the screen the
// player arrives on and what a sighted player sees there first, each change of a value, every
// value of a battle's turn, and what a battle won or lost. Both front ends read it; it only
// reads the run.
#pragma once

#include "model/run.hpp"
#include "model/screen.hpp"

#include <string>
#include <utility>
#include <vector>

namespace zarnith {

class Narrator {
public:
    // What to speak now, in order, each said once; nothing until the run is at rest with no box
    // open. Call it after every change and at every rest.
    // - On arriving on a screen, once it has been filled in and its boxes answered (a battle's
    //   taunt): its name and what a sighted player sees first (screens/access.hpp, firstSight).
    //   Back from a battle, with what the battle changed: money, EXP, element levels and items
    //   with how much they rose or fell, the keys won and what opened.
    // - Then the spoken name of each told value that changed, in declaration order; a value that
    //   went back to what was last told says nothing.
    // - After a battle's box (a turn), the player's HP and MP and the opponent's HP whether they
    //   changed or not, ", unchanged" after those that did not.
    std::vector<std::string> news(const Run& run);
    // Forgets what was told, as for a run that replaced another.
    void reset();

private:
    // A value as it was: its caption and whether it was enabled, or nothing where its screen
    // did not exist yet.
    struct Seen {
        bool exists = false;
        std::string caption;
        bool enabled = false;
    };

    void listen(const Screen& screen);
    std::vector<Seen> ledger(const Run& run) const;
    std::vector<std::pair<const Control*, std::string>> results(const Run& run) const;
    std::vector<std::string> arrival(const Run& run, const Screen& screen);
    std::vector<std::string> changes();

    const Screen* screen_ = nullptr;
    bool arriving_ = false;
    bool turn_ = false;
    std::vector<std::pair<const Control*, std::string>> heard_;
    // The lasting values as the battle on show began, to tell what it changed.
    std::vector<Seen> before_;
};

} // namespace zarnith

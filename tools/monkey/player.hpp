// The monkey player: at every step it does one thing that a player at the window could do
// now, a click or double click on an enabled, visible control of the shown screen, `ok` on an
// open box, or one tick round, and writes it as a line of the script console.
#pragma once

#include "model/run.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarnith {
class BatScreen;
}

namespace zarnith::monkey {

// Where the player's choices come from: a seeded generator or a fuzzer's bytes.
class Chooser {
public:
    virtual ~Chooser() = default;
    // A number from 0 to n - 1 (n > 0), or nothing once the choices have run out.
    virtual std::optional<std::uint32_t> pick(std::uint32_t n) = 0;
};

// Choices drawn from a seed: the same seed gives the same choices on every machine.
class SeededChooser final : public Chooser {
public:
    explicit SeededChooser(std::uint64_t seed);
    std::optional<std::uint32_t> pick(std::uint32_t n) override;

private:
    std::uint64_t next();
    std::uint64_t state_[4];
};

// Choices read from bytes, one or two per choice, until they run out.
class ByteChooser final : public Chooser {
public:
    ByteChooser(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::optional<std::uint32_t> pick(std::uint32_t n) override;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// How soon after one action the player acts again. Every pace lets at least one tick round
// pass between two actions (clicks, double clicks and `ok`), as any window does.
enum class Pace : std::uint8_t {
    Hasty,   // as soon as one round has passed
    Brisk,   // ... and never while the battle is between turns (see TurnWatch)
    Patient, // ... and only once a round has changed nothing
};

std::optional<Pace> paceNamed(std::string_view name);
std::string_view paceName(Pace pace);

// Watches the battle's turn sequence of one run, once the battle screen exists.
class TurnWatch {
public:
    // Whether the battle is between turns (BatScreen::turnInMotion). The battle then refuses
    // its actions; a brisk or patient player does not even try.
    bool inMotion(const Run& run);

private:
    const BatScreen* bat_ = nullptr;
};

class Player {
public:
    Player(Chooser& chooser, Pace pace) : chooser_(chooser), pace_(pace) {}

    // Now and then, where the run is settled, the player saves the game to `path` and loads it
    // back at once (the lines `save PATH`, `load PATH`), and plays on in the loaded run.
    void saveAndLoad(std::string path) { savePath_ = std::move(path); }

    // The next line for the run as it stands, or nothing once the choices have run out.
    std::optional<std::string> next(const Run& run);

    // Forgets the run that was played; the next line belongs to a new one.
    void newRun();

    // Whether the battle of the run is between turns (see TurnWatch).
    static bool turnInMotion(const Run& run) { return TurnWatch().inMotion(run); }

private:
    bool mayAct(const Run& run);
    std::optional<std::string> act(const Run& run);
    std::string tick(const Run& run);

    Chooser& chooser_;
    Pace pace_;
    TurnWatch turn_;
    std::uint64_t roundsAtAction_ = 0; // Run::rounds() at the last action
    bool acted_ = false;               // an action has been taken in this run
    bool lastWasTick_ = false;
    std::uint64_t revisionBeforeTick_ = 0;
    bool settled_ = false;     // the last round changed nothing
    int unsettledRounds_ = 0;  // rounds since the player last could have acted when patient
    std::string savePath_;     // where to save and load, if the player does
    bool loadNext_ = false;    // the game has just been saved: load it
    const Run* run_ = nullptr; // the run of the last line; a load replaces it
};

} // namespace zarnith::monkey

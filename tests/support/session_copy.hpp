// One copy of the game for the session's tests: a front end over a storage in memory, whose
// shelf several copies share as programs share a folder, with the player's inputs and answers.
#pragma once

#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "session/memory_storage.hpp"
#include "session/session.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith {

// One copy of the game: a front end that hears the questions, over the shared shelf.
class Copy final : public SessionHost {
public:
    explicit Copy(std::shared_ptr<Shelf> shelf) : storage(std::move(shelf)) {}

    void asked(const Question& question) override { heard.push_back(question); }
    void chooseFile() override { ++choosing; }
    void withdrawn(const Question& question) override { taken.push_back(question.serial); }

    // The greeting answered, and the rounds to the first rest (where the start-up comes).
    void greet() {
        session.start();
        ok();
        settle();
    }
    Control& control(std::string_view name) {
        const auto dot = name.find('.');
        Screen* screen = session.run().existing(*screenByName(name.substr(0, dot)));
        EXPECT_NE(screen, nullptr) << name;
        return *screen->find(name.substr(dot + 1));
    }
    void click(std::string_view name) {
        EXPECT_EQ(session.click(control(name)), Refusal::None) << name;
        settle();
    }
    void dbl(std::string_view name) {
        EXPECT_EQ(session.click(control(name)), Refusal::None) << name;
        EXPECT_EQ(session.secondClick(control(name)), Refusal::None) << name;
        settle();
    }
    void ok() { EXPECT_EQ(session.dismiss(), Refusal::None); }
    // Rounds until one changes nothing: a rest.
    void settle() {
        for (int i = 0; i < 10000; ++i) {
            if (!session.tick())
                return;
        }
        ADD_FAILURE() << "the game does not settle";
    }
    // The innermost question, answered with the button of that caption.
    std::string answer(std::string_view caption) {
        EXPECT_FALSE(session.questions().empty()) << "no question for " << caption;
        if (session.questions().empty())
            return {};
        const Question question = session.questions().back();
        std::size_t choice = question.answers.size();
        for (std::size_t i = 0; i < question.answers.size(); ++i) {
            if (question.answers[i] == caption)
                choice = i;
        }
        EXPECT_LT(choice, question.answers.size()) << caption << " in " << question.text;
        session.answer(choice);
        settle();
        return question.text;
    }
    std::string shown() const {
        const Screen* screen = session.run().shown();
        return screen != nullptr ? std::string(screen->name()) : std::string();
    }
    std::string stored(std::string_view name) {
        const auto found = storage.shelf().texts.find(name);
        return found == storage.shelf().texts.end() ? std::string() : found->second.text;
    }

    MemoryStorage storage;
    Session session{*this, &storage, makeScreen};
    // The innermost question's text, or "".
    std::string asking() const {
        return session.questions().empty() ? std::string() : session.questions().back().text;
    }

    std::vector<Question> heard;
    std::vector<std::uint64_t> taken; // the questions the session took back
    int choosing = 0;
};

// The names of the games kept on the shelf whose names hold `part` (a timeline is no game).
inline std::vector<std::string> namesWith(const Shelf& shelf, std::string_view part) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : shelf.texts) {
        if (name.find(part) != std::string::npos && !isTimelineName(name))
            names.push_back(name);
    }
    return names;
}

} // namespace zarnith

// The console's own handling of a script that cannot be read: a failure of its source is an
// error of the line it was reading, never the end of the script, and control bytes in an error
// message are shown, not cut off.
#include "tools/script/console.hpp"
#include "tools/script/words.hpp"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace zarnith::script {
namespace {

// Gives its lines, then fails as it is told: with a problem, or by running out of memory.
class FailingSource final : public LineSource {
public:
    FailingSource(std::vector<std::string> lines, std::string problem, bool outOfMemory)
        : lines_(std::move(lines)), problem_(std::move(problem)), outOfMemory_(outOfMemory) {}
    bool next(std::string& line) override {
        if (at_ < lines_.size()) {
            line = lines_[at_++];
            return true;
        }
        if (outOfMemory_)
            throw std::bad_alloc();
        return false;
    }
    std::string problem() const override { return problem_; }

private:
    std::vector<std::string> lines_;
    std::string problem_;
    bool outOfMemory_;
    std::size_t at_ = 0;
};

struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string problem;
    bool outOfMemory;
    ExitStatus status;
    std::string lastLines; // the output after the greeting
};

TEST(Console, ASourceThatFailsIsAnErrorOfTheLineItWasReading) {
    const Case cases[] = {
        {"the end",
         {"ok", "expect shown Start"},
         "",
         false,
         ExitStatus::Held,
         "1 passed, 0 failed\n"},
        {"a read error",
         {"ok", "expect shown Start"},
         "cannot read the script: Input/output error",
         false,
         ExitStatus::Error,
         "error line 3: cannot read the script: Input/output error\n1 passed, 0 failed\n"},
        {"no line at all",
         {},
         "the line is longer than 1048576 bytes",
         false,
         ExitStatus::Error,
         "error line 1: the line is longer than 1048576 bytes\n0 passed, 0 failed\n"},
        {"out of memory",
         {"ok"},
         "",
         true,
         ExitStatus::Error,
         "error line 2: out of memory while reading the script\n0 passed, 0 failed\n"},
        {"a failed expectation first",
         {"ok", "expect shown sel"},
         "cannot read the script: Is a directory",
         false,
         ExitStatus::Error,
         "FAIL line 2: expected shown sel, got Start\n"
         "error line 3: cannot read the script: Is a directory\n0 passed, 1 failed\n"},
    };
    const std::string greeting = "box none \"Zarnith(v1.3)\" \"Welcome to Zarnith, a Quelbo "
                                 "Production\"\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingSource source(c.lines, c.problem, c.outOfMemory);
        std::ostringstream out;
        Console console(source, out);
        EXPECT_EQ(console.play(), c.status);
        EXPECT_EQ(out.str(), greeting + c.lastLines);
    }
}

TEST(Console, ControlBytesInAnErrorAreShownEscaped) {
    FailingSource source({std::string("click Bat.\0\x1f\x7f\xc3\xa9", 15)}, "", false);
    std::ostringstream out;
    Console console(source, out);
    EXPECT_EQ(console.play(), ExitStatus::Error);
    EXPECT_NE(out.str().find("error line 1: unknown control \"Bat.\\x00\\x1f\\x7f\xc3\xa9\"\n"),
              std::string::npos)
        << out.str();
}

TEST(Words, EscapedShowsEveryControlByteAndKeepsTheRest) {
    EXPECT_EQ(escaped(std::string("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(escaped("\n\r\t\x1b"), "\\x0a\\x0d\\x09\\x1b");
    EXPECT_EQ(escaped("\x7f~ \xc3\xa9\"\\"), "\\x7f~ \xc3\xa9\"\\");
    EXPECT_EQ(escaped(""), "");
}

} // namespace
} // namespace zarnith::script

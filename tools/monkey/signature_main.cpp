// zarnith-signature [--expect HEX] SCRIPT: plays a console script and prints the behaviour
// signature of the state in which it ends. With --expect it fails when the signature differs,
// or when the script itself fails or stops on an error.
#include "tools/monkey/signature.hpp"
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"

#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace zarnith;

// Reads the script and, when it ends, takes the signature of the run as the script left it.
class SigningSource final : public script::LineSource {
public:
    explicit SigningSource(script::LineSource& in) : in_(in) {}
    void attach(const script::Console& console) { console_ = &console; }

    bool next(std::string& line) override {
        if (in_.next(line))
            return true;
        // A script that cannot be read to its end has no signature.
        if (!signed_ && in_.problem().empty()) {
            value_ = monkey::signature(*console_->run());
            signed_ = true;
        }
        return false;
    }

    std::string problem() const override { return in_.problem(); }
    bool signedState() const { return signed_; }
    std::uint64_t value() const { return value_; }

private:
    script::LineSource& in_;
    const script::Console* console_ = nullptr;
    bool signed_ = false;
    std::uint64_t value_ = 0;
};

int sign(const std::string& path, const std::string* expected) {
    std::string problem;
    const int fd = script::openScript(path, problem);
    if (fd < 0) {
        std::cout << "cannot open " << path << '\n';
        return 2;
    }
    try {
        script::FileSource file(fd);
        SigningSource source(file);
        std::ostringstream output;
        script::Console console(source, output);
        source.attach(console);
        const script::ExitStatus status = console.play();
        if (status != script::ExitStatus::Held || !source.signedState()) {
            std::cout << output.str() << path << ": the script did not play to its end\n";
            return 2;
        }
        const std::string got = monkey::signatureText(source.value());
        std::cout << "signature " << got << '\n';
        if (expected != nullptr && got != *expected) {
            std::cout << "the behaviour signature changed: expected " << *expected << ", got "
                      << got
                      << "\nIf the game's behaviour was changed on purpose, record the new "
                         "signature and say so in the commit message.\n";
            return 1;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        std::cout << "error: out of memory\n";
        return 2;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string expected;
    bool expecting = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--expect" && i + 1 < argc)
            expected = argv[++i], expecting = true;
        else if (path.empty() && !word.starts_with("--"))
            path = word;
        else
            path.clear(), i = argc;
    }
    if (path.empty()) {
        std::cout << "usage: zarnith-signature [--expect HEX] SCRIPT\n";
        return 2;
    }
    const int status = sign(path, expecting ? &expected : nullptr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "zarnith-signature: cannot write the output\n";
        return 2;
    }
    return status;
}

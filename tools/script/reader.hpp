// Reading a script: its lines, each at most a bound long, from a file or standard input, with
// every failure to read told apart from the end of the script.
#pragma once

#include "tools/script/console.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace zarnith::script {

// The longest line a script may hold, without its line break.
inline constexpr std::size_t maxLineBytes = std::size_t{1} << 20;

// The lines of a script read from a file descriptor, split at '\n' as std::getline splits them,
// through a buffer of its own: a line longer than maxLineBytes stops the reading as soon as
// the bound is passed, before the rest of it is read. A UTF-8 byte order mark at the start of
// the script is no part of its first line: editors that save text as "UTF-8 with BOM" put it
// there unseen, and a script is text, so it is skipped rather than shown as an invisible
// prefix of an unknown command.
class FileSource final : public LineSource {
public:
    // Reads from `fd`, which the source closes unless it is standard input.
    explicit FileSource(int fd);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool next(std::string& line) override;
    std::string problem() const override { return problem_; }

private:
    bool readLine(std::string& line);

    int fd_;
    std::vector<char> buffer_;
    std::size_t at_ = 0;  // the first byte of the buffer not yet given out
    std::size_t end_ = 0; // the end of what the last read filled
    bool over_ = false;
    bool first_ = true;
    std::string problem_;
};

// Opens a script for reading: the file at `path`, or standard input for "-". Yields -1, with
// the reason in `problem`, when the file cannot be opened.
int openScript(const std::string& path, std::string& problem);

// Reads every line of the script at `path`; false, with the reason in `problem`, when it
// cannot be opened or read to its end, or a line is too long.
bool readScript(const std::string& path, std::vector<std::string>& lines, std::string& problem);

} // namespace zarnith::script

// The words of a line of the script console or of a saved game, and the quoting of texts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith {

struct Word {
    std::string text;
    bool quoted = false;
};

// Splits a line into words separated by blanks. A word in double quotes may hold blanks, kept
// exactly; inside quotes \" is a quote and \\ a backslash. Yields nothing for a malformed line
// (an unterminated quote, a quote inside a bare word, text right after a closing quote), with
// the reason in `problem`.
std::optional<std::vector<Word>> splitWords(std::string_view line, std::string& problem);

// Whether the line is blank or a comment (its first non-blank character is #).
bool isBlankOrComment(std::string_view line);

// The text with every control byte (below 0x20, and 0x7f) written as \xHH, so that a NUL or
// a line break from a script shows in a message instead of cutting it short.
std::string escaped(std::string_view text);

// A text in double quotes, with quotes and backslashes escaped as the scripts write them;
// splitWords reads it back as the same text.
std::string quoted(std::string_view text);

// The parts one after another, as a message is made of texts, names and numbers.
std::string joined(std::initializer_list<std::string_view> parts);

// A 64-bit number as sixteen lowercase hexadecimal digits, as saved games write their checksum
// and the signature tool a signature.
std::string hex64(std::uint64_t value);

} // namespace zarnith

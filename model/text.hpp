// The four rules by which the game keeps its numbers as caption text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarnith {

using Number = std::int64_t;

// Writes a number as the shortest decimal text: "4", "-1", "0".
std::string writeNumber(Number value);

// Strict parse: the text must be a number (digits with an optional sign and optional blanks
// around them). A text that is not a number, such as the empty text or the mark "100%", never
// throws out of a handler: it yields 0, as does a number too long to hold.
Number strictParse(std::string_view text);

// Whether the strict parse accepts the text as a number.
bool isNumber(std::string_view text);

// Both parses of a text at once, as a caption keeps them.
struct Parsed {
    Number strict = 0;  // the strict parse
    Number lenient = 0; // the lenient parse
    bool isNumber = false;
};
Parsed parseBoth(std::string_view text);

// Lenient parse: skips leading blanks and reads the longest leading number; a text that does
// not begin with one yields 0. So "" gives 0, "100%" gives 100 and "-2" gives -2.
Number lenientParse(std::string_view text);

// Text comparison is exact and case-sensitive: "1" differs from "01" and from " 1". It is
// spelled out so that handlers say which kind of comparison they mean.
inline bool sameText(std::string_view a, std::string_view b) {
    return a == b;
}

} // namespace zarnith

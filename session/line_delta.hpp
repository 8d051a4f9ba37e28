// What changed between two texts of lines, written as lines of its own: `=N` keeps the next N
// lines of the text before, `-N` leaves out the next N, `+LINE` puts in a line of the new text,
// and `~P S MIDDLE` changes the next line in place: its first P and last S bytes stay around the
// new MIDDLE (a caption that changed, a flag). Two saved games of one game differ in a few dozen of
// their few hundred lines (a caption, a flag, a screen shown), so the timeline keeps each point as
// the delta against the point before it rather than whole.
#pragma once

#include <string>
#include <string_view>

namespace zarnith {

// The delta that makes `after` from `before`, each of them lines that end with a line break.
// It is appended to `into`, one op a line, each ended by a line break.
void appendDelta(std::string_view before, std::string_view after, std::string& into);

// Applies the delta's ops (as appendDelta wrote them) to `before`. Yields false, with the reason,
// when an op is not one or reaches past the end of `before`.
bool applyDelta(std::string_view before, std::string_view delta, std::string& after,
                std::string& problem);

// Whether the line is one of a delta's ops.
bool isDeltaOp(std::string_view line);

} // namespace zarnith

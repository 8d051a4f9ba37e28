#include "session/line_delta.hpp"

#include <charconv>
#include <string>
#include <vector>

namespace zarnith {
namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// What names a line of a saved game: its first word ("Bat.OH", "summary"), and for a screen's
// line the screen too, so that a changed caption or flag is found as the same line changed.
std::string_view keyOf(std::string_view line) {
    std::size_t end = line.find(' ');
    if (end != std::string_view::npos && line.substr(0, end) == "screen")
        end = line.find(' ', end + 1);
    return line.substr(0, end);
}

void op(std::string& into, char kind, std::size_t count) {
    if (count == 0)
        return;
    into += kind;
    into += std::to_string(count);
    into += '\n';
}

// A line changed in place, most often a caption or a flag: `~P S MIDDLE` keeps the first P and
// the last S bytes of the old line around the new middle, when that is shorter than the line.
void replace(std::string_view old, std::string_view now, std::string& into) {
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
           old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const std::string kept = std::to_string(prefix) + ' ' + std::to_string(suffix) + ' ';
    const std::string_view middle = now.substr(prefix, now.size() - prefix - suffix);
    if (kept.size() + middle.size() + 1 < now.size() + 3) {
        into.append("~").append(kept).append(middle);
    } else {
        into.append("-1\n+").append(now);
    }
    into += '\n';
}

// The next count of an op's line at `at`, and the blank after it.
bool countAt(std::string_view line, std::size_t& at, std::size_t& count, bool blankAfter) {
    const char* first = line.data() + at;
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, count);
    if (error != std::errc{} || end == first || (*first == '0' && end - first > 1))
        return false;
    at = static_cast<std::size_t>(end - line.data());
    if (!blankAfter)
        return at == line.size();
    if (at >= line.size() || line[at] != ' ')
        return false;
    ++at;
    return true;
}

} // namespace

bool isDeltaOp(std::string_view line) {
    return !line.empty() && (line[0] == '=' || line[0] == '-' || line[0] == '+' || line[0] == '~');
}

// The lines are matched by what names them: a line of the new text that names the old line
// where the walk stands replaces it, one that names an old line a little further on leaves out
// the old lines before that one, and one that names none of them is new. A saved game writes its
// lines in a fixed order, so this finds the few that changed with a look a few lines ahead.
void appendDelta(std::string_view before, std::string_view after, std::string& into) {
    constexpr std::size_t lookAhead = 64;
    const std::vector<std::string_view> old = linesOf(before);
    const std::vector<std::string_view> now = linesOf(after);
    std::size_t i = 0;
    std::size_t kept = 0;
    for (std::size_t j = 0; j < now.size();) {
        if (i < old.size() && old[i] == now[j]) {
            ++kept;
            ++i;
            ++j;
            continue;
        }
        op(into, '=', kept);
        kept = 0;
        const std::string_view key = keyOf(now[j]);
        std::size_t found = i;
        while (found < old.size() && found < i + lookAhead && keyOf(old[found]) != key)
            ++found;
        if (found < old.size() && found > i && keyOf(old[found]) == key) {
            op(into, '-', found - i);
            i = found;
            continue;
        }
        if (found == i && i < old.size()) {
            replace(old[i], now[j], into);
            ++i;
            ++j;
            continue;
        }
        into += '+';
        into += now[j];
        into += '\n';
        ++j;
    }
    op(into, '=', kept);
    op(into, '-', old.size() - i);
}

bool applyDelta(std::string_view before, std::string_view delta, std::string& after,
                std::string& problem) {
    const std::vector<std::string_view> old = linesOf(before);
    after.clear();
    after.reserve(before.size() + delta.size());
    std::size_t i = 0;
    for (const std::string_view line : linesOf(delta)) {
        if (!line.empty() && line[0] == '+') {
            after.append(line.substr(1));
            after += '\n';
            continue;
        }
        const auto notAnOp = [&] {
            problem = "\"" + std::string(line.substr(0, 60)) + "\" is not a change of a line";
            return false;
        };
        std::size_t at = 1;
        std::size_t count = 0;
        if (!line.empty() && line[0] == '~') {
            std::size_t suffix = 0;
            if (!countAt(line, at, count, true) || !countAt(line, at, suffix, true))
                return notAnOp();
            if (i >= old.size() || count + suffix > old[i].size()) {
                problem =
                    "\"" + std::string(line.substr(0, 60)) + "\" reaches past the line it changes";
                return false;
            }
            after.append(old[i].substr(0, count));
            after.append(line.substr(at));
            after.append(old[i].substr(old[i].size() - suffix));
            after += '\n';
            ++i;
            continue;
        }
        if (line.empty() || (line[0] != '=' && line[0] != '-') ||
            !countAt(line, at, count, false) || count == 0)
            return notAnOp();
        if (count > old.size() - i) {
            problem = "\"" + std::string(line) + "\" reaches past the end of the game before it";
            return false;
        }
        if (line[0] == '=') {
            for (std::size_t n = 0; n < count; ++n) {
                after.append(old[i + n]);
                after += '\n';
            }
        }
        i += count;
    }
    if (i != old.size()) {
        problem = "the change ends before the end of the game before it";
        return false;
    }
    return true;
}

} // namespace zarnith

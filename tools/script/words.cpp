/*
 * Splits a script line into words and puts texts into quotes. splitWords walks the line once with
 * a single index: it skips blanks, then reads either a quoted word, in which blanks are text, or a
 * bare word up to the next blank. A malformed line yields nullopt with the reason in problem,
 * never the words read so far. quoted adds the escapes that splitWords undoes, so its result reads
 * back as one word with the same text.
 */
#include "tools/script/words.hpp"

namespace zarnith::script {
namespace {

constexpr bool isBlank(char c) {
    // The carriage return counts as blank, so a line that ended in CRLF splits like any other.
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

bool isBlankOrComment(std::string_view line) {
    for (char c : line) {
        if (!isBlank(c))
            return c == '#';
    }
    return true;
}

std::optional<std::vector<Word>> splitWords(std::string_view line, std::string& problem) {
    std::vector<Word> words;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at == line.size())
            return words;
        Word word;
        if (line[at] == '"') {
            word.quoted = true;
            ++at;
            bool closed = false;
            while (at < line.size()) {
                const char c = line[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is plain text: "a\b" keeps it, while
                // "a\"b" gives a"b.
                if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\'))
                    word.text += line[at++];
                else
                    word.text += c;
            }
            if (!closed) {
                problem = "unterminated quote";
                return std::nullopt;
            }
            if (at < line.size() && !isBlank(line[at])) {
                problem = "text right after a closing quote";
                return std::nullopt;
            }
        } else {
            while (at < line.size() && !isBlank(line[at])) {
                if (line[at] == '"') {
                    problem = "a quote inside a word";
                    return std::nullopt;
                }
                word.text += line[at++];
            }
        }
        words.push_back(std::move(word));
    }
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace zarnith::script

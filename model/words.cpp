/*
 * Cuts a line into words from left to right, and writes texts and numbers in the forms that lines
 * and messages hold. Splitting and quoting are two halves of one format: what one escapes the
 * other undoes, so a change to the escapes must be made in both. Nothing is kept between calls,
 * and a malformed line is reported through the return value and a reason, not by an exception.
 */
#include "model/words.hpp"

namespace zarnith {
namespace {

// The carriage return counts, so that a line ending in CR LF and split at the LF gives the same
// words.
constexpr bool isBlank(char c) {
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
    words.reserve(4); // most lines have at most four
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        // A blank line ends here at once and yields an empty list, which is not the empty optional
        // of a malformed line.
        if (at == line.size())
            return words;
        Word word;
        if (line[at] == '"') {
            word.quoted = true;
            ++at;
            bool closed = false;
            while (at < line.size()) {
                // The run of plain characters up to the next quote or backslash, at once.
                const std::size_t stop = line.find_first_of("\"\\", at);
                const std::size_t end = stop == std::string_view::npos ? line.size() : stop;
                word.text.append(line.substr(at, end - at));
                at = end;
                if (at == line.size())
                    break;
                const char c = line[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (at < line.size() && (line[at] == '"' || line[at] == '\\'))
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
            const std::size_t from = at;
            while (at < line.size() && !isBlank(line[at])) {
                if (line[at] == '"') {
                    problem = "a quote inside a word";
                    return std::nullopt;
                }
                ++at;
            }
            word.text.assign(line.substr(from, at - from));
        }
        words.push_back(std::move(word));
    }
}

std::string hex64(std::uint64_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the last digit, four bits a step, so leading zeros stay: 0x1f gives fourteen
    // zeros and then 1f.
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 0xf];
    return text;
}

std::string escaped(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass through unchanged, which keeps UTF-8 text whole.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0xf];
    }
    return out;
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace zarnith

#include "model/text.hpp"

#include <limits>
#include <optional>

namespace zarnith {
namespace {

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads an optional sign and the digits after it from the front of `text`, consuming them.
// Yields nothing when there is no digit or the number does not fit.
std::optional<Number> readLeadingNumber(std::string_view& text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t digitsFrom = at;
    // The magnitude, up to the largest that fits with the sign: one more below zero.
    const std::uint64_t largest =
        static_cast<std::uint64_t>(std::numeric_limits<Number>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    bool fits = true;
    while (at < text.size() && isDigit(text[at])) {
        const auto digit = static_cast<std::uint64_t>(text[at] - '0');
        if (magnitude > (largest - digit) / 10)
            fits = false;
        else
            magnitude = magnitude * 10 + digit;
        ++at;
    }
    if (at == digitsFrom || !fits)
        return std::nullopt;
    text.remove_prefix(at);
    if (!negative)
        return static_cast<Number>(magnitude);
    return magnitude == largest ? std::numeric_limits<Number>::min()
                                : -static_cast<Number>(magnitude);
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::optional<Number> parseWhole(std::string_view text) {
    text = skipBlanks(text);
    const auto value = readLeadingNumber(text);
    if (!value || !skipBlanks(text).empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string writeNumber(Number value) {
    return std::to_string(value);
}

Number strictParse(std::string_view text) {
    return parseWhole(text).value_or(0);
}

bool isNumber(std::string_view text) {
    return parseWhole(text).has_value();
}

Parsed parseBoth(std::string_view text) {
    text = skipBlanks(text);
    const std::optional<Number> leading = readLeadingNumber(text);
    if (!leading)
        return {};
    const bool whole = skipBlanks(text).empty();
    return {whole ? *leading : 0, *leading, whole};
}

Number lenientParse(std::string_view text) {
    text = skipBlanks(text);
    return readLeadingNumber(text).value_or(0);
}

} // namespace zarnith

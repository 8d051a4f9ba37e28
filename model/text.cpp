#include "model/text.hpp"

#include <charconv>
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
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at == digitsFrom)
        return std::nullopt;
    // Parse the digits with their sign so that the most negative value still fits.
    std::string digits = negative ? "-" : "";
    digits.append(text.substr(digitsFrom, at - digitsFrom));
    Number value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    text.remove_prefix(at);
    return value;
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

Number lenientParse(std::string_view text) {
    text = skipBlanks(text);
    return readLeadingNumber(text).value_or(0);
}

} // namespace zarnith

// The shop's goods and their prices. A price is one number, from which the shop's price label
// is made, so the price shown is always the price charged.
#pragma once

#include "model/text.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarnith {

// Count is last and names no good: it is the number of goods.
enum class Good : std::uint8_t { Herb, Fruit, Blast, Tent, DeathPowder, Count };
inline constexpr std::size_t goodCount = static_cast<std::size_t>(Good::Count);

inline constexpr auto prices = std::to_array<Number>({5, 15, 20, 5, 200});
static_assert(prices.size() == goodCount, "one price per good");

constexpr Number price(Good good) {
    return prices[static_cast<std::size_t>(good)];
}

// A price as its label shows it: "$" and the number, "$5".
class PriceTag {
public:
    constexpr explicit PriceTag(Number value) {
        char digits[20] = {};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        text_[size_++] = '$';
        while (count > 0)
            text_[size_++] = digits[--count];
    }
    constexpr std::string_view text() const { return {text_.data(), size_}; }

private:
    std::array<char, 24> text_{};
    std::size_t size_ = 0;
};

template <Good good>
inline constexpr PriceTag priceTag{price(good)};

// The caption of a good's price label.
template <Good good>
inline constexpr std::string_view priceCaption = priceTag<good>.text();

static_assert(priceCaption<Good::Fruit> == "$15" && priceCaption<Good::DeathPowder> == "$200");

} // namespace zarnith

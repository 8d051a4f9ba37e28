// Arithmetic on the numbers that the game keeps as captions.
#pragma once

#include "model/control.hpp"
#include "model/text.hpp"

namespace zarnith {

// Reads the caption as a number, adds the amount and writes the sum back.
inline void addTo(Label& label, Number amount) {
    label.setCaption(writeNumber(strictParse(label.caption()) + amount));
}

} // namespace zarnith

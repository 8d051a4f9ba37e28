// The words of a script line, and the quoting of texts in the console's output: the model's
// own rules, which saved games share.
#pragma once

#include "model/words.hpp"

namespace zarnith::script {

using zarnith::escaped;
using zarnith::isBlankOrComment;
using zarnith::quoted;
using zarnith::splitWords;
using zarnith::Word;

} // namespace zarnith::script

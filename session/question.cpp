#include "session/question.hpp"

#include <array>

namespace zarnith {

std::string_view kindName(Question::Kind kind) {
    static constexpr std::array<std::string_view, static_cast<std::size_t>(Question::Kind::Count)>
        names = {"question", "error", "information"};
    const auto at = static_cast<std::size_t>(kind);
    return at < names.size() ? names[at] : std::string_view();
}

} // namespace zarnith

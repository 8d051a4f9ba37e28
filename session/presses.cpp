#include "session/presses.hpp"

#include <algorithm>

namespace zarnith {

void Presses::down(double at, std::uint64_t target) {
    presses_[next_] = Press{at, target};
    next_ = (next_ + 1) % kept;
    size_ = std::min(size_ + 1, kept);
}

std::size_t Presses::firstOfRun(int counted, bool sameTarget) const {
    const std::size_t last = size_ - 1;
    std::size_t first = last;
    while (first > 0) {
        const Press& earlier = at(first - 1);
        const bool countedIn = static_cast<int>(last - first + 1) < counted;
        const bool inTime = at(first).at - earlier.at <= multiClickMs_;
        const bool samePlace = !sameTarget || earlier.target == at(last).target;
        if (!(countedIn || inTime) || !samePlace)
            break;
        --first;
    }
    return first;
}

int Presses::count(int counted) const {
    if (size_ == 0)
        return std::max(counted, 1);
    const auto run = static_cast<int>(size_ - firstOfRun(counted, true));
    return std::max(counted, run);
}

bool Presses::keeps(int counted, double at, double appearedAt) const {
    double firstAt = at;
    double pressAt = at;
    if (size_ > 0) {
        firstAt = this->at(firstOfRun(counted, false)).at;
        pressAt = this->at(size_ - 1).at;
    }
    return appearedAt > firstAt || pressAt < appearedAt + settleMs;
}

double Presses::actsFrom(double appearedAt) const {
    const double settled = appearedAt + settleMs;
    if (size_ == 0 || at(firstOfRun(0, false)).at >= appearedAt)
        return settled;
    return std::max(settled, at(size_ - 1).at + multiClickMs_);
}

} // namespace zarnith

#include "rules/subset_sum.h"

#include <cstddef>
#include <vector>

namespace vorlin {

namespace {

// reachable[i * (sum + 1) + s]: the first i values hold a subset adding up to s.
class ReachabilityTable {
  public:
    ReachabilityTable(const std::vector<int>& values, int sum)
        : width_(static_cast<std::size_t>(sum) + 1), cells_((values.size() + 1) * width_, false) {
        cells_[0] = true;
        for (std::size_t i = 0; i < values.size(); ++i) {
            for (int s = 0; s <= sum; ++s) {
                cells_[Index(i + 1, s)] =
                    Reaches(i, s) || (s >= values[i] && Reaches(i, s - values[i]));
            }
        }
    }

    bool Reaches(std::size_t count, int s) const { return cells_[Index(count, s)]; }

  private:
    std::size_t Index(std::size_t count, int s) const {
        return count * width_ + static_cast<std::size_t>(s);
    }

    std::size_t width_;
    std::vector<bool> cells_;
};

}  // namespace

Cards GetCardsForSubsetSum(const Cards& cards, int sum, bool aceIsBig) {
    if (sum <= 0) return {};
    Cards candidates;
    std::vector<int> values;
    for (const Card& card : cards) {
        const int value = card.GetTableValue(aceIsBig);
        if (value >= sum) continue;
        candidates.push_back(card);
        values.push_back(value);
    }
    const ReachabilityTable table(values, sum);
    if (!table.Reaches(values.size(), sum)) return {};

    // Deciding from the last candidate down and leaving a card out whenever the earlier ones can
    // still make the rest gives the subset with the smallest sum of 2^position.
    Cards group;
    int remaining = sum;
    for (std::size_t position = values.size(); position-- > 0 && remaining > 0;) {
        if (table.Reaches(position, remaining)) continue;
        group.push_back(candidates[position]);
        remaining -= values[position];
    }
    return group;
}

}  // namespace vorlin

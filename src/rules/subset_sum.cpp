#include "rules/subset_sum.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlin {

namespace {

// Row i holds, as a bit set over the sums 0..sum, which sums the first i values can make.
class ReachabilityTable {
  public:
    // The rows are kept in `rows`, which the table overwrites: a search allocates nothing
    // once the storage has grown to the largest table.
    ReachabilityTable(const std::vector<int>& values, int sum, std::vector<std::uint64_t>& rows)
        : words_(static_cast<std::size_t>(sum) / kBits + 1), rows_(rows) {
        rows_.assign((values.size() + 1) * words_, 0);
        rows_[0] = 1;  // the empty subset makes 0
        for (std::size_t i = 0; i < values.size(); ++i) {
            AddValue(&rows_[i * words_], &rows_[(i + 1) * words_],
                     static_cast<std::size_t>(values[i]));
        }
    }

    bool Reaches(std::size_t count, int s) const {
        const auto bit = static_cast<std::size_t>(s);
        return (rows_[count * words_ + bit / kBits] >> (bit % kBits)) & 1u;
    }

  private:
    static constexpr std::size_t kBits = 64;

    // next = previous | (previous << value): each sum made so far, with and without the value.
    // Bits above the target only ever move up, so they never disturb the sums that are read.
    void AddValue(const std::uint64_t* previous, std::uint64_t* next, std::size_t value) const {
        const std::size_t wordShift = value / kBits;
        const std::size_t bitShift = value % kBits;
        for (std::size_t w = 0; w < words_; ++w) {
            std::uint64_t shifted = 0;
            if (w >= wordShift) {
                shifted = previous[w - wordShift] << bitShift;
                if (bitShift != 0 && w > wordShift) {
                    shifted |= previous[w - wordShift - 1] >> (kBits - bitShift);
                }
            }
            next[w] = previous[w] | shifted;
        }
    }

    std::size_t words_;
    std::vector<std::uint64_t>& rows_;
};

// The storage of one search on this thread, reused by the next (the computer and the hints ask
// for many).
struct SearchStorage {
    std::vector<const Card*> candidates;
    std::vector<int> values;
    std::vector<std::uint64_t> rows;
};

}  // namespace

Cards GetCardsForSubsetSum(const Cards& cards, int sum, bool aceIsBig) {
    if (sum <= 0) return {};
    thread_local SearchStorage storage;
    std::vector<const Card*>& candidates = storage.candidates;
    std::vector<int>& values = storage.values;
    candidates.clear();
    values.clear();
    for (const Card& card : cards) {
        const int value = card.GetTableValue(aceIsBig);
        if (value >= sum) continue;
        candidates.push_back(&card);
        values.push_back(value);
    }
    const ReachabilityTable table(values, sum, storage.rows);
    if (!table.Reaches(values.size(), sum)) return {};

    // Deciding from the last candidate down and leaving a card out whenever the earlier ones can
    // still make the rest gives the subset with the smallest sum of 2^position.
    Cards group;
    group.reserve(values.size());
    int remaining = sum;
    for (std::size_t position = values.size(); position-- > 0 && remaining > 0;) {
        if (table.Reaches(position, remaining)) continue;
        group.push_back(*candidates[position]);
        remaining -= values[position];
    }
    return group;
}

}  // namespace vorlin

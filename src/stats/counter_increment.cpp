/*
 * Turns whatever a counter's node holds into the next value, with the reason when the held value
 * cannot be used. CountOf sorts the stored JSON by its type and hands texts to FromText;
 * IncrementedCounter then checks the sign, applies the ceiling and adds one. The result depends on
 * the argument alone, so a transaction may run it repeatedly.
 */
#include "stats/counter_increment.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace vorlin {

namespace {
constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
// A stored value quoted in the log is cut here: another client may have left a long one.
constexpr std::size_t kQuotedLength = 60;

struct StoredCount {
    std::int64_t count = 0;
    CounterDamage damage = CounterDamage::none;
};

StoredCount Damaged(CounterDamage damage) {
    return {0, damage};
}

StoredCount FromText(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit: "12a" stops at the "a" and "1.5" at
    // the point, so neither counts as an integer.
    if (text.empty() || stop != end) return Damaged(CounterDamage::notAnInteger);
    // A number too large still has all its digits consumed, so it passes the check above, and its
    // sign tells which end of the range it left.
    if (error == std::errc::result_out_of_range) {
        return Damaged(text.front() == '-' ? CounterDamage::negative : CounterDamage::beyond64Bits);
    }
    if (error != std::errc()) return Damaged(CounterDamage::notAnInteger);
    return {value, CounterDamage::none};
}

StoredCount CountOf(const engine::Json& stored) {
    if (stored.is_null()) return {};
    if (stored.is_string()) return FromText(stored.get<std::string>());
    // Asked before the general integer test, which is also true for unsigned numbers: a huge one
    // read as signed would wrap around.
    if (stored.is_number_unsigned()) {
        const auto value = stored.get<std::uint64_t>();
        if (value > std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
            return Damaged(CounterDamage::beyond64Bits);
        }
        return {static_cast<std::int64_t>(value), CounterDamage::none};
    }
    if (stored.is_number_integer()) return {stored.get<std::int64_t>(), CounterDamage::none};
    return Damaged(CounterDamage::notAnInteger);
}
}  // namespace

CounterIncrement IncrementedCounter(const engine::Json& stored) {
    StoredCount read = CountOf(stored);
    // A value such as -3 fits in 64 bits and comes back undamaged, whether text or number, so its
    // sign is checked here.
    if (read.count < 0) read = Damaged(CounterDamage::negative);
    // The ceiling comes before the addition: 5 gives 6, while 2147483647 and anything above it are
    // lowered to 2147483646 and give 2147483647.
    return {std::min(read.count, kLargest - 1) + 1, read.damage};
}

std::string_view DamageText(CounterDamage damage) {
    switch (damage) {
        case CounterDamage::none:
            return "";
        case CounterDamage::notAnInteger:
            return "not an integer";
        case CounterDamage::beyond64Bits:
            return "an integer beyond 64 bits";
        case CounterDamage::negative:
            return "a negative count";
    }
    return "";
}

std::string DamagedCounterLine(const std::string& path, const engine::Json& stored,
                               CounterDamage damage) {
    // In ASCII, so that the cut falls between characters.
    std::string quoted = stored.dump(-1, ' ', true, engine::Json::error_handler_t::replace);
    if (quoted.size() > kQuotedLength) quoted = quoted.substr(0, kQuotedLength) + "...";
    return "stats: the counter " + path + " held " + quoted + ", " +
           std::string(DamageText(damage)) + ": counted from 0";
}

}  // namespace vorlin

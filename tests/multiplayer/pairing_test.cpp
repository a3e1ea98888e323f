#include "multiplayer/pairing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorlin::test {
namespace {

using engine::Json;

struct PairingCase {
    const char* name;
    Json ids;
    std::optional<Pairing> pairing;
    bool refused;
};

class ReadPairingTest : public ::testing::TestWithParam<PairingCase> {};

// "me" reads the game's players: its seat and its opponent, a game that is not its own, or
// nothing yet while the node is not whole.
TEST_P(ReadPairingTest, GivesTheSeatOrTheRefusalOrWaits) {
    const PairingCase& c = GetParam();
    const PairingReading reading = ReadPairing(c.ids, "me");
    EXPECT_EQ(reading.refusal.has_value(), c.refused) << reading.refusal.value_or("");
    ASSERT_EQ(reading.pairing.has_value(), c.pairing.has_value());
    if (c.pairing) {
        EXPECT_EQ(reading.pairing->deals, c.pairing->deals);
        EXPECT_EQ(reading.pairing->opponentId, c.pairing->opponentId);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ids, ReadPairingTest,
    ::testing::Values(
        PairingCase{"dealer", Json{{"0", "me"}, {"1", "pB"}}, Pairing{true, "pB"}, false},
        PairingCase{"other", Json{{"0", "pA"}, {"1", "me"}}, Pairing{false, "pA"}, false},
        PairingCase{"someone_elses", Json{{"0", "pA"}, {"1", "pB"}}, std::nullopt, true},
        PairingCase{"both_seats", Json{{"0", "me"}, {"1", "me"}}, std::nullopt, true},
        // An id is compared whole: a prefix of it is another player.
        PairingCase{"a_longer_id", Json{{"0", "me2"}, {"1", "pB"}}, std::nullopt, true},
        PairingCase{"one_seat_yet", Json{{"0", "me"}}, std::nullopt, false},
        PairingCase{"a_seat_not_text", Json{{"0", "pA"}, {"1", 7}}, std::nullopt, false},
        PairingCase{"not_an_object", Json("me"), std::nullopt, false},
        PairingCase{"nothing", Json(nullptr), std::nullopt, false}),
    [](const ::testing::TestParamInfo<PairingCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace vorlin::test

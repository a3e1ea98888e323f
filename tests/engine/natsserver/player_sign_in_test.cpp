// The sign-in service's decision, on records of its own: a secret kept at the first sign-in and
// asked for ever after, and a game's rights only for a player it lists.
#include "engine/natsserver/player_sign_in.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

const std::string kSecret = "a-secret-of-player-one-0123456789abcdef";
const std::string kOther = "another-secret-of-someone-0123456789abcd";

struct Records {
    std::map<std::string, std::string> digests;
    std::map<std::string, std::vector<std::string>> games = {{"g1", {"p1", "p2"}}};
    bool readable = true;
    bool digestsAnswer = true;  // false: the digests' store answers no read, as in an election
    bool keepAnswers = true;    // false: a keeping is not answered, though it is kept
    // Another connection of the same id keeps this digest first, as a race would.
    std::optional<std::string> keptMeanwhile;

    SignInRecords Functions() {
        SignInRecords records;
        records.storedDigest = [this](const std::string& player) -> DigestRead {
            if (!digestsAnswer) return {false, std::nullopt};
            const auto found = digests.find(player);
            if (found == digests.end()) return {};
            return {true, found->second};
        };
        records.keepDigest = [this](const std::string& player, const std::string& digest) {
            if (!keepAnswers) {
                digests.emplace(player, digest);
                return false;
            }
            if (keptMeanwhile) {
                digests[player] = *keptMeanwhile;
                return false;
            }
            return digests.emplace(player, digest).second;
        };
        records.playersOf =
            [this](const std::string& game) -> std::optional<std::vector<std::string>> {
            const auto found = games.find(game);
            if (!readable || found == games.end()) return std::nullopt;
            return found->second;
        };
        return records;
    }
};

bool LetIn(Records& records, const PlayerSignInRequest& request) {
    return DecideSignIn(request, "vorlin", records.Functions()).permissions.has_value();
}

TEST(PlayerSignInTest, TheFirstSecretOfAnIdIsKeptAndAskedForAfterwards) {
    Records records;
    EXPECT_TRUE(LetIn(records, {"p1", kSecret, ""}));
    EXPECT_EQ(records.digests.at("p1"), SecretDigest(kSecret));
    EXPECT_NE(records.digests.at("p1"), kSecret) << "only its digest is kept";
    EXPECT_TRUE(LetIn(records, {"p1", kSecret, ""}));
    const SignInVerdict other = DecideSignIn({"p1", kOther, ""}, "vorlin", records.Functions());
    EXPECT_FALSE(other.permissions);
    EXPECT_EQ(other.refusal.find(kOther), std::string::npos) << "no secret in the log";
}

// Two first sign-ins of one id at once: the one whose digest was kept first wins.
TEST(PlayerSignInTest, ARaceOfTwoFirstSignInsLetsInOnlyTheSecretKeptFirst) {
    Records same;
    same.keptMeanwhile = SecretDigest(kSecret);
    EXPECT_TRUE(LetIn(same, {"p1", kSecret, ""}));
    Records other;
    other.keptMeanwhile = SecretDigest(kOther);
    EXPECT_FALSE(LetIn(other, {"p1", kSecret, ""}));
}

// A store that does not answer is not a player that never signed in: nothing is kept in its
// place, and the refusal says to come again rather than blaming the secret.
TEST(PlayerSignInTest, DigestsThatCannotBeReadRefuseForNowWithoutKeepingAnything) {
    Records records;
    records.digests["p1"] = SecretDigest(kSecret);
    records.digestsAnswer = false;
    const SignInVerdict later = DecideSignIn({"p1", kSecret, ""}, "vorlin", records.Functions());
    EXPECT_FALSE(later.permissions);
    EXPECT_EQ(later.refusal.find("another secret"), std::string::npos) << later.refusal;
    EXPECT_NE(later.refusal.find("cannot be read now"), std::string::npos) << later.refusal;

    Records first;
    first.digestsAnswer = false;
    EXPECT_FALSE(LetIn(first, {"p1", kSecret, ""}));
    EXPECT_TRUE(first.digests.empty()) << "no digest kept on a read that was not answered";

    Records unanswered;
    unanswered.keepAnswers = false;
    EXPECT_TRUE(LetIn(unanswered, {"p1", kSecret, ""})) << "the next read finds it kept";
}

TEST(PlayerSignInTest, RefusesWhatIsNotAPlayersSignIn) {
    struct Case {
        const char* why;
        PlayerSignInRequest request;
    };
    const Case cases[] = {
        {"an id that is a pattern", {"p1.>", kSecret, ""}},
        {"an id with a wildcard", {"*", kSecret, ""}},
        {"no id", {"", kSecret, ""}},
        {"a short secret", {"p1", "short", ""}},
        {"a secret of other characters", {"p1", std::string(40, ' '), ""}},
        {"a game that is a pattern", {"p1", kSecret, "g1.>"}},
        {"a game that does not list it", {"p3", kSecret, "g1"}},
        {"a game that does not exist", {"p1", kSecret, "g9"}},
    };
    for (const Case& c : cases) {
        Records records;
        EXPECT_FALSE(LetIn(records, c.request)) << c.why;
    }
    Records unreadable;
    unreadable.readable = false;
    EXPECT_FALSE(LetIn(unreadable, {"p1", kSecret, "g1"})) << "a game that cannot be read";
}

TEST(PlayerSignInTest, APlayerOfTheGameGetsItsDeckAndMovesAndNothingOfAnother) {
    Records records;
    const auto verdict = DecideSignIn({"p2", kSecret, "g1"}, "vorlin", records.Functions());
    ASSERT_TRUE(verdict.permissions);
    const auto& allowed = verdict.permissions->publishAllow;
    const auto has = [&allowed](const std::string& subject) {
        return std::find(allowed.begin(), allowed.end(), subject) != allowed.end();
    };
    EXPECT_TRUE(has("$KV.vorlin.MULTIPLAYER.games.g1.moves.>"));
    EXPECT_TRUE(has("$KV.vorlin.MULTIPLAYER.matchmaking.p2.>"));
    EXPECT_FALSE(has("$KV.vorlin.MULTIPLAYER.games.*.moves.>"));
    EXPECT_FALSE(has("$KV.vorlin.MULTIPLAYER.matchmaking.>"));
    EXPECT_EQ(verdict.permissions->subscribeAllow, std::vector<std::string>{"_INBOX.p2.>"});
}

}  // namespace
}  // namespace engine

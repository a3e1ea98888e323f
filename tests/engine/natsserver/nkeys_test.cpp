// Keys and signed tokens in the servers' own forms (that the servers accept them is shown by every
// player's sign-in in the other tests).
#include "engine/natsserver/nkeys.h"

#include <gtest/gtest.h>

#include "engine/natsserver/nats_jwt.h"

namespace engine {
namespace {

// Each row pairs a kind with the first letter of its public key and the first two of its seed.
// Generate makes new random keys, so only these fixed parts, the length and the round trip through
// FromSeed can be expected.
TEST(NkeysTest, AKeysTextFormsNameItsKindAndComeBackFromTheSeed) {
    struct Case {
        NkeyKind kind;
        char publicLetter;
        const char* seedStart;
    };
    for (const Case& c :
         {Case{NkeyKind::account, 'A', "SA"}, Case{NkeyKind::user, 'U', "SU"},
          Case{NkeyKind::server, 'N', "SN"}, Case{NkeyKind::operator_, 'O', "SO"}}) {
        const Nkey key = Nkey::Generate(c.kind);
        // One prefix byte, 32 key bytes and a two-byte checksum make 35 bytes, or 280 bits: 56
        // characters of five bits each.
        EXPECT_EQ(key.PublicKey().size(), 56u);
        EXPECT_EQ(key.PublicKey().front(), c.publicLetter);
        // Only the two prefix letters go into the failure message, so the secret part of the seed
        // stays out of the log.
        EXPECT_TRUE(key.Seed().starts_with(c.seedStart)) << key.Seed().substr(0, 2);
        const auto again = Nkey::FromSeed(key.Seed());
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->PublicKey(), key.PublicKey());
        EXPECT_EQ(again->Kind(), c.kind);
        EXPECT_TRUE(IsPublicNkey(key.PublicKey(), c.kind));
    }
}

// A changed character breaks the checksum; a key of another kind is not taken for this one.
TEST(NkeysTest, ADamagedOrOtherKeyIsNotTaken) {
    const Nkey key = Nkey::Generate(NkeyKind::account);
    std::string damaged = key.PublicKey();
    // The swap always changes the character, and both letters belong to the base32 alphabet, so
    // the text still decodes and the checksum has to catch it.
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(IsPublicNkey(damaged, NkeyKind::account));
    EXPECT_FALSE(IsPublicNkey(key.PublicKey(), NkeyKind::user));
    std::string seed = key.Seed();
    seed[20] = seed[20] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(Nkey::FromSeed(seed).has_value());
    EXPECT_FALSE(Nkey::FromSeed("not a seed").has_value());
}

TEST(NatsJwtTest, ASignedTokenReadsBackOnlyUnchangedAndFromItsKindOfIssuer) {
    const Nkey issuer = Nkey::Generate(NkeyKind::account);
    // Neither iss nor jti is passed in: EncodeJwt adds them, as the checks below expect.
    const std::string token = EncodeJwt({{"sub", "someone"}, {"nats", {{"type", "user"}}}}, issuer);
    const auto claims = DecodeJwt(token, NkeyKind::account);
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->at("iss"), issuer.PublicKey());
    EXPECT_EQ(claims->at("sub"), "someone");
    EXPECT_TRUE(claims->contains("jti"));
    EXPECT_FALSE(DecodeJwt(token, NkeyKind::server).has_value()) << "not a server's";

    std::string changed = token;
    // The first dot ends the header, so five further on is the fifth character of the claims,
    // which the signature covers.
    const std::size_t inClaims = token.find('.') + 5;
    changed[inClaims] = changed[inClaims] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(DecodeJwt(changed, NkeyKind::account).has_value());
    EXPECT_FALSE(DecodeJwt("a.b", NkeyKind::account).has_value());
    EXPECT_FALSE(DecodeJwt("", NkeyKind::account).has_value());
}

}  // namespace
}  // namespace engine

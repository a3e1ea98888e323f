// What the program accepts on its command line and in its credentials file, and the game ids
// it makes.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "core/credentials_file.h"
#include "core/game_id.h"
#include "support/nats_fixture.h"

namespace vorlin::matchmaker {
namespace {

using Args = std::vector<std::string>;

// std::get throws when the parser returns another kind of request, so these lines also check that
// arguments without --load-test select the service.
TEST(CommandLineTest, ReadsTheServiceOptions) {
    const auto options = std::get<ServiceOptions>(
        ParseCommandLine({"--credentials", "/s/matchmaker.json", "--servers",
                          "nats://127.0.0.1:1,nats://127.0.0.1:2", "--freshness", "12",
                          "--pairing-connections", "2", "--share", "2/3"}));
    EXPECT_EQ(options.credentials, "/s/matchmaker.json");
    // One argument holds all servers, split at the commas with their order kept.
    EXPECT_EQ(options.servers, (Args{"nats://127.0.0.1:1", "nats://127.0.0.1:2"}));
    EXPECT_EQ(options.bucket, "");
    EXPECT_EQ(options.freshness, std::chrono::seconds(12));
    EXPECT_EQ(options.pairingConnections, 2);
    // The command line counts shares from 1 and the options from 0, so 2/3 is stored as index 1 of
    // 3.
    EXPECT_EQ(options.shareIndex, 1) << "counted from 1";
    EXPECT_EQ(options.shareCount, 3);
    const auto defaults =
        std::get<ServiceOptions>(ParseCommandLine({"--credentials", "/s/matchmaker.json"}));
    EXPECT_EQ(defaults.pairingConnections, 4);
}

// Gives --load-test alone first to pin the defaults, then sets most options to values that differ
// from them, so an ignored option shows.
TEST(CommandLineTest, ReadsTheLoadRunOptions) {
    const auto defaults = std::get<LoadRunOptions>(ParseCommandLine({"--load-test"}));
    EXPECT_EQ(defaults.players, 1000);
    EXPECT_EQ(defaults.games, 500);
    EXPECT_EQ(defaults.nodes, 1);
    EXPECT_EQ(defaults.connections, 256);
    // Unset is a state of its own, distinct from the explicit 0 read further down.
    EXPECT_EQ(defaults.ownConnections, std::nullopt) << "as many as fit";
    EXPECT_EQ(defaults.matchmakers, 2);
    EXPECT_EQ(defaults.pairingConnections, 32);
    EXPECT_EQ(defaults.moves, 48) << "the whole deck";
    EXPECT_EQ(defaults.thinking, std::chrono::milliseconds(3000));
    const auto options = std::get<LoadRunOptions>(ParseCommandLine(
        {"--load-test", "--players", "40", "--games", "20", "--cluster", "3", "--moves", "6",
         "--own-connections", "0", "--matchmakers", "1", "--thinking-ms", "0"}));
    EXPECT_EQ(options.players, 40);
    EXPECT_EQ(options.games, 20);
    EXPECT_EQ(options.nodes, 3);
    EXPECT_EQ(options.moves, 6);
    EXPECT_EQ(options.ownConnections, 0);
    EXPECT_EQ(options.matchmakers, 1);
    EXPECT_EQ(options.thinking, std::chrono::milliseconds(0)) << "every move at once";
    EXPECT_TRUE(std::holds_alternative<HelpRequest>(ParseCommandLine({"--help"})));
}

// Each row pairs arguments with a part of the message they must cause. Rows without --load-test
// are read as service options, which is why --players is unknown there. The limits can depend on
// another option: 40 players allow at most 20 games, so 21 is refused, and a share of 3/2 lies
// outside 1 to 2.
TEST(CommandLineTest, RefusesWhatItCannotServe) {
    const std::vector<std::pair<Args, std::string>> refusals = {
        {{}, "--credentials FILE is required"},
        {{"--credentials"}, "missing value after --credentials"},
        {{"--credentials", "f", "--bucket", "b", "--bucket", "c"}, "--bucket given twice"},
        {{"--credentials", "f", "--servers", "a,,b"}, "--servers takes URLs"},
        {{"--credentials", "f", "--freshness", "0"}, "--freshness takes a number from 1"},
        {{"--credentials", "f", "--share", "2"}, "--share takes I/N"},
        {{"--credentials", "f", "--share", "3/2"}, "--share takes a number from 1 to 2"},
        {{"--credentials", "f", "--freshness", "5s"}, "--freshness takes a number"},
        {{"--credentials", "f", "--players", "4"}, "unknown option --players"},
        {{"--load-test", "--players", "41"}, "--players takes an even number"},
        {{"--load-test", "--players", "40", "--games", "21"}, "--games takes at most half"},
        {{"--load-test", "--cluster", "2"}, "--cluster takes 3"},
        {{"--load-test", "--moves", "49"}, "--moves takes a number from 1 to 48"},
        {{"--load-test", "--own-connections", "-1"}, "--own-connections takes a number from 0"},
    };
    for (const auto& [args, message] : refusals) {
        // An accepted row is reported without ending the loop, so the remaining rows still run. An
        // exception of another type is not caught here and fails the test.
        try {
            ParseCommandLine(args);
            ADD_FAILURE() << "accepted: " << ::testing::PrintToString(args);
        } catch (const BadOptions& error) {
            // Looks for the text anywhere in the message, so wording around it may change freely.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(CredentialsFileTest, ReadsEitherShapeAndRefusesASignInWithoutPassword) {
    const ::testing::nats::TemporaryFolder folder("matchmaker-credentials");
    // The same sign-in is used twice below, once inside onlineDatabase and once as the whole file,
    // and both must read alike.
    const std::string sign = R"({"servers": ["nats://127.0.0.1:4250"], "user": "matchmaker",
                                 "password": "pw", "bucket": "vorlin"})";
    // The flag tells whether the file must give credentials. The refused ones are sign-ins without
    // a password, in either shape, and text that is not JSON.
    const std::vector<std::pair<std::string, bool>> files = {
        {R"({"onlineDatabase": )" + sign + "}", true},
        {sign, true},
        {R"({"onlineDatabase": {"user": "matchmaker"}})", false},
        {R"({"user": "matchmaker", "servers": []})", false},
        {"not json", false},
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto file = folder.Path() / ("c" + std::to_string(i) + ".json");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the file is read.
        std::ofstream(file) << files[i].first;
        const auto credentials = ReadCredentialsFile(file);
        ASSERT_EQ(credentials.has_value(), files[i].second) << files[i].first;
        // A refused file has nothing to dereference, so the field checks are for accepted files.
        if (!credentials) continue;
        EXPECT_EQ(credentials->servers, Args{"nats://127.0.0.1:4250"});
        EXPECT_EQ(credentials->user, "matchmaker");
        EXPECT_EQ(credentials->password, "pw");
        EXPECT_EQ(credentials->bucket, "vorlin");
    }
    // A file that does not exist gives an empty result like a refused one, not an exception.
    EXPECT_FALSE(ReadCredentialsFile(folder.Path() / "missing.json"));
}

TEST(GameIdTest, IsGAndTwentyLettersOrDigitsAndDoesNotRepeat) {
    const GameIdMaker ids = RandomGameIds();
    // regex_match has to cover the whole id, so a valid id is exactly 21 characters long.
    const std::regex shape("g[A-Za-z0-9]{20}");
    // A set drops repeats, so a single repeated id would leave fewer than 10000 entries.
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) {
        const std::string id = ids();
        ASSERT_TRUE(std::regex_match(id, shape)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 10000u);
    // Compares the first ids of two separate makers, since the loop above shows only that one
    // maker does not repeat itself.
    EXPECT_NE(RandomGameIds()(), RandomGameIds()()) << "two makers share their seed";
}

}  // namespace
}  // namespace vorlin::matchmaker

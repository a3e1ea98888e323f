// Passwords: made at random, kept in the folder's credentials files (owner only), never in the
// servers' configurations, which hold bcrypt hashes a sign-in is checked against.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "engine/natsserver/local_nats_server.h"
#include "engine/natsserver/password.h"
#include "engine/natsserver/private_files.h"
#include "raw_client.h"
#include "support/nats_fixture.h"

namespace {

using engine::LocalNatsServer;
using engine::NatsRole;
using natsserver_test::RawClient;
using testing::nats::TemporaryFolder;
using testing::nats::TimeBound;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Masking leaves only the permission bits, so an equality test against owner read and write also
// fails when a group, other or execute bit is set.
fs::perms Mode(const fs::path& file) {
    return fs::status(file).permissions() & fs::perms::mask;
}

std::string Read(const fs::path& file) {
    return engine::ReadText(file).text;
}

// The set rejects a value it has already seen, so a repeat shows up as a failed insert. At least
// 24 characters drawn from 62 give about 142 bits, so a repeat within 200 rounds points to a
// broken generator and not to chance.
TEST(PasswordTest, IsLongAndOfLettersAndDigitsAndNeverTheSame) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string password = engine::GeneratePassword();
        ASSERT_GE(password.size(), 24u);
        EXPECT_EQ(password.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                  std::string::npos)
            << password;
        EXPECT_TRUE(seen.insert(password).second) << password;
    }
}

// A bcrypt hash carries its own salt. Two hashes of one password therefore differ as text, yet
// each can be checked with nothing but the password and the hash itself.
TEST(PasswordTest, BcryptHashMatchesOnlyItsPasswordAndIsSaltedAnew) {
    const std::string password = engine::GeneratePassword();
    const std::string hash = engine::BcryptHash(password);
    EXPECT_TRUE(hash.starts_with("$2b$")) << hash;
    EXPECT_EQ(hash.find(password), std::string::npos);
    EXPECT_TRUE(engine::BcryptMatches(password, hash));
    // Bcrypt reads at most 72 bytes of its input, so the added character makes a difference only
    // while generated passwords stay shorter than that.
    EXPECT_FALSE(engine::BcryptMatches(password + "x", hash));
    EXPECT_FALSE(engine::BcryptMatches("", hash));
    EXPECT_NE(engine::BcryptHash(password), hash);
}

// GoogleTest builds a new fixture for each test, so each starts in a new folder. A server declared
// in a test body is destroyed before the fixture, and so before folder_.
class UsersTest : public ::testing::Test {
  protected:
    engine::LocalNatsServerOptions Options(int nodes = 1) const {
        engine::LocalNatsServerOptions options;
        options.folder = folder_.Path();
        options.nodes = nodes;
        return options;
    }

    // Declared before folder_, so it is constructed first and destroyed last, and outlives the
    // folder object.
    TimeBound bound_{120s};
    TemporaryFolder folder_{"nats-users"};
};

// Only the credentials files hold a password, and only the owner reads them; every other file
// (configurations, logs, the ports) holds none.
TEST_F(UsersTest, PasswordsAreOnlyInCredentialsFilesReadableByTheOwner) {
    LocalNatsServer server(Options(3));
    std::set<fs::path> credentialsFiles;
    for (const engine::NatsUser& user : server.Users()) {
        const fs::path file = server.CredentialsFile(user.name);
        credentialsFiles.insert(file);
        EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write) << file;
        // Finding the password here proves that it is stored in the same spelling that the search
        // of the other files looks for.
        EXPECT_NE(Read(file).find(user.password), std::string::npos) << file;
    }
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
        // The lookup compares paths, so CredentialsFile must give them as the iterator does,
        // starting from folder_.Path(). Otherwise a credentials file would be searched as well and
        // fail the test.
        if (!entry.is_regular_file() || credentialsFiles.contains(entry.path())) continue;
        ++files;
        const std::string text = Read(entry.path());
        for (const engine::NatsUser& user : server.Users()) {
            EXPECT_EQ(text.find(user.password), std::string::npos)
                << user.name << "'s password in " << entry.path();
        }
    }
    // Keeps the search from passing because it found nothing to read. Three configurations and
    // three logs make six, so at least one more file must be there too.
    EXPECT_GT(files, 6) << "configurations and logs of three nodes";
}

// Each configuration holds every user with a hash of that user's password, the sign-in service
// alone in its account, and of the key that signs the players' users only its public half.
TEST_F(UsersTest, ConfigurationsHoldBcryptHashesOfThePasswords) {
    LocalNatsServer server(Options(3));
    // If this came back empty, the search for it below would fail and not pass, because find gives
    // 0 for an empty string and not npos.
    const std::string issuerSeed = Read(server.Folder() / "signin-issuer.seed");
    for (int node = 0; node < server.NodeCount(); ++node) {
        const std::string text = Read(server.ConfigFile(node));
        const auto config = nlohmann::json::parse(text);
        EXPECT_EQ(Mode(server.ConfigFile(node)), fs::perms::owner_read | fs::perms::owner_write);
        std::map<std::string, std::string> hashes;
        for (const auto& [account, members] : config.at("accounts").items()) {
            for (const auto& user : members.at("users")) {
                hashes[user.at("user")] = user.at("password");
                // Comparing the two conditions checks both directions: the sign-in user outside
                // AUTH fails, and so does another user inside it.
                EXPECT_EQ(account == "AUTH", user.at("user") == "signin") << account;
            }
        }
        // Must come before the lookups below, since hashes[user.name] adds an empty hash for a
        // missing name and would make the count look right.
        ASSERT_EQ(hashes.size(), server.Users().size());
        for (const engine::NatsUser& user : server.Users()) {
            EXPECT_TRUE(engine::BcryptMatches(user.password, hashes[user.name]))
                << user.name << " on " << server.NodeName(node);
            EXPECT_EQ(text.find(user.password), std::string::npos) << user.name;
        }
        EXPECT_EQ(text.find(issuerSeed), std::string::npos) << "the signing key's seed";
        // Compares only the number of names, not the names themselves.
        EXPECT_EQ(config.at("authorization").at("auth_callout").at("auth_users").size(),
                  server.Users().size());
    }
    EXPECT_EQ(Mode(server.Folder() / "signin-issuer.seed"),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(UsersTest, SecondStartInTheSameFolderKeepsThePasswords) {
    std::vector<engine::NatsUser> first;
    {
        // The inner scope stops the first server before the second one starts in the same folder;
        // the users are copied out before that.
        LocalNatsServer server(Options());
        first = server.Users();
    }
    LocalNatsServer server(Options());
    ASSERT_EQ(server.Users().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Pairs the users by position, so a restart must also keep their order.
        EXPECT_EQ(server.Users()[i].password, first[i].password) << first[i].name;
    }
    // Signing in shows that the running server accepts the kept password, beyond merely listing
    // it.
    RawClient player(server.CredentialsFor(NatsRole::player));
    EXPECT_EQ(player.Bound(), NATS_OK);
}

// Each folder, and so each test's server, has passwords of its own; a password given is used.
TEST_F(UsersTest, NewFolderNewPasswordsGivenPasswordKept) {
    TemporaryFolder other("nats-users");
    engine::LocalNatsServerOptions options = Options();
    options.folder = other.Path();
    // Only this user gets a fixed password. User 0 is left as the options have it, which is why
    // the comparison of the two servers uses user 0.
    options.users[2].password = "given-password-of-the-test-0123456789";
    LocalNatsServer second(options);
    LocalNatsServer first(Options());
    EXPECT_NE(first.Users()[0].password, second.Users()[0].password);
    EXPECT_EQ(second.Users()[2].password, "given-password-of-the-test-0123456789");
    RawClient player(second.CredentialsFor(NatsRole::player));
    EXPECT_EQ(player.Bound(), NATS_OK);
}

TEST_F(UsersTest, CredentialsFilesSayHowToSignIn) {
    LocalNatsServer server(Options(3));
    // The file is JSON, and parse throws if it is not, which fails the test.
    const auto document = nlohmann::json::parse(Read(server.CredentialsFile("matchmaker")));
    const auto& online = document.at("onlineDatabase");
    EXPECT_EQ(online.at("servers"), server.ClientUrls());
    EXPECT_EQ(online.at("user"), "matchmaker");
    EXPECT_EQ(online.at("password"), server.CredentialsFor(NatsRole::matchmaker).password);
    EXPECT_EQ(online.at("bucket"), "vorlin");
}

}  // namespace

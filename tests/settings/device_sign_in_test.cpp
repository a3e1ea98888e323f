// The installation's own sign-in: made once, kept owner-only beside the preferences, and made
// anew for another player id.
#include "settings/device_sign_in.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/prefs_test_support.h"

namespace vorlin {
namespace {

namespace fs = std::filesystem;

class DeviceSignInTest : public ::testing::Test {
  protected:
    engine::testing::TempFolder folder_;
    fs::path File() const { return DeviceSignInPath(folder_.Path() / "prefs.json"); }
};

TEST_F(DeviceSignInTest, IsMadeOnceAndKeptForItsOwnerOnly) {
    const DeviceSignIn first = LoadOrMakeDeviceSignIn(File(), "pA");
    EXPECT_EQ(first.player, "pA");
    EXPECT_EQ(first.secret.size(), 64u) << "32 random bytes in hexadecimal";
    EXPECT_EQ(File().filename(), "prefs.signin.json");
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(LoadOrMakeDeviceSignIn(File(), "pA").secret, first.secret);
}

// A sign-in of another id (the preferences were reset), or a damaged file, gives a new secret.
TEST_F(DeviceSignInTest, AnotherPlayersOrADamagedFileGivesANewOne) {
    const DeviceSignIn first = LoadOrMakeDeviceSignIn(File(), "pA");
    const DeviceSignIn other = LoadOrMakeDeviceSignIn(File(), "pB");
    EXPECT_EQ(other.player, "pB");
    EXPECT_NE(other.secret, first.secret);
    std::ofstream(File()) << "{not json";
    const DeviceSignIn fresh = LoadOrMakeDeviceSignIn(File(), "pB");
    EXPECT_NE(fresh.secret, other.secret);
    EXPECT_EQ(LoadOrMakeDeviceSignIn(File(), "pB").secret, fresh.secret);
}

// Where nothing can be kept the game still signs in, for this run.
TEST_F(DeviceSignInTest, OneThatCannotBeKeptStillServesThisRun) {
    EXPECT_EQ(LoadOrMakeDeviceSignIn({}, "pA").secret.size(), 64u);
    std::ofstream(folder_.Path() / "file") << "";
    const fs::path underAFile = folder_.Path() / "file" / "prefs.signin.json";
    EXPECT_EQ(LoadOrMakeDeviceSignIn(underAFile, "pA").secret.size(), 64u);
    EXPECT_TRUE(DeviceSignInPath({}).empty());
}

}  // namespace
}  // namespace vorlin

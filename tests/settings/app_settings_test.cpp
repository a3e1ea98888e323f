/*
 * Checks how AppSettings::FromFile treats missing, partial, damaged and non-regular files, and
 * which path AppSettings::SettingsPath picks from the environment. The file tests put something at
 * settings.json in a temporary folder, load it and compare the result with a default-constructed
 * AppSettings. An ErrorLog is opened before the load it watches, so that quiet fallbacks can be
 * told from logged ones. A missing file is quiet, whereas a file that is there but unusable costs
 * one log line.
 */
#include "settings/app_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "engine/platform/stored_file.h"
#include "settings/settings_test_support.h"

namespace vorlin {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

class AppSettingsFileTest : public ::testing::Test {
  protected:
    // Only builds the path and creates nothing, so a test that writes no file is testing the
    // missing-file case.
    std::filesystem::path File() const { return folder.Path() / "settings.json"; }
    testing::TempFolder folder;
};

TEST_F(AppSettingsFileTest, MissingFileGivesTheDefaultsQuietly) {
    testing::ErrorLog log;
    const AppSettings settings = AppSettings::FromFile(File());
    // Comparing with a fresh object instead of literal texts keeps the test valid when the
    // built-in values change.
    const AppSettings defaults;
    EXPECT_EQ(settings.firstSupportEmail, defaults.firstSupportEmail);
    EXPECT_EQ(settings.secondSupportEmail, defaults.secondSupportEmail);
    EXPECT_EQ(settings.interstitialAdUnitId, defaults.interstitialAdUnitId);
    EXPECT_EQ(settings.rewardedAdUnitId, defaults.rewardedAdUnitId);
    EXPECT_THAT(log.lines, IsEmpty());
    // An empty path counts as a missing file. SettingsPath gives such a path when no environment
    // variable names a place, so the two must fit together.
    EXPECT_EQ(AppSettings::FromFile({}).rewardedAdUnitId, defaults.rewardedAdUnitId);
}

TEST_F(AppSettingsFileTest, FileOverridesTheKeysItNamesAndIgnoresOthers) {
    // The last two keys are unknown ones, one holding a text and one a number. Neither may spoil
    // the known keys beside them.
    testing::WriteFile(File(), R"({"firstSupportEmail": "a@example.org",
        "interstitialAdUnitId": "unit-i", "rewardedAdUnitId": "unit-r",
        "databaseUrl": "ignored here", "extra": 5})");
    testing::ErrorLog log;
    const AppSettings settings = AppSettings::FromFile(File());
    EXPECT_EQ(settings.firstSupportEmail, "a@example.org");
    EXPECT_EQ(settings.secondSupportEmail, AppSettings{}.secondSupportEmail);
    EXPECT_EQ(settings.interstitialAdUnitId, "unit-i");
    EXPECT_EQ(settings.rewardedAdUnitId, "unit-r");
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(AppSettingsFileTest, TheOnlineDatabaseIsReadWhenTheFileNamesOne) {
    // Nothing has been written yet, so the optional must be empty: there is no built-in online
    // database.
    EXPECT_FALSE(AppSettings::FromFile(File()).onlineDatabase.has_value());
    testing::WriteFile(File(), R"({"onlineDatabase": {"servers": ["nats://127.0.0.1:4250",
        "nats://127.0.0.1:4251"], "user": "player", "password": "s3cret"}})");
    const AppSettings settings = AppSettings::FromFile(File());
    ASSERT_TRUE(settings.onlineDatabase.has_value());
    EXPECT_EQ(settings.onlineDatabase->servers,
              (std::vector<std::string>{"nats://127.0.0.1:4250", "nats://127.0.0.1:4251"}));
    EXPECT_EQ(settings.onlineDatabase->user, "player");
    EXPECT_EQ(settings.onlineDatabase->password, "s3cret");
    // The file names neither the bucket nor the CA file, so these two are the defaults within an
    // otherwise filled section.
    EXPECT_EQ(settings.onlineDatabase->bucket, "vorlin");
    EXPECT_EQ(settings.onlineDatabase->caFile, "");
}

// A bad file counts as a whole: no half of it applies, one line is logged, no value is shown.
TEST_F(AppSettingsFileTest, BadFileLogsOnceAndTheDefaultsApply) {
    // An empty file is a bad one, unlike a missing one. The fourth entry starts with a valid
    // interstitial id and fails on the number after it, which shows that the valid id is dropped
    // too. The text "secret-unit" is planted as a value so that a log line quoting file contents
    // is caught below.
    const char* files[] = {
        "",
        "{not json",
        R"(["secret-unit"])",
        R"({"interstitialAdUnitId": "secret-unit", "rewardedAdUnitId": 5})",
        R"({"firstSupportEmail": null})",
        R"({"onlineDatabase": {"servers": [], "password": "secret-unit"}})",
        R"({"onlineDatabase": {"servers": ["nats://x"], "password": 7}})",
        R"({"onlineDatabase": "nats://secret-unit"})",
    };
    for (const char* bytes : files) {
        SCOPED_TRACE(bytes);
        testing::WriteFile(File(), bytes);
        // A new log for each file, so that the count of one covers this load alone.
        testing::ErrorLog log;
        const AppSettings settings = AppSettings::FromFile(File());
        EXPECT_EQ(settings.interstitialAdUnitId, AppSettings{}.interstitialAdUnitId);
        EXPECT_EQ(settings.firstSupportEmail, AppSettings{}.firstSupportEmail);
        ASSERT_THAT(log.lines, SizeIs(1));
        EXPECT_THAT(log.lines[0], HasSubstr("settings.json"));
        EXPECT_THAT(log.lines[0], Not(HasSubstr("secret-unit")));
    }
}

// What the probe put in place of the file: the app used to hang at its start (a FIFO), run out
// of memory (a device) or end as a game started (a folder). Each gives the built-in settings,
// one log line and no exception, and stays as it is: the file is only ever read.
TEST_F(AppSettingsFileTest, AFileThatIsNoRegularFileGivesTheDefaults) {
    const struct {
        const char* name;
        // Returns void because the ASSERT_EQ in the FIFO case can only be used in a function
        // without a return value.
        std::function<void(const std::filesystem::path&)> make;
        const char* logged;
    } cases[] = {
        {"folder", [](const auto& file) { std::filesystem::create_directory(file); }, "a folder"},
        {"FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "a FIFO"},
        {"endless device",
         [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); }, "a device"},
        {"oversized file",
         [](const auto& file) {
             testing::WriteFile(file, R"({"rewardedAdUnitId": "from-file"})");
             // Growing the file keeps the valid JSON at its front, and one byte over the limit is
             // the smallest size that must be refused. The id "from-file" must therefore not show
             // up in the result.
             std::filesystem::resize_file(file, engine::kStoredFileLimit + 1);
         },
         "larger than"},
        {"nested deeper than any settings",
         [](const auto& file) {
             // The brackets balance, 20000 opened and 20000 closed, so the text is well-formed
             // JSON and only its depth can be the reason for refusing it.
             testing::WriteFile(file, std::string(20000, '[') + std::string(20000, ']'));
         },
         "nested deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, since making a FIFO or a link fails where something
        // exists. For a link, remove_all deletes the link and not the device it points to.
        std::filesystem::remove_all(File());
        c.make(File());
        // symlink_status does not follow links, so the device case records a link here. The
        // comparison after the load then notices if the link was replaced by a regular file.
        const auto kind = std::filesystem::symlink_status(File()).type();
        testing::ErrorLog log;
        AppSettings settings;
        EXPECT_NO_THROW(settings = AppSettings::FromFile(File()));
        EXPECT_EQ(settings.rewardedAdUnitId, AppSettings{}.rewardedAdUnitId);
        ASSERT_THAT(log.lines, SizeIs(1));
        EXPECT_THAT(log.lines[0], HasSubstr(c.logged));
        EXPECT_EQ(std::filesystem::symlink_status(File()).type(), kind);
    }
}

TEST(AppSettingsPathTest, FollowsTheEnvironment) {
    using Env = std::optional<std::string>;
    // An empty optional means the variable is unset, while "" means it is set but empty; both fall
    // through to the next choice for the settings file. The order is the explicit file, then the
    // config home if it is absolute, then .config under the home folder, then an empty path.
    const struct {
        const char* name;
        Env settingsFile;
        Env configHome;
        Env home;
        std::string expected;
    } cases[] = {
        {"explicit file", "/x/s.json", "/cfg", "/home/u", "/x/s.json"},
        {"empty explicit file", "", "/cfg", "/home/u", "/cfg/vorlin/settings.json"},
        {"config home", std::nullopt, "/cfg", "/home/u", "/cfg/vorlin/settings.json"},
        {"relative config home", std::nullopt, "cfg", "/home/u",
         "/home/u/.config/vorlin/settings.json"},
        {"home", std::nullopt, std::nullopt, "/home/u", "/home/u/.config/vorlin/settings.json"},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three variables are given in each case, so the result does not depend on the
        // environment the tests are started from.
        testing::EnvVar settingsFile("VORLIN_SETTINGS_FILE", c.settingsFile);
        testing::EnvVar configHome("XDG_CONFIG_HOME", c.configHome);
        testing::EnvVar home("HOME", c.home);
        EXPECT_EQ(AppSettings::SettingsPath(), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace vorlin

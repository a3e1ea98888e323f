// The "onlineDatabase" member written into a JSON settings file beside what it already holds.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/natsserver/nats_credentials.h"
#include "engine/natsserver/private_files.h"
#include "support/nats_fixture.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Two servers, so that the tests also see the list's order and length survive the file.
const engine::NatsCredentials kCredentials{
    {"nats://127.0.0.1:20001", "nats://127.0.0.1:20002"}, "player", "pw-of-the-test", "vorlin", ""};

// Each test gets its own temporary folder. The "config" folder inside it does not exist until
// Write or WriteOnlineDatabase makes it.
class CredentialsFileTest : public ::testing::Test {
  protected:
    fs::path File() const { return folder_.Path() / "config" / "settings.json"; }
    // Leaves the file readable by group and others (0644), so that owner-only permissions found
    // later must come from WriteOnlineDatabase.
    void Write(const std::string& text) const {
        fs::create_directories(File().parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on file before
        // anything reads it.
        std::ofstream(File()) << text;
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read);
    }
    std::string Text() const { return engine::ReadText(File()).text; }

    testing::nats::TemporaryFolder folder_{"nats-credentials"};
};

TEST_F(CredentialsFileTest, KeepsOtherMembersReplacesTheOldEntryAndIsOwnerOnly) {
    Write(R"({"firstSupportEmail": "a@b.c", "onlineDatabase": {"user": "old", "caFile": "x"},
              "nested": {"n": [1, 2]}})");
    // WriteOnlineDatabase returns the error's text; an empty one means success.
    ASSERT_EQ(engine::WriteOnlineDatabase(File(), kCredentials), "");
    const json document = json::parse(Text());
    EXPECT_EQ(document.at("firstSupportEmail"), "a@b.c");
    EXPECT_EQ(document.at("nested"), json::parse(R"({"n": [1, 2]})"));
    // The whole object is compared, so a leftover "caFile" from the old entry would fail: the
    // entry is replaced, not merged.
    EXPECT_EQ(document.at("onlineDatabase"),
              json::parse(R"({"servers": ["nats://127.0.0.1:20001", "nats://127.0.0.1:20002"],
                              "user": "player", "password": "pw-of-the-test",
                              "bucket": "vorlin"})"));
    // From 0644 as written above to 0600; the mask leaves just the permission bits to compare.
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(engine::ReadOnlineDatabase(File())->password, "pw-of-the-test");
}

// Write is not called here, so WriteOnlineDatabase has to make both the folder, open to its owner
// alone (0700), and the file.
TEST_F(CredentialsFileTest, MissingFileAndFolderAreMade) {
    ASSERT_EQ(engine::WriteOnlineDatabase(File(), kCredentials), "");
    const auto read = engine::ReadOnlineDatabase(File());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->servers, kCredentials.servers);
    EXPECT_EQ(read->user, "player");
    EXPECT_EQ(fs::status(File().parent_path()).permissions() & fs::perms::mask,
              fs::perms::owner_all);
    // Listing the whole folder shows any extra file, whatever its name.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(File().parent_path())) {
        files.push_back(entry.path());
    }
    EXPECT_EQ(files, std::vector<fs::path>{File()}) << "no temporary file is left";
}

// An empty file holds nothing to keep (as an editor may leave it).
TEST_F(CredentialsFileTest, EmptyFileIsWritten) {
    // White space alone counts as empty, although it is not valid JSON either.
    Write(" \n");
    ASSERT_EQ(engine::WriteOnlineDatabase(File(), kCredentials), "");
    EXPECT_EQ(engine::ReadOnlineDatabase(File())->user, "player");
}

struct UnusableFile {
    const char* name;
    const char* text;
};

// These names hold spaces, so they serve only the failure output; without a name generator
// GoogleTest numbers the cases.
void PrintTo(const UnusableFile& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class UnusableFileTest : public CredentialsFileTest,
                         public ::testing::WithParamInterface<UnusableFile> {};

// What is not a JSON object is the owner's to mend: it is reported and left as it is.
TEST_P(UnusableFileTest, IsLeftAsItIs) {
    Write(GetParam().text);
    const std::string error = engine::WriteOnlineDatabase(File(), kCredentials);
    // The message must name the file, so that its owner knows which one to mend.
    EXPECT_NE(error.find(File().string()), std::string::npos) << error;
    EXPECT_EQ(Text(), GetParam().text);
    EXPECT_EQ(engine::ReadOnlineDatabase(File()), std::nullopt);
}

// The first text breaks off and does not parse; the other two are valid JSON but not objects, so
// parsing alone would not reject them.
INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest,
                         ::testing::Values(UnusableFile{"not JSON", "{\"a\": "},
                                           UnusableFile{"an array", "[1, 2]"},
                                           UnusableFile{"a text", "\"vorlin\""}));

}  // namespace

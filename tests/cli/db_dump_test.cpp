// vorlin-cli db dump as a tester runs it: a file in, the tree on standard output.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/cli_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using cli_test::ToolRun;
// Checks the dump subcommand from outside: a test puts bytes into its own folder or a pipe, runs
// the tool through the shell and compares exit code, output and errors. Trees are mostly compared
// after parsing, with exact text used where the layout matters. The tests also hold the command to
// reading only, by looking at the file's bytes and the folder's names after a run. That works
// because ToolFolder::Run removes its own capture files before it returns.
std::string Read(const fs::path& file) {
    return cli_test::ReadFile(file);
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class DbDumpTest : public ::testing::Test {
  protected:
    // The subcommand is left to the caller, so a test can also pass one that does not exist. As
    // env stands before the tool in the shell line, it can hold a pipe too.
    ToolRun Dump(const std::string& args, const std::string& env = "") const {
        return tool.Run("db " + args, env);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The directory is listed in no set order, so compare the result with at most one name or
        // sort it first.
        for (const auto& item : fs::directory_iterator(folder)) {
            names.push_back(item.path().filename().string());
        }
        return names;
    }

    cli_test::ToolFolder tool{"db-dump"};
    const fs::path& folder = tool.Path();
};

const char* const kSample = R"({"Android":{"1_4_2":{
    "GAMES":{"STARTED":{"REGULAR":3,"NOINTERNET":1}},
    "ENDSCORE":{"REGULAR":{"2024-05-01 10:00:00":"WIN: R4. 104:71. 12/20"}},
    "ADERR":{"MESSAGE":{"2024-05-01 10:02:00":"WIFI NET: \u0110or\u0111e, PC. INT LOAD: \u2660"}}}}})";

TEST_F(DbDumpTest, PrintsTheTreeOfTheFileAsIndentedUtf8Json) {
    const fs::path file = folder / "statistics.json";
    // Parsing and dumping again writes the sample on one line, so the indentation found in the
    // output must come from the tool.
    Write(file, json::parse(kSample).dump());
    const ToolRun run = Dump("dump " + file.string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(json::parse(run.out), json::parse(kSample));
    EXPECT_NE(run.out.find("\n  \"Android\": {\n    \"1_4_2\": {"), std::string::npos) << run.out;
    // The literal is split because a hex escape takes every hex digit after it: joined, \x91 and
    // the letter e would be read as one number.
    EXPECT_NE(run.out.find("\xC4\x90or\xC4\x91"
                           "e, PC. INT LOAD: \xE2\x99\xA0"),
              std::string::npos)
        << "texts are printed as UTF-8, not escaped";
}

// A PATH named here is the tester's choice: a pipe or standard input is read as a file is.
TEST_F(DbDumpTest, ReadsATreeFromAPipeOrStandardInput) {
    const fs::path file = folder / "statistics.json";
    Write(file, json::parse(kSample).dump());
    for (const auto& [args, before] :
         {std::pair<std::string, std::string>{"dump -", "cat " + file.string() + " |"},
          {"dump /dev/stdin", "cat " + file.string() + " |"}}) {
        const ToolRun run = Dump(args, before);
        EXPECT_EQ(run.exitCode, 0) << args << run.err;
        EXPECT_EQ(json::parse(run.out), json::parse(kSample)) << args;
    }
    // The text is valid JSON, but its root is an array; a tree must be an object.
    const ToolRun damaged = Dump("dump -", "echo '[1]' |");
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find("standard input is unusable"), std::string::npos) << damaged.err;
}

TEST_F(DbDumpTest, WithoutAPathReadsTheDefaultLocation) {
    Write(folder / "mine.json", R"({"a":1})");
    const ToolRun run = Dump("dump", "VORLIN_DB_FILE=" + (folder / "mine.json").string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(json::parse(run.out), json::parse(R"({"a":1})"));

    // The empty assignment overrides any value inherited from the environment. The folder has no
    // vorlin/statistics.json yet, so the tree is empty even though mine.json lies beside it.
    const ToolRun fromDataHome =
        Dump("dump", "VORLIN_DB_FILE= XDG_DATA_HOME=" + folder.string() + " HOME=/nonexistent");
    EXPECT_EQ(fromDataHome.out, "{}\n");
    fs::create_directories(folder / "vorlin");
    Write(folder / "vorlin" / "statistics.json", R"({"b":2})");
    EXPECT_EQ(json::parse(Dump("dump", "VORLIN_DB_FILE= XDG_DATA_HOME=" + folder.string()).out),
              json::parse(R"({"b":2})"));
}

TEST_F(DbDumpTest, AMissingFileIsAnEmptyTree) {
    const ToolRun run = Dump("dump " + (folder / "none.json").string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "{}\n");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(Names().empty()) << "dump created something";
}

std::string NestedUnderAndroid(int levels) {
    // For 2 levels the result is {"Android":{"a":{"a":{}}}}, balanced and valid at any depth. The
    // count must not be negative, as it is cast to an unsigned size.
    std::string text = "{\"Android\":{";
    for (int i = 0; i < levels; ++i) text += "\"a\":{";
    return text + std::string(static_cast<std::size_t>(levels), '}') + "}}\n";
}

TEST_F(DbDumpTest, ACorruptFileIsReportedAndLeftAsItIs) {
    const fs::path file = folder / "statistics.json";
    // The cases are a text cut off midway, a key containing dots, too deep a nesting, and roots
    // that are an array and a number. All but the first are well-formed JSON, so being parseable
    // is not enough.
    for (const std::string& damaged :
         {std::string("{\"Android\": {\"1_4_2\""), std::string("{\"1.4.2\": 1}"),
          // 15,000 levels used to overflow the stack of the tree's reader.
          NestedUnderAndroid(15000), std::string("[{\"a\": 1}]"), std::string("7")}) {
        // The nested case is some 90,000 characters long, so the trace shows only its start.
        SCOPED_TRACE(damaged.substr(0, 40));
        Write(file, damaged);
        const ToolRun run = Dump("dump " + file.string());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        // The first newline must also be the last character. Empty output would pass as well,
        // since both sides wrap to the same largest value, but the check above has already asked
        // for the file's name.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(Read(file), damaged);
        // The app moves a damaged file aside when it starts; dump must leave it under its own name
        // and add nothing.
        EXPECT_EQ(Names(), std::vector<std::string>{"statistics.json"});
    }
}

TEST_F(DbDumpTest, AnUnknownSubcommandShowsTheUsage) {
    const ToolRun run = Dump("load x");
    // A wrong command line exits with 2, which sets it apart from the 1 given for a damaged tree.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("db dump [PATH]"), std::string::npos) << run.err;
}

}  // namespace

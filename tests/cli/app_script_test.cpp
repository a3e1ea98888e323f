// vorlin-cli app --script as a tester runs it: a script of touches and waits in, the screen and
// the statistics tree out.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/cli_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the command-line tool through a shell on scripts of touches and waits, then checks its exit
// code, error text, report and printed statistics tree. The fixture finds or writes a script in
// the test's own folder and Cli runs it. Field and Statistics then pick values out of the captured
// output, with VersionNode, CollectLeaves and AdErrorMessages digging into the parsed tree. Tests
// that read the tree check the exit code first, because a stopped run may have no tree to parse.
// Exit code 1 marks a script that failed or could not be understood, 2 a command line or input
// refused beforehand.
struct ToolRun : cli_test::ToolRun {
    // The line "NAME: ..." of the report, without its name.
    std::string Field(const std::string& name) const {
        // The group (^|\n) ties the name to the start of a line, so the value is group 2: "popups:
        // none" gives "none". The name is pasted into the pattern unescaped, so it must hold no
        // regex characters.
        std::smatch match;
        // A missing line answers "?", which keeps it apart from a line that is present with an
        // empty value.
        if (!std::regex_search(out, match, std::regex("(^|\n)" + name + ": ([^\n]*)"))) return "?";
        return match[2];
    }
    // The tree printed after "statistics:".
    json Statistics() const {
        // Without the heading the answer is a JSON null, which VersionNode turns into an empty
        // name instead of failing.
        const std::size_t at = out.find("statistics:\n");
        if (at == std::string::npos) return nullptr;
        // 12 is the length of "statistics:\n". Parsing runs to the end of the output and throws on
        // trailing text, so the tree has to be the last thing printed.
        return json::parse(out.substr(at + 12));
    }
};

// GoogleTest builds a new instance for each test, so each gets a fresh folder that goes away with
// the fixture. Files meant to outlive one run of the tool, but not the test, belong there.
class AppScriptTest : public ::testing::Test {
  protected:
    static std::string Script(const std::string& name) {
        return std::string(VORLIN_CLI_TESTS_DIR) + "/scripts/" + name;
    }

    // A script written for the test; answers its path.
    std::string WriteScript(const std::string& text) const {
        // The name is fixed, so a second call in the same test replaces the first script. Run the
        // tool on one before writing the next.
        const fs::path file = folder / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file.string();
    }

    // Both arguments become raw shell text, with env placed before the tool's path. Besides
    // "NAME=value" it can therefore hold a feeding command such as "cat file |".
    ToolRun Cli(const std::string& args, const std::string& env = "") const {
        // The braces initialise the base part of the derived ToolRun, which adds helpers but no
        // fields of its own.
        return {tool.Run(args, env)};
    }

    cli_test::ToolFolder tool{"app-script"};
    // This refers to the path inside tool, so tool must stay declared above it: members are built
    // in order of declaration.
    const fs::path& folder = tool.Path();
};

// The only version node under "Android": the app's version with "_" for ".".
std::string VersionNode(const json& tree) {
    // Anything but exactly one version yields "", so a tree with two versions fails the tests that
    // look below it.
    if (!tree.is_object() || !tree.contains("Android") || tree["Android"].size() != 1) return "";
    return tree["Android"].begin().key();
}

TEST_F(AppScriptTest, ARegularSingleGameFromTheHomeScreenToTheEndPopupIsCountedInTheTree) {
    const fs::path database = folder / "statistics.json";
    const ToolRun run = Cli("app --script " + Script("regular_single_game.txt") + " --db " +
                            database.string() + " --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.Field("screen"), "GameScene");
    EXPECT_EQ(run.Field("popups"), "EndPanel");
    // An empty string here means the status line was printed with nothing after it; a report
    // without the line would give "?" and fail.
    EXPECT_EQ(run.Field("status"), "") << "the summary is gone once the popup shows";
    EXPECT_EQ(run.out.find("in memory only"), std::string::npos) << "the file holds every value";
    EXPECT_TRUE(std::regex_search(run.out, std::regex("EndPanel/Panel/MyData/Total: UKUPNO \\d+")))
        << run.out;

    const json tree = run.Statistics();
    const std::string version = VersionNode(tree);
    // At least two groups of digits are required, so "1_4_2" passes while "1" or "1.4.2" does not.
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+(_\d+)+)"))) << tree.dump();
    // One single game decides nothing: only the started game is counted.
    EXPECT_EQ(tree["Android"][version], json::parse(R"({"GAMES":{"STARTED":{"REGULAR":1}}})"))
        << tree.dump(2);

    // The file holds what was printed.
    const ToolRun dump = Cli("db dump " + database.string());
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    // Both sides are parsed before comparing, so only the values count, not spacing or key order.
    EXPECT_EQ(json::parse(dump.out), tree);
}

// The probe's files: a statistics file nested 15,000 levels (a crash at every start) and a
// folder in place of the settings file (the app ended as the game started). The game starts
// on the defaults, says what it set aside, and keeps the damaged file.
TEST_F(AppScriptTest, AGameStartsOnTheDefaultsBesideFilesItCannotUse) {
    const fs::path database = folder / "statistics.json";
    std::string nested = "{\"Android\":{";
    for (int i = 0; i < 15000; ++i) nested += "\"a\":{";
    // One brace closes each of the 15,000 "a" objects, and the last two close "Android" and the
    // root. The text is thus valid JSON, and its depth is the only reason to refuse it.
    nested += std::string(15000, '}') + "}}\n";
    std::ofstream(database, std::ios::binary) << nested;
    fs::create_directories(folder / "q" / "settings.json");

    const ToolRun run =
        Cli("app --script " + WriteScript("touch RegularGameButton\nwait-until turn 20000\n") +
                " --db " + database.string() + " --seed 3",
            "VORLIN_SETTINGS_FILE=" + (folder / "q" / "settings.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(run.Field("screen"), "GameScene");
    EXPECT_NE(run.err.find("db: \"" + database.string() +
                           "\" is unusable (nested deeper than 100 levels); set it aside"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("settings.json\" is unusable (a folder, not a regular file)"),
              std::string::npos)
        << run.err;
    // A version node can only come from this run, since the old file was unusable; it shows that
    // counting went on with a fresh tree.
    EXPECT_EQ(VersionNode(run.Statistics()).empty(), false) << run.out;

    std::vector<fs::path> aside;
    for (const auto& item : fs::directory_iterator(folder)) {
        // The rest of the name after the prefix is not fixed, so the folder is searched. A newly
        // written statistics.json does not match, as it lacks ".corrupt-".
        if (item.path().filename().string().starts_with("statistics.json.corrupt-")) {
            aside.push_back(item.path());
        }
    }
    // This must stop the test on a mismatch, because the next line reads the first element.
    ASSERT_EQ(aside.size(), 1u);
    // Comparing every byte shows that the damaged file was moved aside as it was, not rewritten.
    EXPECT_EQ(cli_test::ReadFile(aside[0]), nested);
    // Unlike the statistics file, the folder standing at the settings path stays where it is.
    EXPECT_TRUE(fs::is_directory(folder / "q" / "settings.json"));
}

// Every leaf of the tree as "path = value".
void CollectLeaves(const json& node, const std::string& path, std::vector<std::string>& leaves) {
    // Whatever is not an object ends the path, and dump() keeps the quotes around texts.
    // {"GAMES":{"STARTED":{"REGULAR":1}}} becomes "GAMES/STARTED/REGULAR = 1", while an empty
    // object adds nothing.
    if (!node.is_object()) {
        leaves.push_back(path + " = " + node.dump());
        return;
    }
    for (const auto& [name, child] : node.items()) {
        // The root has an empty path, so its children get no leading slash.
        CollectLeaves(child, path.empty() ? name : path + "/" + name, leaves);
    }
}

// The counters go up in memory while the file cannot be written (its folder cannot be made: root
// ignores permission bits): the report says which values the file does not hold.
TEST_F(AppScriptTest, ValuesTheFileCouldNotGetAreReportedAsInMemoryOnly) {
    std::ofstream(folder / "plain") << "not a folder";
    const fs::path database = folder / "plain" / "statistics.json";
    const ToolRun run =
        Cli("app --script " + WriteScript("touch RegularGameButton\nwait-until turn 20000\n") +
            " --db " + database.string() + " --seed 3");
    // Failing to save does not fail the run: the exit code stays 0 and the loss shows only in the
    // messages.
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_NE(run.err.find("the values stay in memory only"), std::string::npos) << run.err;

    const json tree = run.Statistics();
    // This also guarantees the loop below at least one leaf; with none it would check nothing.
    EXPECT_EQ(tree["Android"][VersionNode(tree)]["GAMES"]["STARTED"]["REGULAR"], 1) << run.out;
    std::vector<std::string> leaves;
    CollectLeaves(tree, "", leaves);
    for (const std::string& leaf : leaves) {
        // The newlines on both sides demand a whole line, so a longer path that merely ends in the
        // same words cannot match.
        EXPECT_NE(run.out.find("\n" + leaf + " (in memory only: the file could not be written)\n"),
                  std::string::npos)
            << leaf << "\n"
            << run.out;
    }
}

TEST_F(AppScriptTest, TheVariantSwitchInEnglishStartsAReverseGameAfterTheInterstitial) {
    const ToolRun run = Cli("app --script " + Script("variant_switch.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(run.Field("popups"), "none");
    const json tree = run.Statistics();
    // Comparing the whole STARTED node also catches a game counted twice or under another name.
    EXPECT_EQ(tree["Android"][VersionNode(tree)]["GAMES"]["STARTED"],
              json::parse(R"({"REGULAR":1,"REVERSE":1})"))
        << tree.dump(2);
}

// The records under ADERR/MESSAGE, without their time keys.
std::vector<std::string> AdErrorMessages(const json& tree) {
    std::vector<std::string> messages;
    const json& version = tree["Android"][VersionNode(tree)];
    // Indexing a constant tree requires the key to exist, so a version without ad errors is
    // answered here with an empty list.
    if (!version.contains("ADERR")) return messages;
    // The library keeps object keys sorted by default, so the messages come out in the order of
    // their time keys. They are copied, and outlive a temporary tree passed in.
    for (const auto& [time, text] : version["ADERR"]["MESSAGE"].items()) {
        messages.push_back(text.get<std::string>());
    }
    return messages;
}

TEST_F(AppScriptTest, AnInterstitialThatCannotShowLetsTheNextSingleGameStartAndIsRecorded) {
    const ToolRun run =
        Cli("app --script " + Script("interstitial_show_failure.txt") + " --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(run.Field("popups"), "none");
    // The user being on turn proves that the next game really started, not just that the failed ad
    // left no popup behind.
    EXPECT_NE(run.Field("status").find("Ti si na potezu."), std::string::npos) << run.out;
    const std::vector<std::string> errors = AdErrorMessages(run.Statistics());
    ASSERT_EQ(errors.size(), 1u) << run.out;
    // Only the tail of the record is compared; the text before it is left open.
    EXPECT_TRUE(errors[0].ends_with(". INT SHOW: Broken player.")) << errors[0];
}

// Two whole games, deck after deck: the interstitials between the decks shown and closed in the
// first game, failing to load in the second.
TEST_F(AppScriptTest, PlayUntilGameEndPlaysWholeGamesThroughTheAds) {
    // The order of the lines matters: the ad failure is set only after the first game has ended
    // and the second has begun, so the first game keeps its working ads.
    const ToolRun run = Cli("app --script " +
                            WriteScript("touch RegularGameButton\n"
                                        "play-until game-end\n"
                                        "touch EndPanel/NewGameButton\n"
                                        "ad-failure interstitial no-fill\n"
                                        "play-until game-end\n") +
                            " --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(run.Field("popups"), "EndPanel");
    const json tree = run.Statistics();
    const json& version = tree["Android"][VersionNode(tree)];
    EXPECT_EQ(version["GAMES"]["STARTED"]["REGULAR"], 2) << tree.dump(2);
    // Scores are stored under separate keys, so a size of 2 means neither game overwrote the
    // other's result.
    EXPECT_EQ(version["ENDSCORE"]["REGULAR"].size(), 2u) << tree.dump(2);
    // How many loads fail depends on the course of the second game, so just one or more is asked
    // for.
    EXPECT_FALSE(AdErrorMessages(tree).empty()) << tree.dump(2);
}

TEST_F(AppScriptTest, TheRewardIsOfferedAgainAfterAFailedLoad) {
    const ToolRun run = Cli("app --script " + Script("reward_after_failed_load.txt") + " --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(run.Field("popups"), "HouseRewarded");
    const std::vector<std::string> errors = AdErrorMessages(run.Statistics());
    // Exactly one record means that the later, successful load left no error of its own.
    ASSERT_EQ(errors.size(), 1u) << run.out;
    EXPECT_TRUE(errors[0].ends_with(". RW LOAD: Offline.")) << errors[0];
}

TEST_F(AppScriptTest, WithoutDbTheTreeStaysInMemoryAndTheUsersFileIsLeftAlone) {
    const fs::path users = folder / "user-statistics.json";
    // The variable names a file that does not exist yet, so any write to the user's location would
    // create it and be noticed below.
    const ToolRun run = Cli("app --script " + WriteScript("touch ReverseGameButton\n"
                                                          "wait-until turn\n"),
                            "VORLIN_DB_FILE=" + users.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json tree = run.Statistics();
    // A counted game proves there was something to save, which gives the check for the missing
    // file its meaning.
    EXPECT_EQ(tree["Android"][VersionNode(tree)]["GAMES"]["STARTED"]["REVERSE"], 1);
    EXPECT_FALSE(fs::exists(users));
}

TEST_F(AppScriptTest, PrintAndTheReportShowTheHomeScreen) {
    const ToolRun run = Cli("app --script " + WriteScript("# the regular button, in Serbian first\n"
                                                          "\n"
                                                          "print RegularGameButton\n"
                                                          "set-lang en\n"
                                                          "print RegularGameButton\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The two printed lines must follow each other directly, so the comment, the blank line and
    // set-lang may add no output between them.
    EXPECT_NE(run.out.find("RegularGameButton: OBIČAN\nRegularGameButton: REGULAR\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.Field("screen"), "HomeScene");
    EXPECT_EQ(run.Field("popups"), "none");
    // No game was started, so the tree is an empty object, not null: the heading is still printed.
    EXPECT_EQ(run.Statistics(), json::object());
}

struct Failure {
    const char* script;
    const char* message;  // on standard error, after "<script>:"
    bool ran;             // whether the report was printed: bad lines stop the script at once
};

TEST_F(AppScriptTest, AFailedExpectationOrABadLineNamesItsLineAndExitsWith1) {
    // Each message begins with the line number in the script, and blank or comment lines count:
    // "wait 10", "# fine", "jump ..." fails at 3. The large waits cover separate limits: 86400001
    // is one millisecond more than a day (24 * 60 * 60 * 1000), 9223372036854775807 is the largest
    // signed 64-bit value, and the twenty nines do not fit 64 bits, so they are not taken as a
    // number at all.
    const Failure failures[] = {
        {"wait 100\nexpect-text RegularGameButton REGULAR\n",
         "2: expect-text: RegularGameButton shows \"OBIČAN\", expected \"REGULAR\"", true},
        {"expect-hidden RegularGameButton\n", "1: expect-hidden: RegularGameButton is shown", true},
        {"expect-visible MultiplayerButton\n", "1: expect-visible: MultiplayerButton is not shown",
         true},
        {"touch NoSuchButton\n", "1: touch: no element \"NoSuchButton\"", true},
        {"touch MultiplayerButton\n", "1: touch: MultiplayerButton is not a shown button", true},
        {"play-move\n", "1: play-move: it is not the user's turn", true},
        {"touch RegularGameButton\nwait-until turn\ntouch MenuButton\nplay-move\n",
         "4: play-move: the board is covered by MenuPanel", true},
        {"wait-until visible EndPanel 500\n", "1: wait-until: EndPanel was not shown within 500 ms",
         true},
        {"wait 10\n# fine\njump RegularGameButton\n", "3: unknown command \"jump\"", false},
        {"wait soon\n", "1: \"soon\" is not a number of milliseconds", false},
        {"touch-child TableCards first\n", "1: \"first\" is not a child index", false},
        {"set-lang de\n", "1: usage: set-lang en|sr", false},
        {"wait-until end-popup\n", "1: usage: wait-until visible PATH [MAX_MS]", false},
        {"touch A B\n", "1: usage: touch PATH", false},
        {"ad-failure banner no-fill\n", "1: usage: ad-failure interstitial|rewarded", false},
        {"ad-failure rewarded crash\n", "1: usage: ad-failure interstitial|rewarded", false},
        // The deadline of a longer wait used to overflow.
        {"play-until end-popup 9223372036854775807\n",
         "1: \"9223372036854775807\" is more milliseconds than a command may take", false},
        {"wait 86400001\n", "1: \"86400001\" is more milliseconds than a command may take", false},
        {"wait-until turn 99999999999999999999\n",
         "1: \"99999999999999999999\" is not a number of milliseconds", false},
        // The line of a print used to be left without its end.
        {"print NoSuchElement\n", "1: print: no element \"NoSuchElement\"", true},
    };
    for (const Failure& failure : failures) {
        const std::string script = WriteScript(failure.script);
        const ToolRun run = Cli("app --script " + script);
        EXPECT_EQ(run.exitCode, 1) << failure.script;
        // The tool puts the script's path before the message, as in "<path>:1: usage: touch PATH",
        // so the path must be the very one passed to it.
        EXPECT_NE(run.err.find(script + ":" + failure.message), std::string::npos)
            << failure.script << "\n"
            << run.err;
        // The report starts a line of its own: nothing half-written comes before it.
        EXPECT_EQ(run.out.starts_with("screen: "), failure.ran) << failure.script << run.out;
    }
}

// A script named on the command line is the tester's choice: a pipe is read as a file is.
TEST_F(AppScriptTest, AScriptFromAPipeOrStandardInputRuns) {
    const std::string script = WriteScript("touch RegularGameButton\nwait-until turn 20000\n");
    const fs::path fifo = folder / "script.fifo";
    // Opening a named pipe for writing waits until somebody reads it, so its writer in the first
    // case below runs in the background; otherwise the shell would never get to the tool.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* way;
        std::string args;
        std::string before;  // what feeds the script
    } cases[] = {
        {"a named pipe", "app --script " + fifo.string(),
         "(cat " + script + " > " + fifo.string() + " &);"},
        {"a pipe by its path, as <(...) names it", "app --script /dev/stdin",
         "cat " + script + " |"},
        {"standard input", "app --script -", "cat " + script + " |"},
    };
    // All three ways feed the same script with the same seed, so they must end on the same screen
    // with the user on turn.
    for (const auto& c : cases) {
        const ToolRun run = Cli(c.args + " --seed 3", c.before);
        EXPECT_EQ(run.exitCode, 0) << c.way << run.err;
        EXPECT_EQ(run.Field("screen"), "GameScene") << c.way << run.out;
        EXPECT_NE(run.Field("status").find("Ti si na potezu."), std::string::npos) << c.way;
    }
    // A writer still waiting for a reader that refused the pipe is let go.
    ::close(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
}

TEST_F(AppScriptTest, AScriptOnStandardInputIsNamedSoInItsErrorsAndBounded) {
    const std::string bad = WriteScript("wait 10\nbogus\n");
    const ToolRun run = Cli("app --script -", "cat " + bad + " |");
    EXPECT_EQ(run.exitCode, 1);
    // Input without a file name is called "standard input" where the path would stand, and the
    // line number still follows.
    EXPECT_NE(run.err.find("standard input:2: unknown command \"bogus\""), std::string::npos)
        << run.err;
    // 40,000,000 bytes exceed the limit of 33,554,432 (32 * 1024 * 1024). The exit code is 2, not
    // 1, because the input is refused before any line of it is run.
    const ToolRun endless = Cli("app --script -", "head -c 40000000 /dev/zero |");
    EXPECT_EQ(endless.exitCode, 2);
    EXPECT_NE(endless.err.find("cannot read standard input (larger than 33554432 bytes)"),
              std::string::npos)
        << endless.err;
}

TEST_F(AppScriptTest, MissingScriptOrOptionsAreRefusedWithUsage) {
    // This script is valid, so in the cases that use it only the option can be the cause of the
    // refusal.
    const std::string script = WriteScript("wait 10\n");
    fs::create_directory(folder / "folder");
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold, and "5x"
    // checks that the whole word must be a number. The case with --speed names a script the test
    // never made, yet expects the complaint about the option, so options are checked before the
    // script is opened.
    const struct {
        std::string args;
        std::string said;
    } cases[] = {
        {"app", "--script FILE is required"},
        {"app --script", "missing value after --script"},
        {"app --script /no/such/script.txt", "cannot read /no/such/script.txt"},
        // A folder used to run nothing and exit 0.
        {"app --script " + (folder / "folder").string(), "a folder, not a file to read"},
        {"app --script x --speed 3", "unknown option --speed"},
        {"app --script " + script + " --seed abc", "--seed must be a whole number"},
        {"app --script " + script + " --seed -1", "--seed must be a whole number"},
        {"app --script " + script + " --seed 18446744073709551616",
         "--seed must be a whole number"},
        {"app --script " + script + " --seed 5x", "--seed must be a whole number"},
        {"app --script " + script + " --pace 0", "--pace must be a number above 0"},
        {"app --script " + script + " --pace fast", "--pace must be a number above 0"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.err.find("app: "), std::string::npos) << c.args << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.args << run.err;
        // Refusals go to standard error alone, so a reader of the output never gets part of a
        // report.
        EXPECT_EQ(run.out, "") << c.args;
    }
}

}  // namespace

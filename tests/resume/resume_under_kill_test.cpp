// The game process is killed (SIGKILL) at random moments of whole games and started again each
// time on the same files. Each start must continue exactly the game saved last, as the test
// logged it from the file after the kill, or start afresh where no game was saved; the file
// left behind must always read as a whole saved game, and the game must never crash.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "saves/saved_game.h"
#include "support/emulated.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A few kills in every test run; the figure of 100 (VORLIN_RESUME_KILLS=100) is taken by hand.
int Kills() {
    if (const char* kills = std::getenv("VORLIN_RESUME_KILLS")) return std::atoi(kills);
    return 20;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ResumeUnderKill : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorlin-resume-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "vorlin");
    }
    void TearDown() override {
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(folder_, ignored);
    }

    fs::path SaveFile() const { return folder_ / "vorlin" / "saved_game.json"; }
    fs::path PrefsFile() const { return folder_ / "vorlin" / "prefs.json"; }

    // The preferences a new game reads: a strength and a pace drawn anew before every start,
    // so that a continued game shows it keeps the ones it started with.
    void WritePrefs(std::mt19937& random) {
        const char* strengths[] = {"normal", "strong", "gentle"};
        const json prefs = {
            {"version", 1},
            {"entries",
             {{"VORLIN.opponentStrength", {{"text", strengths[random() % 3]}}},
              {"VORLIN.animationSpeed", {{"text", random() % 4 == 0 ? "normal" : "fast"}}},
              {"VORLIN.language", {{"text", random() % 2 == 0 ? "english" : "serbian"}}}}}};
        std::ofstream(PrefsFile()) << prefs.dump();
    }

    // Starts the game headless on the virtual clock, on the folder's files; the stand-in plays
    // game after game. Its log goes to logFile.
    pid_t Start(const std::string& firstTouch, std::uint64_t seed, const fs::path& logFile) {
        const std::vector<std::string> args = {VORLIN_PATH,
                                               "--screenshot",
                                               (folder_ / "shot.png").string(),
                                               "--user-files",
                                               "--size",
                                               "160x120",
                                               "--autoplay",
                                               "--seed",
                                               std::to_string(seed),
                                               "--touch",
                                               "3000:" + firstTouch,
                                               "--after-ms",
                                               "86400000"};
        const testing::emulated::Launch launch = testing::emulated::LaunchOf(VORLIN_PATH, args);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::unsetenv("VORLIN_PREFS_FILE");
            ::unsetenv("VORLIN_DB_FILE");
            const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            std::vector<char*> argv;
            for (const std::string& arg : launch.argv)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(launch.program.c_str(), argv.data());
            ::_exit(127);
        }
        return child;
    }

    fs::path folder_;
};

// What the restarted game said it continued, when it said so.
std::optional<json> ContinuedGame(const std::string& log) {
    static const std::string kMark = "saved game: continuing ";
    const std::size_t at = log.find(kMark);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t end = log.find('\n', at);
    return json::parse(log.substr(at + kMark.size(), end - at - kMark.size()));
}

TEST_F(ResumeUnderKill, EveryStartContinuesTheGameSavedLastOrStartsAfresh) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A whole game takes about half a second on the virtual clock: the kills land anywhere in
    // it, from the home screen to the count of its last deck.
    std::uniform_int_distribution<int> killAfterMs(20, 700);
    std::optional<json> logged;  // the game saved last, as read after the kill before
    int continued = 0;
    int fresh = 0;
    std::map<std::string, int> savedAt;  // how many kills left a save of each point
    for (int kill = 0; kill < Kills(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        WritePrefs(random);
        const fs::path logFile = folder_ / ("run-" + std::to_string(kill) + ".log");
        // Now and then the player starts a new game although one was saved: it replaces the save.
        const bool continuing = logged && random() % 8 != 0;
        const std::string firstTouch = continuing          ? "ContinueButton"
                                       : random() % 2 == 0 ? "RegularGameButton"
                                                           : "ReverseGameButton";
        const pid_t child = Start(firstTouch, random(), logFile);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string log = ReadFile(logFile);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended before it was killed (status " << status << "):\n"
            << log;
        EXPECT_EQ(log.find(" is unusable"), std::string::npos) << log;

        const std::optional<json> resumed = ContinuedGame(log);
        if (resumed) {
            ASSERT_TRUE(continuing) << "a game was continued where none was to be:\n" << log;
            // The changes that would turn the saved game into the continued one.
            const json differences = json::diff(*logged, *resumed);
            EXPECT_TRUE(differences.empty()) << "the continued game differs from the one saved:\n"
                                             << differences.dump(2);
            ++continued;
        } else if (continuing) {
            // Killed before the continue button was touched: the saved game is untouched.
            ASSERT_TRUE(fs::exists(SaveFile())) << log;
            EXPECT_EQ(json::parse(ReadFile(SaveFile())), *logged);
        } else {
            ++fresh;
        }

        // What the kill left is a whole saved game, or none.
        if (!fs::exists(SaveFile())) {
            logged.reset();
            continue;
        }
        const std::string bytes = ReadFile(SaveFile());
        const json stored = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(stored.is_discarded()) << "a half-written save:\n" << bytes;
        const vorlin::SavedGameReading reading = vorlin::SavedGameFromJson(stored);
        ASSERT_TRUE(reading.saved) << reading.error << ":\n" << bytes;
        logged = stored;
        // A counted deck's save leads to the next deck.
        const std::string point = stored["point"].get<std::string>();
        const std::size_t deck =
            stored["game"]["singleGames"].size() + (point == "counted" ? 1 : 0);
        ++savedAt[point + " in deck " + std::to_string(deck)];
    }
    std::cout << "resume under kill: " << Kills() << " kills, " << continued
              << " starts continued a saved game, " << fresh
              << " started afresh; saves left by the kills:";
    for (const auto& [point, count] : savedAt) std::cout << " " << point << " ×" << count << ";";
    std::cout << std::endl;
    EXPECT_GT(continued, 0);
}

}  // namespace

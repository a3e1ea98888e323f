// A screenshot run reads no input, yet SIGTERM and SIGINT end it at once, as they close a window:
// at its next frame, without the picture.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/natsserver/child_process.h"
#include "support/emulated.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls until done holds or the deadline passes; answers whether it held.
template <typename Done>
bool PollUntil(Done done, std::chrono::milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    while (!done()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class QuitSignalTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // A profile of the test's own; no display, no sound device.
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        ::unsetenv("VORLIN_PREFS_FILE");
        ::unsetenv("VORLIN_DB_FILE");
        ::unsetenv("VORLIN_SETTINGS_FILE");
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("LSAN_OPTIONS", "suppressions=" VORLIN_LSAN_SUPPRESSIONS, 1);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(folder_, ignored);
    }

    const fs::path folder_ =
        fs::temp_directory_path() / ("vorlin-quit-signal-" + std::to_string(::getpid()));
    const fs::path shot_ = folder_ / "shot.png";
    const fs::path log_ = folder_ / "run.log";
};

// The stand-in plays game after game for thirty virtual days: some forty seconds of an optimised
// build, far beyond the deadline.
TEST_P(QuitSignalTest, EndsAScreenshotRunPromptlyWithoutItsPicture) {
    const testing::emulated::Launch launch = testing::emulated::LaunchOf(
        VORLIN_PATH,
        {VORLIN_PATH, "--screenshot", shot_.string(), "--size", "160x120", "--autoplay", "--touch",
         "3000:RegularGameButton", "--after-ms", "2592000000"});
    engine::ChildProcess run(launch.program, launch.argv, log_);
    // Once a game is on, SDL has long been listening for the signals.
    ASSERT_TRUE(PollUntil(
        [&] { return ReadFile(log_).find("screen loaded: GameScene") != std::string::npos; },
        std::chrono::seconds(60)))
        << ReadFile(log_);
    ASSERT_TRUE(run.Running()) << ReadFile(log_);

    ASSERT_EQ(::kill(run.Pid(), GetParam()), 0);
    EXPECT_TRUE(PollUntil([&] { return !run.Running(); }, std::chrono::seconds(5)))
        << "still running 5 s after the signal";
    if (run.Running()) run.Kill();
    EXPECT_EQ(run.Ending(), "exited with 1") << ReadFile(log_);
    EXPECT_NE(ReadFile(log_).find("screenshot: asked to quit at "), std::string::npos)
        << ReadFile(log_);
    EXPECT_FALSE(fs::exists(shot_)) << "the run went on to its picture";
}

std::string SignalName(const ::testing::TestParamInfo<int>& signal) {
    return signal.param == SIGTERM ? "SIGTERM" : "SIGINT";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT), SignalName);

}  // namespace

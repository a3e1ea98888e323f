#pragma once

// Crash tests of files replaced atomically: a writer process is killed at random moments, and
// what it left must open cleanly and hold only values the writer really wrote.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace testing::writer_kills {

// A memory-backed folder makes syncing cost nothing, so most of the writer's time is spent
// writing and a kill often lands inside a write: a file written in place is caught at once.
inline std::filesystem::path MemoryBackedFolder() {
    std::error_code code;
    if (std::filesystem::is_directory("/dev/shm", code)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// The writer calls this once its first write is on disk.
inline void SignalReady(int& ready) {
    if (ready < 0) return;
    const char byte = 1;
    (void)!::write(ready, &byte, 1);
    ::close(ready);
    ready = -1;
}

// Forks a writer (which must end with _exit) and returns once it signalled ready.
inline pid_t StartWriter(const std::function<void(int ready)>& writer) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        writer(pipeEnds[1]);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    const bool started = child > 0 && ::read(pipeEnds[0], &byte, 1) == 1;
    ::close(pipeEnds[0]);
    return started ? child : -1;
}

// Runs the writer and kills it after 0-3 ms, `rounds` times; `check` reads what it left.
inline void KillAtRandomMoments(int rounds, const std::function<void(int ready)>& writer,
                                const std::function<void()>& check) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 3'000);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = StartWriter(writer);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
        check();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The writers write "counter" = i, then "text" = i. Each write is whole: the counter grew since
// the last round, and the text matches it, trails it by the one write in between, or (killed
// right after its first counter write) is still the text of the round before.
struct CounterAndText {
    int lastCounter = 0;
    std::string lastText = "absent";

    void Check(int counter, const std::string& text) {
        ASSERT_GT(counter, lastCounter) << "the writer reported its first counter as written";
        EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter - 1) ||
                    text == lastText)
            << "counter " << counter << ", text " << text << ", text before " << lastText;
        lastCounter = counter;
        lastText = text;
    }
};

}  // namespace testing::writer_kills

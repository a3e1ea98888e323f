#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A program this process started and owns: it is stopped, and reaped, when its owner goes.
//
// The child runs in a process group of its own (a Ctrl-C in the terminal reaches only its
// owner, which stops it in order) and is sent SIGTERM by the kernel should the thread that
// started it end first, so that even a crashed or killed owner leaves no server behind.
class ChildProcess {
  public:
    // Starts program with args (args[0] is the program's name) with standard input from
    // /dev/null and standard output and error appended to log. Throws std::runtime_error when
    // it cannot fork; a program that cannot be run exits at once with 127 and says why in log.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& log);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Whether it still runs; reaps it when it has ended.
    bool Running();
    // How it ended ("exited with 1", "killed by signal 9"); empty while it runs.
    const std::string& Ending() const { return ending_; }

    // SIGTERM, then SIGKILL when it has not ended within wait; returns once it is reaped.
    void Stop(std::chrono::milliseconds wait);
    // SIGKILL; returns once it is reaped.
    void Kill();

    // Sends SIGTERM to every running child at once, then SIGKILL to those still running after
    // wait, and reaps them all.
    static void StopAll(const std::vector<ChildProcess*>& children, std::chrono::milliseconds wait);

  private:
    void Signal(int signal) const;
    void WaitUntil(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = 0;
    bool running_ = false;
    std::string ending_;
};

}  // namespace engine

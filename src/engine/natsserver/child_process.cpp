/*
 * Starts a program with fork and exec, its output appended to a log, and later stops and reaps it.
 * The constructor prepares the argument array and both descriptors before the fork, and RunInChild
 * turns the copy into the program. Afterwards Running() reaps without blocking and Kill() reaps
 * with a blocking wait; both clear running_ and fill ending_, so signals go out only while pid_
 * still belongs to this child. Stop() and the destructor are the one-child case of StopAll().
 */
#include "engine/natsserver/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {

// Pause between two waitpid polls, so WaitUntil notices an ended child about 2 ms late at worst.
constexpr auto kReapPoll = std::chrono::milliseconds(2);
constexpr int kCannotRun = 127;

// Turns a waitpid status into text: exit(1) gives "exited with 1", SIGKILL gives "killed by signal
// 9".
std::string EndingOf(int status) {
    if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended";
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void RunInChild(pid_t parent, const char* program, char* const* argv, int input,
                             int output) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have gone before prctl: then nobody would stop this child.
    if (::getppid() != parent) ::_exit(kCannotRun);
    ::setpgid(0, 0);
    // Blocked and ignored signals would outlive exec: the server must hear SIGTERM.
    for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2}) {
        ::signal(number, SIG_DFL);
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    // Nothing else of the parent's (sockets of its clients, pipes of its tests) stays open.
    ::close_range(3, ~0U, 0);
    ::execv(program, argv);
    // Reached only when execv failed, since it does not return on success. Standard error is the
    // log by now, and the size less one leaves out the terminating NUL.
    const char message[] = "cannot run the program: exec failed\n";
    (void)!::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(kCannotRun);
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args, const std::filesystem::path& log) {
    // Everything the child needs is made before fork: it may not allocate.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // O_APPEND keeps the output of earlier runs and puts each write at the end of the file. Mode
    // 0600 counts only when the file is created.
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (input < 0 || output < 0) {
        // Copied before the close calls below, which may change errno.
        const std::string reason = std::strerror(errno);
        if (input >= 0) ::close(input);
        if (output >= 0) ::close(output);
        throw std::runtime_error("cannot open " + log.string() + ": " + reason);
    }
    // Taken before the fork so that the child can compare it with getppid().
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) RunInChild(parent, program.c_str(), argv.data(), input, output);
    const int forkError = errno;
    ::close(input);
    ::close(output);
    if (pid_ < 0) {
        pid_ = 0;
        throw std::runtime_error(std::string("cannot start a process: ") +
                                 std::strerror(forkError));
    }
    // Set even if exec fails in the child: that shows up later, when Running() reaps it, as
    // "exited with 127".
    running_ = true;
}

ChildProcess::~ChildProcess() {
    Stop(std::chrono::seconds(5));
}

// With WNOHANG, waitpid gives 0 while the child lives. Once it is reaped the kernel may reuse the
// pid, so running_ turns false and no later call waits for it or signals it.
bool ChildProcess::Running() {
    if (!running_) return false;
    int status = 0;
    const pid_t reaped = ::waitpid(pid_, &status, WNOHANG);
    if (reaped == 0) return true;
    running_ = false;
    // ECHILD: someone else reaped it (SIGCHLD ignored); it has ended all the same.
    ending_ = reaped == pid_ ? EndingOf(status) : "ended";
    return false;
}

// The guard matters: kill with pid 0 would signal the caller's whole process group, and a reaped
// pid may belong to another process.
void ChildProcess::Signal(int signal) const {
    if (running_) ::kill(pid_, signal);
}

void ChildProcess::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kReapPoll);
    }
}

void ChildProcess::Stop(std::chrono::milliseconds wait) {
    StopAll({this}, wait);
}

void ChildProcess::Kill() {
    if (!Running()) return;
    Signal(SIGKILL);
    int status = 0;
    pid_t reaped = 0;
    // SIGKILL cannot be caught, so the blocking wait ends; a signal handled by this process may
    // interrupt it, hence the retry on EINTR.
    do {
        reaped = ::waitpid(pid_, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    running_ = false;
    ending_ = reaped == pid_ ? EndingOf(status) : "ended";
}

void ChildProcess::StopAll(const std::vector<ChildProcess*>& children,
                           std::chrono::milliseconds wait) {
    for (ChildProcess* child : children) {
        if (child->Running()) child->Signal(SIGTERM);
    }
    // One deadline for all: three children with a wait of 5 s get about 5 s together, not 15.
    // Kill() then does nothing to those that have already ended.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (ChildProcess* child : children) child->WaitUntil(deadline);
    for (ChildProcess* child : children) child->Kill();
}

}  // namespace engine

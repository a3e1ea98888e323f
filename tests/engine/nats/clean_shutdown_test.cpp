// Closing the NATS backend leaves nothing behind: a small program that writes, reads and listens
// through it, then lets it go, is clean under valgrind (no leak, no thread left, no bad access).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "support/emulated.h"
#include "support/nats_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The second test starts this same executable again under valgrind, with a filter that picks only
// the first test, and judges it by its exit status. The server's address and the player's
// credentials travel in three environment variables; without the address the first test skips
// itself, as it does in an ordinary run. The server belongs to the parent, which waits for the
// child before letting it go.
const char* const kProbeServer = "VORLIN_NATS_PROBE_SERVER";
const char* const kProbeUser = "VORLIN_NATS_PROBE_USER";
const char* const kProbePassword = "VORLIN_NATS_PROBE_PASSWORD";

// The small program: run only by the test below, as its own process under valgrind.
TEST(NatsShutdownProbe, WritesReadsListensAndCloses) {
    const char* server = std::getenv(kProbeServer);
    if (server == nullptr) GTEST_SKIP() << "run by ASmallProgramUsingItIsCleanUnderValgrind";
    NatsSettings settings;
    settings.servers = {server};
    settings.user = std::getenv(kProbeUser);
    settings.password = std::getenv(kProbePassword);
    Database database(std::make_shared<NatsTreeDatabase>(settings));
    const DatabaseReference node = database.Root().Child("MULTIPLAYER/matchmaking/probe");
    std::mutex mutex;
    std::condition_variable heard;
    Json last;
    const ListenerId id = node.AddValueListener([&](const ValueChange& change) {
        std::lock_guard lock(mutex);
        last = change.snapshot.Value();
        heard.notify_all();
    });
    // Neither this write nor the transaction is waited for; the read after them expects "K-S,Q-H",
    // so calls made through one database have to take effect in order.
    node.SetValue("K-S");
    node.RunTransaction([](const Json&) { return std::optional<Json>("K-S,Q-H"); });
    std::promise<Json> read;
    node.GetValueOnce([&](const Snapshot& snapshot) { read.set_value(snapshot.Value()); },
                      [&](const DatabaseError& error) { read.set_value(error.message); });
    EXPECT_EQ(read.get_future().get(), "K-S,Q-H");
    std::unique_lock lock(mutex);
    // Waits for the value and not for a number of events, so an earlier null or "K-S" does not end
    // the wait.
    EXPECT_TRUE(heard.wait_for(lock, 20s, [&] { return last == "K-S,Q-H"; }));
    // The listener needs this mutex to finish, so it must not be held while the listener is being
    // removed.
    lock.unlock();
    // The callback refers to locals that are destroyed before the database, as they were declared
    // after it, so it has to be gone by then.
    node.RemoveValueListener(id);
}

TEST(NatsShutdown, ASmallProgramUsingItIsCleanUnderValgrind) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "valgrind does not run programs built with a sanitizer";
#endif
    if (::testing::emulated::Emulated()) GTEST_SKIP() << "valgrind does not run emulated programs";
    if (std::system("command -v valgrind >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "valgrind is not installed (scripts/setup installs it)";
    }
    testing::nats::NatsTestServer server;
    const NatsCredentials player = server.Player("probe");
    // Resolved here because the link names whichever process reads it; under valgrind that could
    // be valgrind itself.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The variables are set in the child only, so the parent's environment stays as it was. execlp
    // returns only on failure, and _exit then ends the child without running destructors for its
    // copy of the server.
    if (child == 0) {
        ::setenv(kProbeServer, player.servers.front().c_str(), 1);
        ::setenv(kProbeUser, player.user.c_str(), 1);
        ::setenv(kProbePassword, player.password.c_str(), 1);
        ::execlp("valgrind", "valgrind", "--quiet", "--error-exitcode=99", "--leak-check=full",
                 "--show-leak-kinds=definite,indirect,possible",
                 "--errors-for-leak-kinds=definite,indirect,possible", self.c_str(),
                 "--gtest_filter=NatsShutdownProbe.*", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so this comes first; 127 below means
    // that valgrind could not be started.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "valgrind found errors or leaks (99), or the probe failed";
}

}  // namespace
}  // namespace engine

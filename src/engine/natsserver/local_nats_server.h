#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/natsserver/child_process.h"
#include "engine/natsserver/nats_credentials.h"
#include "engine/natsserver/nats_user.h"
#include "engine/natsserver/node_ports.h"
#include "engine/natsserver/server_config.h"
#include "engine/natsserver/signin_service.h"

namespace engine {

// A node that could not be started, or the bucket that could not be made. The message names the
// node and its log, and quotes the log's last lines; it never holds a password.
class NatsServerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct LocalNatsServerOptions {
    // Holds everything: the users' credentials files (<user>.json, mode 0600) and, separately
    // for a single node ("single/") and a cluster ("cluster/"), the ports last used (ports.json)
    // and each node's configuration, JetStream store and log (n1/nats.conf, n1/store,
    // n1/server.log).
    std::filesystem::path folder;
    int nodes = 1;  // 1, or 3 for a cluster
    std::string bucket = "vorlin";
    // Unique names, at least one operator (who creates the bucket) and one sign-in service user;
    // no player: players sign in as themselves.
    std::vector<NatsUser> users = DefaultNatsUsers();
    std::filesystem::path program;  // empty: FindNatsServerBinary()
    // For every node to answer healthy and the bucket to be made; also for a restarted node. A
    // fresh cluster is healthy within a second or two, one started again from its stores after
    // its nodes have elected their leaders anew (5 to 10 s). On a loaded machine a fresh cluster's
    // leader has been seen to refuse the bucket's placement ("no suitable peers") for half a
    // minute, until it heard from its peers again.
    std::chrono::milliseconds startTimeout{60000};
    // From SIGTERM to SIGKILL when stopping.
    std::chrono::milliseconds stopTimeout{5000};
};

// nats-server on this machine, one node or a cluster of three, on the loopback only, with
// JetStream, the tree's bucket and its users. Starting it writes one configuration per node
// (ports last used when they are still free, else new free ones), starts every node, waits until
// each answers healthy, creates the bucket (replicas: one per node) as the first operator, waits
// until every node's copy of it is current, and writes each user's credentials file. Passwords left
// empty in the options are those of the folder's credentials files, else new ones; the
// configurations hold only bcrypt hashes.
//
// Nodes are numbered 0..NodeCount()-1 and named n1, n2, n3. Every node is stopped by its pid,
// from Stop() or the destructor; a node is also stopped when the thread that started it ends
// (see ChildProcess), so start and restart nodes from a thread that outlives them. Not safe to
// use from several threads at once.
class LocalNatsServer {
  public:
    // Starts everything; throws NatsServerError when a node or the bucket fails (with every node
    // stopped again) or the program is older than nats-server 2.10 (server_version.h),
    // std::invalid_argument for options it cannot serve.
    explicit LocalNatsServer(LocalNatsServerOptions options);
    ~LocalNatsServer();
    LocalNatsServer(const LocalNatsServer&) = delete;
    LocalNatsServer& operator=(const LocalNatsServer&) = delete;

    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    const std::string& Bucket() const { return options_.bucket; }
    const std::filesystem::path& Folder() const { return options_.folder; }

    // "nats://127.0.0.1:<port>", node by node.
    std::vector<std::string> ClientUrls() const;
    std::string ClientUrl(int node) const;
    const NodePorts& Ports(int node) const;
    std::string NodeName(int node) const;
    std::filesystem::path ConfigFile(int node) const;
    std::filesystem::path LogFile(int node) const;
    // The node whose client port a URL ("nats://127.0.0.1:4250", as a client reports the server
    // it is on) or a port names.
    std::optional<int> NodeOfUrl(std::string_view url) const;
    std::optional<int> NodeOfPort(int port) const;

    bool Running(int node);
    // The running node's pid; 0 when it is not running.
    pid_t Pid(int node);
    // How a node that is not running ended ("killed by signal 9"); empty while it runs.
    std::string Ending(int node);

    // The users with their passwords (secrets: never log them), and how each signs in.
    const std::vector<NatsUser>& Users() const { return options_.users; }
    // Throws std::out_of_range for an unknown user or a role nobody has. The player role's are
    // PlayerSignIn("player").
    NatsCredentials Credentials(std::string_view user) const;
    NatsCredentials CredentialsFor(NatsRole role) const;
    // How player (a plain token) signs in, for game when one is named: a secret made the first
    // time it is asked for and kept for the server's life, as a device keeps its own.
    NatsCredentials PlayerSignIn(const std::string& player, const std::string& game = "") const;
    std::filesystem::path CredentialsFile(std::string_view user) const;

    // kill -9 of one node; returns once it is gone.
    void KillNode(int node);
    // Starts a node again with its configuration and store (killing it first if it runs) and
    // waits until it answers healthy with its copy of the bucket caught up with the leader's
    // (a node answers healthy once before it has heard from the leader); one that has not
    // within half of startTimeout is started once more. Throws NatsServerError when it does not
    // within startTimeout.
    void RestartNode(int node);
    // Waits until every running node's copy of the bucket holds what the leader holds. A get is
    // answered by a copy, which applies a write a moment after the stream stored it; after this
    // a get anywhere sees every write acknowledged before. False when a copy lags beyond within.
    bool WaitUntilCopiesCurrent(std::chrono::milliseconds within);
    // Stops every node: SIGTERM, then SIGKILL after stopTimeout. Returns once all are gone.
    void Stop();

  private:
    struct Node {
        std::string name;
        std::filesystem::path folder;
        NodePorts ports;
        std::uintmax_t logStart = 0;  // where this run's part of the log begins
        std::unique_ptr<ChildProcess> process;
    };
    struct NodeFailure {
        int node = 0;
        std::string reason;
    };

    void CheckOptions() const;
    void FindPasswords();
    std::filesystem::path Layout() const;
    std::vector<int> AllNodes() const;
    void StartNodes(std::chrono::steady_clock::time_point deadline);
    // One folder and configuration per node.
    void LayOutNodes(const std::vector<NodePorts>& ports, const std::vector<HashedUser>& users);
    void Spawn(int node);
    // How far a starting node has come: answering /healthz with 200, or also holding a copy of
    // the bucket's stream as current as its leader's.
    enum class Readiness { healthy, caughtUp };
    std::optional<NodeFailure> WaitUntil(const std::vector<int>& which, Readiness readiness,
                                         std::chrono::steady_clock::time_point deadline);
    bool Reached(int node, Readiness readiness);
    bool BucketCurrent(int node);
    // The last sequence of the stream as its leader reports it, asking every running node but
    // except; none while no leader is known.
    std::optional<uint64_t> LeaderSequence(const std::string& stream, int except);
    std::string BucketStream() const;
    std::string ThisRunsLog(int node) const;
    [[noreturn]] void Fail(const NodeFailure& failure) const;
    void CreateBucket(std::chrono::steady_clock::time_point deadline);
    std::string EnsureBuckets(std::chrono::steady_clock::time_point deadline) const;
    // The key that signs the players' users, kept in the folder: the nodes' configurations name
    // it, so it stays the same from one start to the next.
    void FindSigninIssuer();
    void StartSignIns(std::chrono::steady_clock::time_point deadline);
    void WriteCredentialsFiles() const;
    Node& At(int node);
    const Node& At(int node) const;

    LocalNatsServerOptions options_;
    std::string signinIssuerSeed_;  // a secret
    std::string signinIssuer_;
    std::vector<Node> nodes_;
    std::unique_ptr<SignInService> signIns_;
    mutable std::mutex playerSecretsMutex_;
    mutable std::map<std::string, std::string> playerSecrets_;
};

}  // namespace engine

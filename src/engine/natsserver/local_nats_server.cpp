/*
 * Runs one or three nats-server processes on this machine and makes them ready for use. The
 * constructor works through fixed steps under one deadline: passwords and the issuer's key come
 * first because the nodes' configuration contains them, then the nodes, the buckets, the wait for
 * current copies, the sign-in service and last the credentials files. Nodes are addressed by index
 * from 0, and readiness is learned by polling their monitoring ports. Stop ends the service and
 * then the processes; a failed start, a new formation of the cluster and the destructor all go
 * through it.
 */
#include "engine/natsserver/local_nats_server.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <future>
#include <set>
#include <sstream>
#include <thread>

#include "engine/natsserver/bucket_setup.h"
#include "engine/natsserver/health_check.h"
#include "engine/natsserver/nkeys.h"
#include "engine/natsserver/password.h"
#include "engine/natsserver/private_files.h"
#include "engine/natsserver/server_binary.h"
#include "engine/natsserver/server_config.h"
#include "engine/natsserver/server_version.h"
#include "engine/natsserver/stream_replica.h"
#include "engine/platform/log.h"

namespace engine {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A node is healthy within tens of milliseconds when it starts fresh, after seconds when a
// cluster elects its leaders again from their stores; every failed check is a warning in its
// log, so the checks grow sparser as the wait goes on.
constexpr auto kFirstHealthPoll = std::chrono::milliseconds(10);
constexpr auto kLongestHealthPoll = std::chrono::milliseconds(200);
constexpr auto kHealthRequestTimeout = std::chrono::milliseconds(250);
// A port taken between its choice and the node's start is chosen anew this many times.
constexpr int kStartAttempts = 3;
constexpr std::size_t kQuotedLogLines = 3;
// How long one formation of a cluster may take to place its buckets before it forms again.
constexpr auto kPlacementPatience = std::chrono::seconds(15);

std::string Seconds(std::chrono::milliseconds duration) {
    std::ostringstream text;
    text << static_cast<double>(duration.count()) / 1000.0 << " s";
    return text.str();
}

std::vector<HashedUser> HashPasswords(const std::vector<NatsUser>& users) {
    // One thread per user: each hash takes tens of milliseconds.
    std::vector<std::future<std::string>> hashes;
    for (const NatsUser& user : users) {
        // launch::async forces a thread; the default policy could put each hash off until get()
        // and run them one after another.
        hashes.push_back(std::async(std::launch::async, BcryptHash, user.password));
    }
    std::vector<HashedUser> hashed;
    for (std::size_t i = 0; i < users.size(); ++i) {
        // The futures stand in the order of users, so index i pairs a hash with its owner. get()
        // also rethrows an exception of the hashing thread here.
        hashed.push_back(HashedUser{users[i].name, hashes[i].get(), users[i].role});
    }
    return hashed;
}

// The last few non-empty lines of a log, indented, to quote in an error.
std::string LastLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    // The comparison comes first because the sizes are unsigned: with 2 lines, 2 - 3 would wrap
    // around to a huge index. With 5 lines the quote starts at index 2.
    const std::size_t first = lines.size() > kQuotedLogLines ? lines.size() - kQuotedLogLines : 0;
    std::string quoted;
    for (std::size_t i = first; i < lines.size(); ++i) quoted += "\n  | " + lines[i];
    return quoted;
}

}  // namespace

LocalNatsServer::LocalNatsServer(LocalNatsServerOptions options) : options_(std::move(options)) {
    // Stands outside the try block, so wrong options reach the caller as std::invalid_argument and
    // not as NatsServerError.
    CheckOptions();
    if (options_.program.empty()) options_.program = FindNatsServerBinary();
    if (options_.program.empty()) {
        throw NatsServerError(
            "nats-server is not installed: it is neither on PATH nor at /usr/sbin/nats-server "
            "(scripts/setup installs it)");
    }
    // Checked before any node is started: otherwise the failure would show only as a child that
    // exits with 127.
    if (::access(options_.program.c_str(), X_OK) != 0) {
        throw NatsServerError("cannot run " + options_.program.string());
    }
    if (std::string problem = ServerVersionProblem(options_.program); !problem.empty()) {
        throw NatsServerError(problem);
    }
    if (std::string error = MakePrivateFolder(Layout()); !error.empty()) {
        throw NatsServerError(error);
    }
    // The time starts here, so looking for the program and checking its version do not use it up.
    const auto deadline = Clock::now() + options_.startTimeout;
    try {
        FindPasswords();
        FindSigninIssuer();
        StartNodes(deadline);
        CreateBucket(deadline);
        // Only a node whose copy of the bucket is current answers the bucket's requests rightly:
        // a lagging copy serves gets of keys written while it was away as missing.
        if (auto failure = WaitUntil(AllNodes(), Readiness::caughtUp, deadline)) Fail(*failure);
        StartSignIns(deadline);
        WriteCredentialsFiles();
    } catch (const NatsServerError&) {
        // The destructor does not run for an object whose constructor throws, so nodes already
        // started have to be stopped here.
        Stop();
        throw;
    } catch (const std::exception& error) {
        // Whatever else the steps throw, such as a failed thread start, leaves as NatsServerError
        // too, so callers have one type to catch for a failed start.
        Stop();
        throw NatsServerError(error.what());
    }
}

LocalNatsServer::~LocalNatsServer() {
    Stop();
}

void LocalNatsServer::CheckOptions() const {
    if (options_.nodes != 1 && options_.nodes != 3) {
        throw std::invalid_argument("a local NATS server has 1 node or 3, not " +
                                    std::to_string(options_.nodes));
    }
    if (!IsPlainName(options_.bucket)) {
        throw std::invalid_argument("not a bucket name: \"" + options_.bucket + "\"");
    }
    std::set<std::string> names;
    for (const NatsUser& user : options_.users) {
        // insert reports false for a name already taken. Names must differ because each user's
        // credentials file is named after the user.
        if (!IsPlainName(user.name) || !names.insert(user.name).second) {
            throw std::invalid_argument("not a user name, or not a unique one: \"" + user.name +
                                        "\"");
        }
    }
    const auto someone = [this](NatsRole role) {
        return std::any_of(options_.users.begin(), options_.users.end(),
                           [role](const NatsUser& user) { return user.role == role; });
    };
    // EnsureBuckets signs in with both roles, and the sign-in service needs both sets of
    // credentials; CredentialsFor would throw later if one were absent.
    if (!someone(NatsRole::operator_) || !someone(NatsRole::signin)) {
        throw std::invalid_argument(
            "a local NATS server needs an operator to create its bucket and a sign-in service");
    }
    // CredentialsFor answers the player role by way of PlayerSignIn and does not look in the list,
    // so a listed player would not be found by role.
    if (someone(NatsRole::player)) {
        throw std::invalid_argument("players sign in as themselves: no user may have their role");
    }
}

// Keeps one account key across runs in signin-issuer.seed. A missing file, a seed that does not
// read and a key of another kind all lead to a new key, which is stored before it is used. This
// has to run before StartNodes, since LayOutNodes writes the public key into every node's
// configuration.
void LocalNatsServer::FindSigninIssuer() {
    const fs::path file = options_.folder / "signin-issuer.seed";
    const TextRead kept = ReadText(file);
    auto issuer = kept.missing ? std::nullopt : Nkey::FromSeed(kept.text);
    if (!issuer || issuer->Kind() != NkeyKind::account) {
        issuer = Nkey::Generate(NkeyKind::account);
        if (std::string error = WritePrivateFile(file, issuer->Seed()); !error.empty()) {
            throw NatsServerError(error);
        }
    }
    signinIssuerSeed_ = issuer->Seed();
    signinIssuer_ = issuer->PublicKey();
}

// The service gets the private seed, because it signs the answers, while the nodes' configuration
// gets only the public key. It needs running nodes and their buckets, so it starts after both.
void LocalNatsServer::StartSignIns(Clock::time_point deadline) {
    SignInServiceOptions service;
    service.signin = CredentialsFor(NatsRole::signin);
    service.reader = CredentialsFor(NatsRole::operator_);
    service.issuerSeed = signinIssuerSeed_;
    service.replicas = options_.nodes;
    signIns_ = std::make_unique<SignInService>(std::move(service), deadline);
}

// A password given in the options wins. Otherwise the one in the user's credentials file from an
// earlier run is kept, provided that file names the same user, and only then is a new one made.
// WriteCredentialsFiles stores the result, which is how the next run finds it.
void LocalNatsServer::FindPasswords() {
    for (NatsUser& user : options_.users) {
        if (!user.password.empty()) continue;
        const auto kept = ReadOnlineDatabase(CredentialsFile(user.name));
        user.password = kept && kept->user == user.name ? kept->password : GeneratePassword();
    }
}

// One node and a cluster keep their stores, logs and ports apart, so switching between them does
// not start a node on the other layout's store. Credentials and the issuer's seed lie one level up
// and are shared.
fs::path LocalNatsServer::Layout() const {
    return options_.folder / (options_.nodes == 1 ? "single" : "cluster");
}

std::vector<int> LocalNatsServer::AllNodes() const {
    std::vector<int> all;
    for (int i = 0; i < options_.nodes; ++i) all.push_back(i);
    return all;
}

// Lays out and starts every node, and returns once all are healthy; copies of the bucket are not
// looked at yet. CreateBucket calls it again to form a cluster anew, after Stop.
void LocalNatsServer::StartNodes(Clock::time_point deadline) {
    const fs::path portsFile = Layout() / "ports.json";
    std::vector<NodePorts> ports =
        ChoosePorts(static_cast<std::size_t>(options_.nodes), ReadPortsFile(portsFile));
    // Hashed once, outside the loop: the hashes are slow to make and do not depend on the ports,
    // so each attempt reuses them.
    const std::vector<HashedUser> users = HashPasswords(options_.users);
    const std::vector<int> all = AllNodes();
    for (int attempt = 1;; ++attempt) {
        LayOutNodes(ports, users);
        for (int i : all) Spawn(i);
        const auto failure = WaitUntil(all, Readiness::healthy, deadline);
        if (!failure) break;
        // Another program may have taken a port since it was chosen as free.
        const bool portTaken =
            ThisRunsLog(failure->node).find("address already in use") != std::string::npos;
        // Other failures would only repeat with new ports, so they are reported at once, as is a
        // clash on the third attempt.
        if (!portTaken || attempt == kStartAttempts) Fail(*failure);
        // All nodes stop, not just the one that failed: every configuration in a cluster lists the
        // cluster ports of all nodes, so new ports mean new files for each. The retry passes no
        // earlier ports to ChoosePorts.
        Stop();
        ports = ChoosePorts(ports.size(), {});
    }
    // Written only after the nodes came up healthy, so ports that clashed are not remembered for
    // the next run.
    if (std::string error = WritePortsFile(portsFile, ports); !error.empty()) {
        throw NatsServerError(error);
    }
}

void LocalNatsServer::LayOutNodes(const std::vector<NodePorts>& ports,
                                  const std::vector<HashedUser>& users) {
    // Destroys the earlier nodes along with their process objects; callers stop the processes
    // first.
    nodes_.clear();
    std::vector<int> routes;
    // A single node gets no routes. In a cluster each node gets the same list, its own cluster
    // port included.
    if (ports.size() > 1) {
        for (const NodePorts& node : ports) routes.push_back(node.cluster);
    }
    for (std::size_t i = 0; i < ports.size(); ++i) {
        Node node;
        // Names count from 1 while indexes count from 0: node 0 is "n1". MonitorIsOf compares this
        // name with the one the server reports.
        node.name = "n" + std::to_string(i + 1);
        node.folder = Layout() / node.name;
        node.ports = ports[i];
        const NodeConfig config{node.name, node.ports, node.folder / "store", routes};
        std::string error = MakePrivateFolder(node.folder);
        if (error.empty()) {
            error =
                WritePrivateFile(node.folder / "nats.conf",
                                 ServerConfigText(config, users, options_.bucket, signinIssuer_));
        }
        if (!error.empty()) throw NatsServerError(error);
        nodes_.push_back(std::move(node));
    }
}

void LocalNatsServer::Spawn(int node) {
    Node& n = At(node);
    std::error_code code;
    // The log is appended to across starts, so its present size marks where this run begins: with
    // 5000 bytes from before, ThisRunsLog reads from byte 5000. When the file does not exist yet,
    // the error code is set and the start is 0.
    const auto size = fs::file_size(LogFile(node), code);
    n.logStart = code ? 0 : size;
    // The new process starts before the assignment destroys the old object, so a process still
    // running must be stopped beforehand or both would want the same ports.
    n.process = std::make_unique<ChildProcess>(
        options_.program, std::vector<std::string>{"nats-server", "-c", ConfigFile(node).string()},
        LogFile(node));
}

namespace {

// Asks done until it answers true, with pauses that grow from the first poll to the longest;
// false when the deadline came first.
template <class Done>
bool PollUntil(Clock::time_point deadline, Done done) {
    // The pauses run 10, 20, 40, 80, 160 and then 200 ms, since 320 is cut to the longest.
    for (auto pause = kFirstHealthPoll;; pause = std::min(2 * pause, kLongestHealthPoll)) {
        // Asked before the clock is looked at, so done runs at least once even when the deadline
        // has already passed.
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        // The last pause is shortened to what is left, which gives one more question right at the
        // deadline.
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - Clock::now()));
    }
}

}  // namespace

// Waits until every node in which has reached readiness, and returns nothing then. A node is
// struck off once it gets there and is not asked again. A node whose process has ended fails the
// whole wait at once, without using up the deadline.
std::optional<LocalNatsServer::NodeFailure> LocalNatsServer::WaitUntil(
    const std::vector<int>& which, Readiness readiness, Clock::time_point deadline) {
    std::set<int> waiting(which.begin(), which.end());
    std::optional<NodeFailure> failure;
    const bool ended = PollUntil(deadline, [&] {
        for (auto it = waiting.begin(); it != waiting.end() && !failure;) {
            if (!Running(*it))
                failure = NodeFailure{*it, At(*it).process->Ending() + " while starting"};
            else
                it = Reached(*it, readiness) ? waiting.erase(it) : std::next(it);
        }
        return failure || waiting.empty();
    });
    if (ended) return failure;
    const char* what = readiness == Readiness::healthy
                           ? "did not answer healthy"
                           : "did not answer healthy with its copy of the bucket current";
    // After a timeout at least one node is still waiting, so begin() is valid; the one with the
    // lowest index is named.
    return NodeFailure{*waiting.begin(),
                       std::string(what) + " within " + Seconds(options_.startTimeout)};
}

// Nodes that are not running are passed over, so a killed node does not hold this up, and with
// none running the answer is true at once. False means the time ran out.
bool LocalNatsServer::WaitUntilCopiesCurrent(std::chrono::milliseconds within) {
    return PollUntil(Clock::now() + within, [this] {
        for (int node = 0; node < NodeCount(); ++node)
            if (Running(node) && !BucketCurrent(node)) return false;
        return true;
    });
}

bool LocalNatsServer::Reached(int node, Readiness readiness) {
    const Node& n = At(node);
    // A 200 alone is not enough: another program may hold the port, so the answering server must
    // also report this node's name and client port.
    if (HttpGetStatus(n.ports.monitor, "/healthz", kHealthRequestTimeout) != 200 ||
        !MonitorIsOf(n.ports.monitor, n.name, n.ports.client, kHealthRequestTimeout)) {
        return false;
    }
    return readiness == Readiness::healthy || BucketCurrent(node);
}

bool LocalNatsServer::BucketCurrent(int node) {
    if (NodeCount() == 1) return true;  // a single copy has nothing to catch up with
    const std::string stream = BucketStream();
    // The leader's sequence is read before the node's: with writes going on meanwhile, the
    // node's copy then holds at least what the leader held a moment earlier.
    const std::optional<uint64_t> leaderHeld = LeaderSequence(stream, node);
    const auto copy = ReadStreamReplica(At(node).ports.monitor, stream, kHealthRequestTimeout);
    // While the node knows of no leader, during an election for instance, there is nothing to
    // measure its copy against.
    if (!copy || copy->leader.empty()) return false;
    // The leader's own copy is the measure for the others. This has to come before the comparison,
    // because LeaderSequence skips this node and finds no leader in that case.
    if (copy->leader == At(node).name) return true;
    // If the leader held 120, a copy at 118 is behind and one at 120 or beyond is current. When no
    // leader answered, the copy counts as not current and the poll asks again.
    return leaderHeld && copy->lastSequence >= *leaderHeld;
}

std::optional<uint64_t> LocalNatsServer::LeaderSequence(const std::string& stream, int except) {
    for (int i = 0; i < NodeCount(); ++i) {
        if (i == except || !Running(i)) continue;
        const auto copy = ReadStreamReplica(At(i).ports.monitor, stream, kHealthRequestTimeout);
        // Only a node that names itself as leader counts. A follower also reports who leads, but
        // the sequence it gives is that of its own copy.
        if (copy && copy->leader == At(i).name) return copy->lastSequence;
    }
    return std::nullopt;
}

std::string LocalNatsServer::BucketStream() const {
    // The client library keeps a bucket in a stream named with this prefix.
    return "KV_" + options_.bucket;
}

std::string LocalNatsServer::ThisRunsLog(int node) const {
    const TextRead read = ReadText(LogFile(node));
    const std::size_t start = static_cast<std::size_t>(At(node).logStart);
    // A log shorter than the recorded start gives an empty text, where substr would throw.
    return start < read.text.size() ? read.text.substr(start) : "";
}

void LocalNatsServer::Fail(const NodeFailure& failure) const {
    throw NatsServerError("nats-server node " + NodeName(failure.node) + " " + failure.reason +
                          "; its log: " + LogFile(failure.node).string() +
                          LastLines(ThisRunsLog(failure.node)));
}

// Creates the buckets, and forms the cluster again when it refuses to place them. Each formation
// gets at most 15 s of the common deadline; a single node has no placement to wait for and gets
// all of it.
void LocalNatsServer::CreateBucket(Clock::time_point deadline) {
    for (;;) {
        // A cluster that formed on a loaded machine has been seen to refuse the placement of a
        // replicated bucket ("no suitable peers") for a minute and more; formed again, it places
        // it at once.
        const auto attemptEnd =
            options_.nodes > 1 ? std::min(deadline, Clock::now() + kPlacementPatience) : deadline;
        const std::string error = EnsureBuckets(attemptEnd);
        if (error.empty()) return;
        const bool unplaced = error.find("no suitable peers") != std::string::npos;
        // Forming again is worth it only if a full 15 s remain. With 20 s left at the start of an
        // attempt that uses its 15 s, only 5 s remain and the error is thrown.
        if (!unplaced || Clock::now() + kPlacementPatience > deadline) {
            throw NatsServerError(error + "; the nodes' logs are in " + Layout().string());
        }
        Log::Info("nats: the cluster did not place its bucket (" + error + "); starting it again");
        Stop();
        // The stores on disk stay, and the ports file written by the earlier start offers the same
        // ports again.
        StartNodes(deadline);
    }
}

// The tree's bucket, as the operator, and the sign-in service's, as that service.
std::string LocalNatsServer::EnsureBuckets(Clock::time_point deadline) const {
    const NatsCredentials op = CredentialsFor(NatsRole::operator_);
    // Each bucket has as many copies as there are nodes, so every node holds one; BucketCurrent
    // relies on that when it asks any node for its copy.
    std::string error = EnsureBucket(ClientUrls(), op.user, op.password,
                                     BucketSpec{options_.bucket, options_.nodes}, deadline);
    if (!error.empty()) return error;
    const NatsCredentials signin = CredentialsFor(NatsRole::signin);
    return EnsureBucket(ClientUrls(), signin.user, signin.password,
                        BucketSpec{std::string(kSignInsBucket), options_.nodes}, deadline);
}

// Runs last, when the ports can no longer change, because the files hold the nodes' addresses
// besides the passwords.
void LocalNatsServer::WriteCredentialsFiles() const {
    for (const NatsUser& user : options_.users) {
        const std::string error =
            WriteOnlineDatabase(CredentialsFile(user.name), Credentials(user.name));
        if (!error.empty()) throw NatsServerError(error);
    }
}

std::vector<std::string> LocalNatsServer::ClientUrls() const {
    std::vector<std::string> urls;
    for (int i = 0; i < NodeCount(); ++i) urls.push_back(ClientUrl(i));
    return urls;
}

std::string LocalNatsServer::ClientUrl(int node) const {
    return "nats://127.0.0.1:" + std::to_string(At(node).ports.client);
}

const NodePorts& LocalNatsServer::Ports(int node) const {
    return At(node).ports;
}

std::string LocalNatsServer::NodeName(int node) const {
    return At(node).name;
}

fs::path LocalNatsServer::ConfigFile(int node) const {
    return At(node).folder / "nats.conf";
}

fs::path LocalNatsServer::LogFile(int node) const {
    return At(node).folder / "server.log";
}

std::optional<int> LocalNatsServer::NodeOfUrl(std::string_view url) const {
    const std::size_t colon = url.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    int port = 0;
    const char* first = url.data() + colon + 1;
    const auto [end, error] = std::from_chars(first, url.data() + url.size(), port);
    if (error != std::errc() || end == first) return std::nullopt;
    return NodeOfPort(port);
}

std::optional<int> LocalNatsServer::NodeOfPort(int port) const {
    for (int i = 0; i < NodeCount(); ++i) {
        // Only client ports are compared; a monitoring or cluster port belongs to no node here.
        if (At(i).ports.client == port) return i;
    }
    return std::nullopt;
}

bool LocalNatsServer::Running(int node) {
    Node& n = At(node);
    // There is no process object between LayOutNodes and Spawn. Asking also reaps a process that
    // has ended, which is why this method is not const.
    return n.process != nullptr && n.process->Running();
}

pid_t LocalNatsServer::Pid(int node) {
    return Running(node) ? At(node).process->Pid() : 0;
}

std::string LocalNatsServer::Ending(int node) {
    // Running comes first because that call notices an end and records how it came about; without
    // it Ending could still be empty for a process already gone.
    if (Running(node) || At(node).process == nullptr) return {};
    return At(node).process->Ending();
}

NatsCredentials LocalNatsServer::Credentials(std::string_view user) const {
    for (const NatsUser& known : options_.users) {
        if (known.name == user) {
            // Carries the addresses of all nodes, not of one, so a client can move to another when
            // its node goes down.
            return NatsCredentials{ClientUrls(), known.name, known.password, options_.bucket, ""};
        }
    }
    throw std::out_of_range("no user \"" + std::string(user) + "\" on the local NATS server");
}

NatsCredentials LocalNatsServer::CredentialsFor(NatsRole role) const {
    // No listed user has the player role, so this signs in as a player whose name is the role's
    // own.
    if (role == NatsRole::player) return PlayerSignIn(std::string(RoleName(role)));
    for (const NatsUser& known : options_.users) {
        if (known.role == role) return Credentials(known.name);
    }
    throw std::out_of_range("no " + std::string(RoleName(role)) + " on the local NATS server");
}

NatsCredentials LocalNatsServer::PlayerSignIn(const std::string& player,
                                              const std::string& game) const {
    // Several threads may ask for players at once, and even this const method changes the map of
    // secrets.
    std::lock_guard lock(playerSecretsMutex_);
    // try_emplace leaves an existing entry alone, so a player who signs in again gets the same
    // secret; a new one is made only for a name not seen before.
    auto [secret, made] = playerSecrets_.try_emplace(player);
    if (made) secret->second = GeneratePassword();
    return NatsCredentials{ClientUrls(), player, secret->second, options_.bucket, game};
}

fs::path LocalNatsServer::CredentialsFile(std::string_view user) const {
    return options_.folder / (std::string(user) + ".json");
}

void LocalNatsServer::KillNode(int node) {
    // The process object stays after the kill, so Ending and the log can still be read. A node
    // that is already down is left as it is.
    if (Running(node)) At(node).process->Kill();
}

void LocalNatsServer::RestartNode(int node) {
    const auto deadline = Clock::now() + options_.startTimeout;
    // A node killed while the cluster was still settling has been seen to come back with its
    // copy of the bucket stuck ("group node unhealthy") for a minute and more; started once
    // more, it catches up. So it gets half the time, then a second start.
    const auto firstTry = Clock::now() + options_.startTimeout / 2;
    KillNode(node);
    Spawn(node);
    // The reason for the first failure is dropped; only the second one is thrown.
    if (!WaitUntil({node}, Readiness::caughtUp, firstTry)) return;
    KillNode(node);
    Spawn(node);
    if (auto failure = WaitUntil({node}, Readiness::caughtUp, deadline)) Fail(*failure);
}

// Leaves nodes_ filled, so names, ports, logs and endings can still be asked for afterwards. It
// may run before any node exists or more than once: the service pointer is then empty, and nodes
// without a process are passed over.
void LocalNatsServer::Stop() {
    // The service first: its connections would otherwise wait for nodes that are gone.
    signIns_.reset();
    std::vector<ChildProcess*> running;
    for (Node& node : nodes_) {
        if (node.process != nullptr) running.push_back(node.process.get());
    }
    // One call for all nodes lets them shut down side by side within a single stopTimeout instead
    // of one wait after another.
    ChildProcess::StopAll(running, options_.stopTimeout);
}

LocalNatsServer::Node& LocalNatsServer::At(int node) {
    // at() throws std::out_of_range for an index with no node; a negative one turns into a huge
    // unsigned number and is refused the same way.
    return nodes_.at(static_cast<std::size_t>(node));
}

const LocalNatsServer::Node& LocalNatsServer::At(int node) const {
    return nodes_.at(static_cast<std::size_t>(node));
}

}  // namespace engine

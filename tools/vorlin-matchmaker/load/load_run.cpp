/*
 * Runs a whole load test in one process: it starts a server in a temporary folder, signs the
 * devices in, has them paired, plays some of the resulting games and prints the figures of each
 * step. LoadRun takes the steps in order, each returning 0 or an exit code that ends the run, and
 * all of them measure against one deadline fixed when the run is built. Connections made in one
 * step are held for the later ones, so teardown follows a set order: devices, then matchmakers,
 * then the server, then its folder. Pairing problems are remembered and fail the run only after
 * the games have been played.
 */
#include "load/load_run.h"

#include <stdlib.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>
#include <thread>

#include "core/matchmaker.h"
#include "core/tree_layout.h"
#include "engine/natsserver/local_nats_server.h"
#include "load/connection_plan.h"
#include "load/connection_pool.h"
#include "load/log_tally.h"
#include "load/pairing_check.h"
#include "load/server_monitor.h"
#include "load/simulated_games.h"
#include "load/waiting_players.h"

namespace vorlin::matchmaker {

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// The devices join within this long, evenly.
constexpr auto kJoinWindow = std::chrono::seconds(2);
constexpr auto kWatchBound = std::chrono::seconds(15);
constexpr auto kTick = std::chrono::seconds(1);
constexpr auto kCopiesBound = std::chrono::seconds(15);
// A device does not wait for its listeners before it plays; the run waits this long at most, so
// that the delivery times start from listening devices.
constexpr auto kListenBound = std::chrono::seconds(60);
constexpr std::size_t kProblemsShown = 10;

// A fresh folder for the server's state; kept, and named, when the run failed.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vorlin-load-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        if (keep_) {
            std::cerr << "load run: kept " << path_.string() << " for its logs\n";
            return;
        }
        // With an error code remove_all reports a failed removal there instead of throwing out of
        // the destructor; leftover files do not change the run's result.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }
    void Keep() { keep_ = true; }

  private:
    fs::path path_;
    bool keep_ = false;
};

// A matchmaker's Tick every second, as the service does it.
class Ticker {
  public:
    explicit Ticker(Matchmaker& matchmaker)
        : thread_([this, &matchmaker] {
              // A wait that times out returns false and leads to a Tick; one that sees stopped_
              // returns true and ends the loop. The lock is held during Tick, so the destructor
              // cannot set stopped_ until a running Tick has returned.
              std::unique_lock lock(mutex_);
              while (!wake_.wait_for(lock, kTick, [this] { return stopped_; })) matchmaker.Tick();
          }) {}
    ~Ticker() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    // Declared last so that the mutex, the condition variable and the flag exist before the thread
    // starts to use them.
    std::thread thread_;
};

// The matchmakers of the run, each on a connection of its own with its pairings on a few more,
// ticking.
class Matchmakers {
  public:
    Matchmakers(const std::vector<engine::Database>& connections,
                const std::vector<std::vector<engine::Database>>& pairingConnections) {
        for (std::size_t i = 0; i < connections.size(); ++i) {
            MatchmakerOptions options;
            options.pairingDatabases = pairingConnections[i];
            // Each matchmaker is told its own index and the total: with two of them, 0 of 2 and 1
            // of 2.
            options.share.index = static_cast<int>(i);
            options.share.count = static_cast<int>(connections.size());
            matchmakers_.push_back(std::make_unique<Matchmaker>(connections[i], options));
        }
    }
    ~Matchmakers() {
        // The tickers hold references to the matchmakers. Clearing them joins their threads first,
        // so no Tick runs during or after a Stop.
        tickers_.clear();
        for (auto& matchmaker : matchmakers_) matchmaker->Stop();
    }
    Matchmakers(const Matchmakers&) = delete;
    Matchmakers& operator=(const Matchmakers&) = delete;

    bool Start() {
        // All are started before the first wait, so they get ready side by side. The wait bound
        // applies to each in turn, not to the group. On a false return the tickers made so far
        // keep running until the destructor ends them.
        for (auto& matchmaker : matchmakers_) matchmaker->Start();
        for (auto& matchmaker : matchmakers_) {
            if (!matchmaker->WaitUntilWatching(kWatchBound)) return false;
            tickers_.push_back(std::make_unique<Ticker>(*matchmaker));
        }
        return true;
    }
    std::vector<std::uint64_t> GamesMade() const {
        std::vector<std::uint64_t> made;
        for (const auto& matchmaker : matchmakers_) made.push_back(matchmaker->GamesMade());
        return made;
    }

  private:
    std::vector<std::unique_ptr<Matchmaker>> matchmakers_;
    std::vector<std::unique_ptr<Ticker>> tickers_;
};

// Turns the callback read into a blocking one: the caller waits until the value or the error has
// arrived. An empty result stands for a failed read, whose reason has been printed by then. The
// promise is shared by both callbacks, so it lives for as long as either of them is held.
std::optional<engine::Json> ReadOnce(const engine::Database& database, std::string_view path) {
    auto read = std::make_shared<std::promise<std::optional<engine::Json>>>();
    database.Root().Child(path).GetValueOnce(
        [read](const engine::Snapshot& snapshot) { read->set_value(snapshot.Value()); },
        [read, where = std::string(path)](const engine::DatabaseError& error) {
            std::cerr << "load run: reading " << where << " failed: " << error.message << "\n";
            read->set_value(std::nullopt);
        });
    return read->get_future().get();
}

double Seconds(SteadyClock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

int Fail(const std::string& why) {
    std::cout << "load run: FAILED: " << why << std::endl;
    return 1;
}

// Lets go of many connections at once: each one's close waits for its threads.
void CloseAll(std::vector<engine::Database>& connections) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> closers;
    for (int i = 0; i < 16; ++i) {
        closers.emplace_back([&] {
            for (std::size_t at = next++; at < connections.size(); at = next++) {
                // Moving the entry into a local lets go of it at the end of this pass, on this
                // thread, so up to sixteen closes can wait side by side. When several entries
                // share one connection, letting go of one does not close it while others remain.
                const engine::Database gone = std::move(connections[at]);
            }
        });
    }
    for (std::thread& closer : closers) closer.join();
    connections.clear();
}

// Everything a run holds, and its steps in order.
class LoadRun {
  public:
    // The deadline counts from here, so the time for signing in, pairing and playing all comes out
    // of the same limit. The server is held by reference and must outlive the run.
    LoadRun(engine::LocalNatsServer& server, const LoadRunOptions& options)
        : server_(server), options_(options), deadline_(SteadyClock::now() + options.timeLimit) {
        std::vector<int> ports;
        for (int node = 0; node < server.NodeCount(); ++node) {
            ports.push_back(server.Ports(node).monitor);
        }
        monitor_.emplace(std::move(ports));
    }
    // The map goes first because it holds further handles to the game connections; with them still
    // there, CloseAll would not release the last ones. For the same reason the waiting players,
    // which were given the device connections, are dropped before those are closed.
    ~LoadRun() {
        // The devices' connections before the matchmakers', whose pairings may still run.
        gameConnectionOf_.clear();
        CloseAll(gameConnections_);
        players_.reset();
        CloseAll(deviceConnections_);
        matchmakers_.reset();
    }

    // A non-zero code from a step ends the run there. A pairing failure is different: Pair returns
    // 0 and leaves the text in pairingFailure_, which becomes the result once the games are
    // played, or at once when no games were asked for. A failure while connecting or playing the
    // games is reported in its place.
    int Run() {
        if (int code = Connect(); code != 0) return code;
        if (int code = Pair(); code != 0) return code;
        if (options_.games == 0) return pairingFailure_.empty() ? 0 : Fail(pairingFailure_);
        if (int code = ConnectGames(); code != 0) return code;
        if (int code = Play(); code != 0) return code;
        return pairingFailure_.empty() ? 0 : Fail(pairingFailure_);
    }

    // The last sample, once every device's listeners have gone.
    void ReportServers() {
        // This is called after a failed run too, so the servers' figures are printed either way.
        monitor_->Stop();
        std::printf("servers (start / peak / end; memory and store at the peak / end):\n");
        const std::vector<NodeSeries> series = monitor_->Series();
        for (std::size_t node = 0; node < series.size(); ++node) {
            std::printf(
                "  %s\n",
                DescribeSeries(server_.NodeName(static_cast<int>(node)), series[node]).c_str());
        }
        std::printf("threads of this process: peak %ld\n", peakThreads_);
    }

  private:
    // The peak is the highest of the samples taken at these calls, at the end of a step or just
    // before its teardown; a short rise between two calls does not show.
    void NoteThreads() { peakThreads_ = std::max(peakThreads_, ThreadsOfThisProcess()); }

    // Every device's connection, signed in, before anything is timed; the matchmakers.
    int Connect() {
        const ProcessRoom room = ReadProcessRoom();
        plan_ =
            PlanConnections(options_.players, options_.connections, room, options_.ownConnections);
        std::vector<engine::NatsSettings> settings;
        // The devices' own connections come first and the shared ones after them. MakeConnections
        // keeps this order, and the index arithmetic below depends on it.
        for (int i = 0; i < plan_.ownDevices; ++i) {
            settings.push_back(SettingsOf(server_.PlayerSignIn(DevicePlayerId(i))));
        }
        const engine::NatsSettings operatorSettings =
            SettingsOf(server_.CredentialsFor(engine::NatsRole::operator_));
        for (int i = 0; i < plan_.sharedConnections; ++i) settings.push_back(operatorSettings);
        const MadeConnections made = MakeConnections(settings, deadline_);
        NoteThreads();
        std::printf(
            "connections: %d devices with a connection of their own, %d on %d shared ones "
            "(room for %ld threads and %ld files); %zu connections signed in in %.2f s\n",
            plan_.ownDevices, options_.players - plan_.ownDevices, plan_.sharedConnections,
            room.threads, room.files, made.databases.size(), Seconds(made.took));
        std::fflush(stdout);
        // One missing connection is enough to fail, since a device without one could not be paired
        // and the timings would not cover the full load.
        if (made.connected != made.databases.size()) {
            return Fail(std::to_string(made.databases.size() - made.connected) +
                        " connections not signed in within the time limit");
        }
        for (int i = 0; i < options_.players; ++i) {
            // Devices past the own ones take the shared connections in rotation. With 10 devices,
            // 6 of them on their own connections, and 2 shared ones, devices 6 and 8 get entry 6
            // and devices 7 and 9 get entry 7. When every device has its own connection the
            // remainder is not evaluated, so zero shared connections do not divide by zero.
            deviceConnections_.push_back(
                i < plan_.ownDevices
                    ? made.databases[static_cast<std::size_t>(i)]
                    : made.databases[static_cast<std::size_t>(
                          plan_.ownDevices + (i - plan_.ownDevices) % plan_.sharedConnections)]);
        }
        const auto matchmakers = static_cast<std::size_t>(options_.matchmakers);
        std::vector<engine::NatsSettings> services(
            matchmakers, SettingsOf(server_.CredentialsFor(engine::NatsRole::matchmaker)));
        services.push_back(services.front());  // the observer that checks the pairing
        const auto pairing = static_cast<std::size_t>(options_.pairingConnections);
        // The list is now one entry for each matchmaker, one more, and then the pairing
        // connections. With 2 matchmakers and 3 pairing connections each, those are entries 0 and
        // 1, entry 2, and entries 3 to 8.
        services.resize(services.size() + matchmakers * pairing, services.front());
        serviceConnections_ = MakeConnections(services, deadline_).databases;
        std::vector<std::vector<engine::Database>> pools(matchmakers);
        // The pairing connections are dealt out in turn, starting after the first matchmakers + 1
        // entries. In the same example matchmaker 0 gets entries 3, 5 and 7, and matchmaker 1 gets
        // 4, 6 and 8.
        for (std::size_t i = 0; i < matchmakers * pairing; ++i)
            pools[i % matchmakers].push_back(serviceConnections_[matchmakers + 1 + i]);
        matchmakers_.emplace(
            std::vector<engine::Database>(
                serviceConnections_.begin(),
                serviceConnections_.begin() + static_cast<std::ptrdiff_t>(matchmakers)),
            pools);
        if (!matchmakers_->Start()) return Fail("the matchmakers are not watching");
        return 0;
    }

    // Has the devices join and waits for their pairings, then compares what the devices were told
    // with the queue and the games read from the database. Games that pass the check go to games_,
    // cut to the number to be played, for ConnectGames and Play.
    int Pair() {
        players_.emplace(deviceConnections_);
        const auto joinStart = SteadyClock::now();
        players_->Join(kJoinWindow);
        if (!players_->WaitUntilPaired(deadline_)) {
            return Fail(std::to_string(players_->PairedCount()) + " of " +
                        std::to_string(options_.players) +
                        " devices paired within the time limit of " +
                        std::to_string(options_.timeLimit.count()) + " s");
        }
        // Taken before the checks below, so the printed time covers joining and pairing but not
        // the reads and comparisons.
        const auto span = SteadyClock::now() - joinStart;
        NoteThreads();
        players_->Stop();
        server_.WaitUntilCopiesCurrent(kCopiesBound);
        const engine::Database& observer = serviceConnections_.back();
        const auto queue = ReadOnce(observer, kQueueNode);
        const auto games = ReadOnce(observer, kGamesNode);
        if (!queue || !games) return Fail("the queue and the games could not be read");
        PairingCheck check = CheckPairing(players_->Pairings(), *queue, *games);
        // Only the first ten problems are printed; the failure text below carries the full count.
        for (std::size_t i = 0; i < check.problems.size() && i < kProblemsShown; ++i) {
            std::cout << "load run: " << check.problems[i] << "\n";
        }
        // The games that are right are still played, for their figures.
        if (!check.problems.empty()) {
            pairingFailure_ = std::to_string(check.problems.size()) + " problems with the pairing";
            std::cout << "load run: " << pairingFailure_ << "; playing the games that are right"
                      << std::endl;
        }
        std::uint64_t made = 0;
        std::string byEach;
        for (const std::uint64_t each : matchmakers_->GamesMade()) {
            made += each;
            // Builds the list for the messages, such as "40 + 38" for two matchmakers, while made
            // holds the sum, here 78.
            byEach += (byEach.empty() ? "" : " + ") + std::to_string(each);
        }
        // A game that one matchmaker paired and the other rolled forward from claims left
        // standing counts with both: more is no fault (the tree was checked above), fewer is.
        if (check.problems.empty() && made < check.games.size()) {
            // This is tested only when the check found no problems, so a pairing already reported
            // as wrong does not stop the good games from being played.
            return Fail("the matchmakers made " + byEach + " games, not " +
                        std::to_string(check.games.size()));
        }
        std::printf(
            "pairing: %d devices, %zu games right (%s made by each matchmaker), all known "
            "within %.2f s of the first join; last join to last pairing %.2f s; join to "
            "paired: %s\n",
            options_.players, check.games.size(), byEach.c_str(), Seconds(span),
            Seconds(players_->LastJoinToLastPairing()),
            Describe(players_->PairingTimes().Figures()).c_str());
        std::fflush(stdout);
        games_ = std::move(check.games);
        // The option is an upper bound: with fewer good games than asked for, all of them are
        // played and the run goes on.
        if (games_.size() > static_cast<std::size_t>(options_.games)) {
            games_.resize(static_cast<std::size_t>(options_.games));
        }
        return 0;
    }

    // As the app opens a game: a connection of the game's own, signed in for it.
    int ConnectGames() {
        // settings and owners grow together: entry i of one belongs to entry i of the other. That
        // is what lets the connections be matched to their players after they are made.
        std::vector<engine::NatsSettings> settings;
        std::vector<std::string> owners;
        for (const GameSeats& game : games_) {
            for (const std::string& player : game.players) {
                // The player id is read as one leading character followed by the device's index,
                // so "x12" gives 12. The format of the ids must keep to this, as stoi throws on
                // text that does not begin with a number.
                const int index = std::stoi(player.substr(1));
                if (index < plan_.ownDevices) {
                    settings.push_back(SettingsOf(server_.PlayerSignIn(player, game.gameId)));
                    owners.push_back(player);
                } else {
                    // A device on a shared connection signs in to nothing new here and plays over
                    // the connection it was paired on.
                    gameConnectionOf_.insert_or_assign(
                        player, deviceConnections_[static_cast<std::size_t>(index)]);
                }
            }
        }
        const MadeConnections made = MakeConnections(settings, deadline_);
        NoteThreads();
        std::printf("game connections: %zu signed in for their games in %.2f s\n",
                    made.databases.size(), Seconds(made.took));
        std::fflush(stdout);
        if (made.connected != made.databases.size()) {
            return Fail(std::to_string(made.databases.size() - made.connected) +
                        " game connections not signed in within the time limit");
        }
        for (std::size_t i = 0; i < owners.size(); ++i) {
            gameConnectionOf_.insert_or_assign(owners[i], made.databases[i]);
        }
        // Kept beside the map so that the destructor can close these many at once with CloseAll;
        // connections shared by devices are not in this list.
        gameConnections_ = made.databases;
        return 0;
    }

    int Play() {
        SimulatedGames games(gameConnectionOf_, games_, static_cast<std::size_t>(options_.moves),
                             options_.thinking);
        const auto listenStart = SteadyClock::now();
        // The wait ends at the earlier of the two times: with 20 seconds left before the deadline
        // it lasts 20 seconds at most, not 60. Listeners that are still silent then do not fail
        // the run.
        const bool listening = games.Listen(std::min(deadline_, listenStart + kListenBound));
        const auto [started, listeners] = games.ListenersStarted();
        std::printf("listeners: %zu of %zu heard their nodes within %.2f s%s\n", started, listeners,
                    Seconds(SteadyClock::now() - listenStart),
                    listening ? "" : "; the games start all the same");
        std::fflush(stdout);
        NoteThreads();
        const auto start = SteadyClock::now();
        games.Play();
        const bool over = games.WaitUntilOver(deadline_);
        // Measured before Stop, so winding the games down is not counted as playing time.
        const auto span = SteadyClock::now() - start;
        NoteThreads();
        games.Stop();
        // The figures are printed before any of the checks below, so a run that fails them still
        // shows what it measured.
        const DurationFigures delivery = games.DeliveryTimes().Figures();
        std::printf(
            "games: %d games of %d moves at once, players thinking %lld ms on average, %zu moves "
            "heard in %.2f s; append to the other device hearing it: %s\n",
            static_cast<int>(games_.size()), options_.moves,
            static_cast<long long>(options_.thinking.count()), delivery.count, Seconds(span),
            Describe(delivery).c_str());
        if (!over) {
            return Fail(std::to_string(games.GamesOver()) + " of " + std::to_string(games_.size()) +
                        " games over within the time limit of " +
                        std::to_string(options_.timeLimit.count()) + " s");
        }
        // Reasons are printed for a limited number of games, while the test below uses the full
        // count of failed ones.
        for (const std::string& failure : games.Failures(kProblemsShown)) {
            std::cout << "load run: game " << failure << "\n";
        }
        if (games.GamesFailed() > 0) {
            return Fail(std::to_string(games.GamesFailed()) + " games failed");
        }
        // A move is expected to be heard once, by the other device: 100 games of 48 moves give
        // 4800. This comes after the checks for unfinished and failed games, which would also
        // lower the count and have a clearer message.
        const auto expected = games_.size() * static_cast<std::size_t>(options_.moves);
        if (delivery.count != expected) {
            return Fail(std::to_string(delivery.count) + " moves heard of " +
                        std::to_string(expected));
        }
        std::printf("ends: both devices of all %zu games ended with the same match\n",
                    games_.size());
        return 0;
    }

    engine::LocalNatsServer& server_;
    const LoadRunOptions options_;
    const SteadyClock::time_point deadline_;
    // Set by Connect and read again by ConnectGames, which must agree with it on which devices
    // have connections of their own.
    ConnectionPlan plan_;
    std::string pairingFailure_;  // the games that are right are played all the same
    long peakThreads_ = 0;
    std::optional<ServerMonitor> monitor_;
    // As a member this outlives the matchmakers, which the destructor's body has already dropped
    // when the members are destroyed.
    std::vector<engine::Database> serviceConnections_;
    std::vector<engine::Database> deviceConnections_;
    std::optional<Matchmakers> matchmakers_;
    std::optional<WaitingPlayers> players_;
    std::vector<GameSeats> games_;
    std::map<std::string, engine::Database> gameConnectionOf_;
    std::vector<engine::Database> gameConnections_;
};

}  // namespace

int RunLoadRun(const LoadRunOptions& options) {
    // Declared before the server so that it is destroyed after it: the folder is removed only when
    // the server that writes to it is gone.
    std::optional<ScratchFolder> folder;
    std::optional<engine::LocalNatsServer> server;
    try {
        folder.emplace();
        engine::LocalNatsServerOptions serverOptions;
        serverOptions.folder = folder->Path();
        serverOptions.nodes = options.nodes;
        server.emplace(serverOptions);
    } catch (const std::exception& error) {
        // The folder is empty here when making it was itself what failed; otherwise it is kept, as
        // it may hold the server's logs.
        if (folder) folder->Keep();
        std::cerr << "load run: cannot start the server: " << error.what() << "\n";
        return 1;
    }
    std::printf(
        "load run: %d devices, %d games, %d-node server, %d matchmakers, time limit %lld s\n",
        options.players, options.games, options.nodes, options.matchmakers,
        static_cast<long long>(options.timeLimit.count()));
    std::fflush(stdout);
    int code = 0;
    {
        // The tally's scope encloses the run's, so lines logged while the connections close are
        // counted too, and the totals are printed after that.
        const LogTally log;
        {
            LoadRun run(*server, options);
            code = run.Run();
            run.ReportServers();
        }
        std::printf("log: %zu pairings, watch restarts (\"watching again\"): %s; %zu errors\n",
                    log.Pairings(), log.DescribeRestarts().c_str(), log.Errors());
    }
    // By now the run has been destroyed and its connections let go, so the server stops after its
    // clients.
    server->Stop();
    // Keep must be called before the return, since the folder's destructor decides by that flag
    // whether to delete it.
    if (code != 0) folder->Keep();
    if (code == 0) std::cout << "load run: passed" << std::endl;
    return code;
}

}  // namespace vorlin::matchmaker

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
#include "engine/nats/nats_tree_database.h"
#include "engine/natsserver/local_nats_server.h"
#include "load/log_tally.h"
#include "load/pairing_check.h"
#include "load/simulated_games.h"
#include "load/waiting_players.h"

namespace vorlin::matchmaker {

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// The players join within this long, evenly.
constexpr auto kJoinWindow = std::chrono::seconds(2);
constexpr auto kWatchBound = std::chrono::seconds(15);
constexpr auto kTick = std::chrono::seconds(1);

// A fresh folder for the server's state; kept, and named, when the run failed.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vorlin-load-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        if (keep_) {
            std::cerr << "load run: kept " << path_.string() << " for its logs\n";
            return;
        }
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

// The matchmaker's Tick every second, as the service does it.
class Ticker {
  public:
    explicit Ticker(Matchmaker& matchmaker)
        : thread_([this, &matchmaker] {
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
    std::thread thread_;
};

engine::Database Connect(const engine::LocalNatsServer& server, engine::NatsRole role) {
    const engine::NatsCredentials credentials = server.CredentialsFor(role);
    engine::NatsSettings settings;
    settings.servers = credentials.servers;
    settings.user = credentials.user;
    settings.password = credentials.password;
    settings.bucket = credentials.bucket;
    return engine::Database(std::make_shared<engine::NatsTreeDatabase>(std::move(settings)));
}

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

// The games the players were put in, checked, with the connection of each seat.
std::optional<std::vector<GameSeats>> CheckedGames(const engine::Database& observer,
                                                   const WaitingPlayers& players) {
    const auto queue = ReadOnce(observer, kQueueNode);
    const auto games = ReadOnce(observer, kGamesNode);
    if (!queue || !games) return std::nullopt;
    PairingCheck check = CheckPairing(players.GamesSeen(), *queue, *games);
    for (std::size_t i = 0; i < check.problems.size() && i < 10; ++i) {
        std::cout << "load run: " << check.problems[i] << "\n";
    }
    if (!check.problems.empty()) return std::nullopt;
    for (GameSeats& game : check.games) {
        for (int seat = 0; seat < 2; ++seat) {
            game.connections[seat] = players.ConnectionOf(game.players[seat]);
        }
    }
    return std::move(check.games);
}

int PlayGames(const std::vector<engine::Database>& connections, std::vector<GameSeats> seats,
              const LoadRunOptions& options, SteadyClock::time_point deadline) {
    seats.resize(static_cast<std::size_t>(options.games));
    SimulatedGames games(connections, std::move(seats), options.moves);
    if (!games.Listen(deadline)) return Fail("the games' listeners did not start in time");
    const auto start = SteadyClock::now();
    games.Play();
    if (!games.WaitUntilOver(deadline)) {
        return Fail(std::to_string(games.GamesOver()) + " of " + std::to_string(options.games) +
                    " games over within the time limit of " +
                    std::to_string(options.timeLimit.count()) + " s");
    }
    const auto span = SteadyClock::now() - start;
    games.Stop();
    const DurationFigures delivery = games.DeliveryTimes().Figures();
    std::printf(
        "games: %d games of %d moves at once, %zu moves heard in %.2f s; append to the "
        "other player's listener: %s\n",
        options.games, options.moves, delivery.count, Seconds(span), Describe(delivery).c_str());
    if (games.GamesFailed() > 0) {
        return Fail(std::to_string(games.GamesFailed()) + " games had a failed move");
    }
    const auto expected = static_cast<std::size_t>(options.games) * options.moves;
    if (delivery.count != expected) {
        return Fail(std::to_string(delivery.count) + " moves heard of " + std::to_string(expected));
    }
    return 0;
}

int PairAndPlay(const engine::LocalNatsServer& server, const LoadRunOptions& options,
                SteadyClock::time_point deadline) {
    const engine::Database service = Connect(server, engine::NatsRole::matchmaker);
    Matchmaker matchmaker(service);
    matchmaker.Start();
    if (!matchmaker.WaitUntilWatching(kWatchBound)) return Fail("the matchmaker is not watching");
    const Ticker ticker(matchmaker);

    // A few connections carry every simulated player's writes, which no player's own sign-in
    // may: they sign in as the operator.
    std::vector<engine::Database> connections;
    for (int i = 0; i < options.connections; ++i) {
        connections.push_back(Connect(server, engine::NatsRole::operator_));
    }
    WaitingPlayers players(connections, options.players);
    const auto joinStart = SteadyClock::now();
    players.Join(kJoinWindow);
    if (!players.WaitUntilPaired(deadline)) {
        return Fail(std::to_string(players.PairedCount()) + " of " +
                    std::to_string(options.players) + " players paired within the time limit of " +
                    std::to_string(options.timeLimit.count()) + " s");
    }
    const auto pairingSpan = SteadyClock::now() - joinStart;
    players.Stop();
    const auto games = CheckedGames(Connect(server, engine::NatsRole::matchmaker), players);
    if (!games) return Fail("the pairing is wrong");
    if (matchmaker.GamesMade() != games->size()) {
        return Fail("the matchmaker made " + std::to_string(matchmaker.GamesMade()) + " games");
    }
    std::printf(
        "pairing: %d players in %zu games, each paired once, all within %.2f s of the "
        "first join; join to game id: %s\n",
        options.players, games->size(), Seconds(pairingSpan),
        Describe(players.PairingTimes().Figures()).c_str());
    if (options.games == 0) return 0;
    return PlayGames(connections, *games, options, deadline);
}

}  // namespace

int RunLoadRun(const LoadRunOptions& options) {
    const auto deadline = SteadyClock::now() + options.timeLimit;
    std::optional<ScratchFolder> folder;
    std::optional<engine::LocalNatsServer> server;
    try {
        folder.emplace();
        engine::LocalNatsServerOptions serverOptions;
        serverOptions.folder = folder->Path();
        serverOptions.nodes = options.nodes;
        server.emplace(serverOptions);
    } catch (const std::exception& error) {
        if (folder) folder->Keep();
        std::cerr << "load run: cannot start the server: " << error.what() << "\n";
        return 1;
    }
    std::printf("load run: %d players on %d connections, %d-node server, time limit %lld s\n",
                options.players, options.connections, options.nodes,
                static_cast<long long>(options.timeLimit.count()));
    std::fflush(stdout);
    int code = 0;
    {
        const LogTally log;
        code = PairAndPlay(*server, options, deadline);
        std::printf(
            "log: %zu pairings, %zu listeners whose watch started again after a "
            "time-out, %zu errors\n",
            log.Pairings(), log.WatchRetries(), log.Errors());
    }
    server->Stop();
    if (code != 0) folder->Keep();
    if (code == 0) std::cout << "load run: passed" << std::endl;
    return code;
}

}  // namespace vorlin::matchmaker

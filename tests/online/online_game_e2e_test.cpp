// Two headless app processes join the matchmaking queue from their home screens on a three-node
// cluster, are paired by the matchmaking service and play with bots in the user's seat. Each
// prints a line per move naming the players by id; both must print the same lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/natsserver/child_process.h"
#include "engine/natsserver/nats_credentials.h"
#include "match/match.h"
#include "multiplayer/moves_string.h"
#include "support/emulated.h"
#include "support/nats_fixture.h"

namespace vorlin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

constexpr auto kGameLimit = 300s;  // a whole game takes about 20 s on an idle machine
constexpr int kFailOverPace = 2;   // a first deck takes about 45 s at this pace

// A program of the run, its standard output and error in one file.
class Program {
  public:
    Program(const fs::path& program, std::vector<std::string> args, fs::path log)
        : Program(::testing::emulated::LaunchOf(program, std::move(args)), std::move(log)) {}

    // Polls until the program has ended or the limit has passed; answers whether it ended.
    bool WaitForExit(std::chrono::seconds limit) {
        return WaitFor([this] { return !process_.Running(); }, limit);
    }
    std::string Ending() { return process_.Running() ? "still running" : process_.Ending(); }
    void Kill() { process_.Kill(); }

    // Every line of the log so far.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The lines that start with one of the prefixes.
    std::vector<std::string> LinesStarting(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            for (const std::string& prefix : prefixes) {
                if (line.starts_with(prefix)) {
                    found.push_back(line);
                    break;
                }
            }
        }
        return found;
    }
    std::optional<std::string> FirstLineStarting(const std::string& prefix) const {
        const std::vector<std::string> lines = LinesStarting({prefix});
        if (lines.empty()) return std::nullopt;
        return lines.front();
    }
    // The lines both devices must print alike.
    std::vector<std::string> Digest() const { return LinesStarting({"move ", "result "}); }
    const fs::path& Log() const { return log_; }

    static bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(50ms);  // polling another process, not timing a test
        }
        return true;
    }

  private:
    Program(const ::testing::emulated::Launch& launch, fs::path log)
        : log_(std::move(log)), process_(launch.program, launch.argv, log_) {}

    fs::path log_;
    engine::ChildProcess process_;
};

// The value at the path as one read sees it (null when absent); none on an error.
std::optional<engine::Json> TryRead(const engine::Database& database, const std::string& path) {
    auto read = std::make_shared<std::promise<std::optional<engine::Json>>>();
    database.Root().Child(path).GetValueOnce(
        [read](const engine::Snapshot& snapshot) { read->set_value(snapshot.Value()); },
        [read](const engine::DatabaseError&) { read->set_value(std::nullopt); });
    return read->get_future().get();
}
engine::Json Read(const engine::Database& database, const std::string& path) {
    return TryRead(database, path).value_or(nullptr);
}

class OnlineEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        try {
            nats_ = std::make_unique<testing::nats::NatsTestServer>(
                testing::nats::NatsTestServer::Options{.nodes = 3, .bound = 360s});
        } catch (const std::exception& error) {
            GTEST_SKIP() << "no NATS server: " << error.what();
        }
        settings_ = Folder() / "player-settings.json";
        // As `vorlin-cli server` writes it: where the servers are, and no sign-in: each app
        // signs in as its own player.
        const std::string error = engine::WriteOnlineDatabase(
            settings_, engine::NatsCredentials{nats_->Server().ClientUrls(), "", "",
                                               nats_->Server().Bucket(), ""});
        ASSERT_EQ(error, "");
        WaitUntilEveryNodeServesTheTree();
    }

    // A cluster that has just formed may leave the first requests on a node unanswered; the
    // players start once a read through each node has been.
    void WaitUntilEveryNodeServesTheTree() {
        for (const std::string& url : nats_->Urls()) {
            engine::NatsSettings settings = SettingsAs(engine::NatsRole::operator_);
            settings.servers = {url};
            const engine::Database tree(std::make_shared<engine::NatsTreeDatabase>(settings));
            ASSERT_TRUE(
                Program::WaitFor([&] { return TryRead(tree, "MULTIPLAYER").has_value(); }, 30s))
                << url << " never served the tree";
        }
    }
    void TearDown() override {
        players_.clear();
        matchmakers_.clear();
        nats_.reset();
    }

    const fs::path& Folder() const { return nats_->Folder(); }

    Program& StartMatchmaker() {
        const fs::path log =
            Folder() / ("matchmaker-" + std::to_string(matchmakers_.size()) + ".log");
        matchmakers_.push_back(std::make_unique<Program>(
            VORLIN_MATCHMAKER_PATH,
            std::vector<std::string>{"vorlin-matchmaker", "--credentials",
                                     nats_->Server().CredentialsFile("matchmaker").string()},
            log));
        return *matchmakers_.back();
    }

    // A headless app that joins from its home screen and runs the script, its time paced to
    // pace times real time.
    Program& StartPlayer(const std::string& script, int pace = 20) {
        const fs::path log = Folder() / ("player-" + std::to_string(players_.size()) + ".log");
        players_.push_back(std::make_unique<Program>(
            VORLIN_CLI_PATH,
            std::vector<std::string>{"vorlin-cli", "app", "--script",
                                     std::string(VORLIN_ONLINE_SCRIPTS_DIR) + "/" + script,
                                     "--online", settings_.string(), "--pace",
                                     std::to_string(pace)},
            log));
        return *players_.back();
    }

    // Both ended well and printed the same moves, at least some.
    static void ExpectTheSameGame(Program& first, Program& second) {
        ASSERT_TRUE(first.WaitForExit(kGameLimit)) << first.Log();
        ASSERT_TRUE(second.WaitForExit(kGameLimit)) << second.Log();
        EXPECT_EQ(first.Ending(), "exited with 0") << first.Log();
        EXPECT_EQ(second.Ending(), "exited with 0") << second.Log();
        const std::vector<std::string> digest = first.Digest();
        EXPECT_THAT(digest, Contains(StartsWith("move 1.48 "))) << first.Log();
        EXPECT_EQ(digest, second.Digest()) << first.Log() << " and " << second.Log();
    }

    engine::NatsSettings SettingsAs(engine::NatsRole role) const {
        return nats_->SettingsFor<engine::NatsSettings>(role);
    }

    std::unique_ptr<testing::nats::NatsTestServer> nats_;
    fs::path settings_;
    std::vector<std::unique_ptr<Program>> matchmakers_;
    std::vector<std::unique_ptr<Program>> players_;
};

TEST_F(OnlineEndToEnd, TwoAppsFindEachOtherAndPlayAWholeGameToTheSameResult) {
    StartMatchmaker();
    Program& first = StartPlayer("whole_game.txt");
    Program& second = StartPlayer("whole_game.txt");
    ExpectTheSameGame(first, second);
    const std::vector<std::string> results = first.LinesStarting({"result "});
    ASSERT_EQ(results.size(), 1u) << first.Log();
    EXPECT_THAT(results[0], HasSubstr(" winner "));
}

// kill -9 of the node the first player is on, in the middle of the first deck: both clients
// go on through the other nodes and the deck ends as one. A new stream leader can take seconds
// to be elected, and the watches come back after it: paced slowly, the game's waits for the
// other device last long enough in real time to see it through (under load too), as they do at
// the game's own pace.
TEST_F(OnlineEndToEnd, ADeckOutlivesTheNodeAPlayerIsOn) {
    StartMatchmaker();
    Program& first = StartPlayer("first_deck.txt", kFailOverPace);
    Program& second = StartPlayer("first_deck.txt", kFailOverPace);
    ASSERT_TRUE(Program::WaitFor([&] { return first.FirstLineStarting("move 1.20 ").has_value(); },
                                 kGameLimit))
        << first.Log();
    const std::string server = first.FirstLineStarting("server ")->substr(7);
    const std::optional<int> node = nats_->NodeOfUrl(server);
    ASSERT_TRUE(node.has_value()) << server;
    nats_->KillNode(*node);
    ExpectTheSameGame(first, second);
    EXPECT_THAT(first.LinesStarting({"server "}), Contains(Not(HasSubstr(server))))
        << "the first player moved to another node";
}

// The matchmaker is killed while a player waits, and another one started: it finds the player
// still waiting and pairs it with the next.
TEST_F(OnlineEndToEnd, APlayerWaitingWhileTheMatchmakerRestartsIsPaired) {
    Program& firstMatchmaker = StartMatchmaker();
    Program& first = StartPlayer("first_deck.txt");
    const engine::Database tree(
        std::make_shared<engine::NatsTreeDatabase>(SettingsAs(engine::NatsRole::operator_)));
    ASSERT_TRUE(
        Program::WaitFor([&] { return Read(tree, "MULTIPLAYER/matchmaking").is_object(); }, 60s))
        << "the first player never joined the queue: " << first.Log();
    firstMatchmaker.Kill();
    StartMatchmaker();
    Program& second = StartPlayer("first_deck.txt");
    ExpectTheSameGame(first, second);
}

// A game id written into a third waiting player's entry leads to the game of the other two: the
// third device refuses it, says so and waits again, and the game of the two goes on to its end.
TEST_F(OnlineEndToEnd, AWaitingPlayerGivenAnotherPairsGameRefusesItAndWaitsAgain) {
    StartMatchmaker();
    Program& first = StartPlayer("whole_game.txt");
    Program& second = StartPlayer("whole_game.txt");
    ASSERT_TRUE(Program::WaitFor(
        [&] { return first.FirstLineStarting("online game ").has_value(); }, kGameLimit))
        << first.Log();
    // "online game <id> me ..."
    const std::string named = first.FirstLineStarting("online game ")->substr(12);
    const std::string gameId = named.substr(0, named.find(' '));

    Program& third = StartPlayer("refused_game.txt");
    const engine::Database tree(
        std::make_shared<engine::NatsTreeDatabase>(SettingsAs(engine::NatsRole::operator_)));
    std::string thirdsEntry;
    const auto entryOfTheThird = [&] {
        const engine::Json queue = Read(tree, "MULTIPLAYER/matchmaking");
        if (!queue.is_object()) return false;
        for (const auto& [player, value] : queue.items()) {
            if (value == "placeholder") thirdsEntry = "MULTIPLAYER/matchmaking/" + player;
        }
        return !thirdsEntry.empty();
    };
    ASSERT_TRUE(Program::WaitFor(entryOfTheThird, 60s)) << third.Log();
    auto written = std::make_shared<std::promise<bool>>();
    tree.Root()
        .Child(thirdsEntry)
        .SetValue(
            gameId, [written] { written->set_value(true); },
            [written](const engine::DatabaseError&) { written->set_value(false); });
    ASSERT_TRUE(written->get_future().get());

    ASSERT_TRUE(Program::WaitFor(
        [&] { return third.FirstLineStarting("AlertPanel/AlertPopup/Message: ").has_value(); },
        kGameLimit))
        << third.Log();
    EXPECT_TRUE(Program::WaitFor([&] { return Read(tree, thirdsEntry) == "placeholder"; }, 20s))
        << "the third device waits again: " << third.Log();
    EXPECT_TRUE(
        third.FirstLineStarting("online: the game " + gameId + " is not this device's").has_value())
        << third.Log();
    ExpectTheSameGame(first, second);
    ASSERT_TRUE(third.WaitForExit(kGameLimit)) << third.Log();
    EXPECT_EQ(third.Ending(), "exited with 0") << third.Log();
    EXPECT_THAT(third.LinesStarting({"online game ", "move "}), IsEmpty()) << third.Log();
}

// A move the other player could not make, written under that player's id: the dealer's device
// refuses it, applies nothing of it and ends the online game. Only the game's two players may
// write its moves (the servers see to that); the other one's modified client could write this,
// and the operator's sign-in writes it here in that client's place.
TEST_F(OnlineEndToEnd, AForgedMoveIsRefusedAndEndsTheGame) {
    StartMatchmaker();
    Program& first = StartPlayer("until_alert.txt");
    Program& second = StartPlayer("until_alert.txt");
    const engine::Database forger(
        std::make_shared<engine::NatsTreeDatabase>(SettingsAs(engine::NatsRole::operator_)));

    // The game, once its deck is published: the dealer then waits for the other's first move.
    std::string gamePath;
    engine::Json ids;
    std::string deck;
    ASSERT_TRUE(Program::WaitFor(
        [&] {
            const engine::Json games = Read(forger, "MULTIPLAYER/games");
            if (!games.is_object() || games.empty()) return false;
            const engine::Json& game = games.begin().value();
            if (!game.contains("playersIds") || !game.contains("deck") ||
                !game["deck"].is_string() || game["deck"].get<std::string>().empty()) {
                return false;
            }
            gamePath = "MULTIPLAYER/games/" + games.begin().key();
            ids = game["playersIds"];
            deck = game["deck"].get<std::string>();
            return true;
        },
        60s));
    // A card of the table: certainly not in the other player's hand.
    Match dealt;
    dealt.UseDeck(ReadDeckString(deck)->cards);
    const Card onTable = dealt.DealTableCards().front();
    const std::string forged = ids["1"].get<std::string>() + ":" + onTable.GetCardString() + ";";
    auto written = std::make_shared<std::promise<bool>>();
    forger.Root()
        .Child(gamePath + "/moves")
        .RunTransaction(
            [forged](const engine::Json& current) -> std::optional<engine::Json> {
                if (current.is_string() && !current.get<std::string>().empty()) return std::nullopt;
                return forged;
            },
            [written](const engine::Snapshot&, bool wrote) { written->set_value(wrote); },
            [written](const engine::DatabaseError&) { written->set_value(false); });
    ASSERT_TRUE(written->get_future().get()) << "the first move was already played";

    ASSERT_TRUE(first.WaitForExit(kGameLimit)) << first.Log();
    ASSERT_TRUE(second.WaitForExit(kGameLimit)) << second.Log();
    Program& dealer =
        first.FirstLineStarting("online game ")->ends_with(" dealing") ? first : second;
    EXPECT_EQ(dealer.Ending(), "exited with 0") << dealer.Log();
    EXPECT_TRUE(dealer.FirstLineStarting("alert ").has_value()) << dealer.Log();
    EXPECT_TRUE(dealer.FirstLineStarting("online: refused the opponent's move").has_value())
        << dealer.Log();
    EXPECT_THAT(dealer.LinesStarting({"move "}), IsEmpty()) << "nothing of it was applied";
    Program& other = &dealer == &first ? second : first;
    EXPECT_TRUE(other.FirstLineStarting("alert ").has_value()) << "the other device was told";
}

}  // namespace
}  // namespace vorlin

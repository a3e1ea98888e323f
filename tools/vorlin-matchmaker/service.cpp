/*
 * Takes the service from its options to an exit code: it merges them with the credentials file,
 * checks that the servers answer, then runs a Matchmaker until a stop signal comes. A failure on
 * the way prints its reason to stderr and returns 1. The caller must have blocked the stop signals
 * beforehand, because they are collected by waiting for them, not by a handler.
 */
#include "service.h"

#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "core/credentials_file.h"
#include "core/matchmaker.h"
#include "core/tree_layout.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/platform/log.h"

namespace vorlin::matchmaker {

namespace {

// The longest start-up may wait for the queue to be watched before RunService gives up.
constexpr auto kWatchBound = std::chrono::seconds(15);
// The timeout of each wait for a signal, and so roughly the pause between two ticks.
constexpr timespec kTick{1, 0};
// A read of one key no player has: cheap however long the queue is, and it fails when the
// servers do not answer or refuse the sign-in.
constexpr std::string_view kProbe = "MULTIPLAYER/matchmaking/-";

// Puts a comma before an item only when text is already there: "a" and "b" give "a,b", and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

std::optional<engine::NatsSettings> SettingsFrom(const ServiceOptions& options) {
    const auto credentials = ReadCredentialsFile(options.credentials);
    if (!credentials) {
        std::cerr << "vorlin-matchmaker: no sign-in in " << options.credentials.string()
                  << " (a JSON object with user and password, or onlineDatabase holding them)\n";
        return std::nullopt;
    }
    engine::NatsSettings settings;
    // Servers given as options replace the file's list as a whole; the two are not merged. User
    // and password come from the file alone.
    settings.servers = options.servers.empty() ? credentials->servers : options.servers;
    settings.user = credentials->user;
    settings.password = credentials->password;
    // The option wins over the file; when neither names a bucket, the default in NatsSettings
    // stays.
    if (!options.bucket.empty()) {
        settings.bucket = options.bucket;
    } else if (!credentials->bucket.empty()) {
        settings.bucket = credentials->bucket;
    }
    if (settings.servers.empty()) {
        std::cerr << "vorlin-matchmaker: no servers in " << options.credentials.string()
                  << " (give --servers)\n";
        return std::nullopt;
    }
    return settings;
}

// Empty when the servers answer a read; else why not.
std::string Probe(const engine::Database& database) {
    // A promise cannot be copied and both callbacks need it, so they share it through a pointer,
    // which also keeps it alive until they are released. The caller blocks until one of them sets
    // the answer.
    auto answer = std::make_shared<std::promise<std::string>>();
    database.Root().Child(kProbe).GetValueOnce(
        [answer](const engine::Snapshot&) { answer->set_value(""); },
        [answer](const engine::DatabaseError& error) { answer->set_value(error.message); });
    return answer->get_future().get();
}

// sigtimedwait returns the signal's number, above zero, when a stop arrives, and -1 on a timeout
// or an interruption. Both of the latter lead to a tick, so a tick can come early. Ticks run on
// this thread, so a stop is noticed only between them.
void ServeUntilStopped(Matchmaker& matchmaker, const sigset_t& stops) {
    while (::sigtimedwait(&stops, nullptr, &kTick) <= 0) matchmaker.Tick();
}

}  // namespace

int RunService(const ServiceOptions& options, const sigset_t& stops) {
    const std::optional<engine::NatsSettings> settings = SettingsFrom(options);
    if (!settings) return 1;
    const std::string where = Joined(settings->servers) + " (bucket " + settings->bucket + ")";
    // The client connects in the background; the probe tells whether the servers answer.
    const engine::Database database(std::make_shared<engine::NatsTreeDatabase>(*settings));
    if (const std::string problem = Probe(database); !problem.empty()) {
        std::cerr << "vorlin-matchmaker: cannot use the online database at " << where << ": "
                  << problem << "\n";
        return 1;
    }
    MatchmakerOptions matchmakerOptions;
    matchmakerOptions.freshness = options.freshness;
    matchmakerOptions.share.index = options.shareIndex;
    matchmakerOptions.share.count = options.shareCount;
    // Each pairing database is a separate client with the same settings, besides the one used for
    // the probe: a value of 2 makes three in all, and 0 leaves the list empty.
    for (int i = 0; i < options.pairingConnections; ++i) {
        matchmakerOptions.pairingDatabases.emplace_back(
            std::make_shared<engine::NatsTreeDatabase>(*settings));
    }
    Matchmaker matchmaker(database, std::move(matchmakerOptions));
    matchmaker.Start();
    if (!matchmaker.WaitUntilWatching(kWatchBound)) {
        std::cerr << "vorlin-matchmaker: the queue at " << where << " cannot be watched\n";
        return 1;
    }
    engine::Log::Info("matchmaker: pairing the players waiting at " + where);
    ServeUntilStopped(matchmaker, stops);
    engine::Log::Info("matchmaker: stopping");
    matchmaker.Stop();
    engine::Log::Info("matchmaker: stopped after " + std::to_string(matchmaker.GamesMade()) +
                      " games");
    return 0;
}

}  // namespace vorlin::matchmaker

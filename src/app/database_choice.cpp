#include "database_choice.h"

#include <memory>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs_store.h"
#include "multiplayer/game_database.h"
#include "settings/device_sign_in.h"
#include "settings/player_prefs_utils.h"

namespace vorlin::app {

std::shared_ptr<engine::NatsTreeDatabase> ConnectTheOnlineDatabase(const AppSettings& settings,
                                                                   MPPrefs& mpPrefs,
                                                                   GameDatabaseOpener& openGame) {
    openGame = {};
    if (!settings.onlineDatabase) return nullptr;
    const OnlineDatabaseSettings& online = *settings.onlineDatabase;
    engine::NatsSettings nats;
    nats.servers = online.servers;
    nats.user = online.user;
    nats.password = online.password;
    // Without a user of the settings' own, the installation signs in as its player.
    if (nats.user.empty()) {
        const DeviceSignIn own = LoadOrMakeDeviceSignIn(
            DeviceSignInPath(engine::DefaultPrefsPath()), mpPrefs.GetDevicePlayerId());
        nats.user = own.player;
        nats.password = own.secret;
    }
    nats.bucket = online.bucket;
    nats.caFile = online.caFile;
    std::string servers;
    for (const std::string& server : online.servers)
        servers += (servers.empty() ? "" : ", ") + server;
    engine::Log::Info("db: the tree is in the bucket \"" + online.bucket + "\" on " + servers +
                      " as " + nats.user);
    // A game is played through a connection of its own, whose sign-in names the game: the servers
    // give it that game's deck and moves once they see the game lists this player. It closes when
    // the game lets go of it.
    openGame = [nats](const std::string& gameId) {
        engine::NatsSettings forTheGame = nats;
        forTheGame.game = gameId;
        engine::Log::Info("db: game " + gameId + " gets a connection of its own");
        return std::optional<engine::DatabaseReference>(
            engine::Database(std::make_shared<engine::NatsTreeDatabase>(std::move(forTheGame)))
                .Root());
    };
    return std::make_shared<engine::NatsTreeDatabase>(std::move(nats));
}

}  // namespace vorlin::app

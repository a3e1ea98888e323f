#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/db/database.h"
#include "engine/nats/nats_settings.h"
#include "engine/natsserver/nats_credentials.h"

namespace vorlin::matchmaker {

using engine::SettingsOf;

// Connections made at once, a few at a time: a connection signs in as it is made, and the
// sign-in service answers one sign-in after the other.
struct MadeConnections {
    std::vector<engine::Database> databases;  // in the order of the settings
    std::size_t connected = 0;                // signed in and on a server by the deadline
    std::chrono::steady_clock::duration took{};
};
MadeConnections MakeConnections(const std::vector<engine::NatsSettings>& settings,
                                std::chrono::steady_clock::time_point deadline);

// Whether the database's connection is on a server: signed in.
bool IsConnected(const engine::Database& database);

}  // namespace vorlin::matchmaker

#pragma once

#include <filesystem>
#include <optional>

#include "engine/natsserver/nats_credentials.h"

namespace vorlin::matchmaker {

// The matchmaker's sign-in from a credentials file: {"onlineDatabase": {...}} as
// `vorlin-cli server` writes it, or the same object at the top level. None when the file is
// missing or unreadable, or names no user or no password.
std::optional<engine::NatsCredentials> ReadCredentialsFile(const std::filesystem::path& file);

}  // namespace vorlin::matchmaker

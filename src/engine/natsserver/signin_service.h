#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nats/nats.h>

#include "engine/natsserver/nats_credentials.h"
#include "engine/natsserver/nkeys.h"
#include "engine/natsserver/player_sign_in.h"

namespace engine {

// Where the service keeps the players' digests, in its own account.
inline constexpr std::string_view kSignInsBucket = "signins";

struct SignInServiceOptions {
    // Its own user, alone in the sign-in account, where it keeps the players' digests.
    NatsCredentials signin;
    // A user of the players' account that may read every game's playersIds.
    NatsCredentials reader;
    // The key the servers trust to sign their players' users (the seed is a secret).
    std::string issuerSeed;
    int replicas = 1;
    std::string registryBucket = std::string(kSignInsBucket);
};

// The service the servers ask, for every connection that is not one of their own users, who it
// is and what it may do (DecideSignIn). It keeps the digest of each player's secret in a bucket
// of the sign-in account, which no player can reach, and answers from a subscription of its
// connection, on the library's thread. Construction returns once it listens; throws
// NatsServerError when it cannot. Stops when it goes.
class SignInService {
  public:
    SignInService(SignInServiceOptions options, std::chrono::steady_clock::time_point deadline);
    ~SignInService();
    SignInService(const SignInService&) = delete;
    SignInService& operator=(const SignInService&) = delete;

  private:
    struct Connections;
    static void OnRequest(natsConnection* connection, natsSubscription* subscription,
                          natsMsg* message, void* closure);
    std::string AnswerTo(std::string_view request);
    SignInRecords Records();
    template <class Value>
    std::optional<Value> Known(const std::map<std::string, Value>& kept, const std::string& key) {
        std::lock_guard lock(keptMutex_);
        const auto found = kept.find(key);
        if (found == kept.end()) return std::nullopt;
        return found->second;
    }
    template <class Value>
    void Remember(std::map<std::string, Value>& kept, const std::string& key, const Value& value) {
        std::lock_guard lock(keptMutex_);
        kept.emplace(key, value);
    }

    SignInServiceOptions options_;
    Nkey issuer_;
    std::mutex keptMutex_;
    std::map<std::string, std::string> digests_;               // by player
    std::map<std::string, std::vector<std::string>> players_;  // by game
    std::unique_ptr<Connections> connections_;
};

}  // namespace engine

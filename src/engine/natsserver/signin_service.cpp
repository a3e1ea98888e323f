#include "engine/natsserver/signin_service.h"

#include <nlohmann/json.hpp>

#include <thread>

#include "engine/nats/nats_library.h"
#include "engine/natsserver/bucket_connection.h"
#include "engine/natsserver/bucket_setup.h"
#include "engine/natsserver/callout_exchange.h"
#include "engine/natsserver/local_nats_server.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr int64_t kConnectTimeoutMs = 2000;
constexpr int64_t kReconnectWaitMs = 250;
// The server waits two seconds for an answer; a read that takes longer is of no use.
constexpr int64_t kRequestWaitMs = 2000;
// playersIds/0 deals, playersIds/1 is the other player.
constexpr std::size_t kPlayersIdsSlots = 2;
constexpr int kPlayersIdsReads = 4;
constexpr std::chrono::milliseconds kPlayersIdsPause{100};
constexpr std::chrono::milliseconds kDigestReadsWithin{1500};
constexpr std::chrono::milliseconds kDigestReadPause{100};

// One connection for good, with one bucket bound.
struct BucketClient : BucketConnection {
    // Connects for good (it reconnects for ever) and binds the bucket; an empty text on success.
    std::string Open(const NatsCredentials& credentials, const std::string& bucketName) {
        natsOptions_Create(&options);
        std::vector<const char*> urls;
        for (const std::string& server : credentials.servers) urls.push_back(server.c_str());
        natsOptions_SetServers(options, urls.data(), static_cast<int>(urls.size()));
        natsOptions_SetUserInfo(options, credentials.user.c_str(), credentials.password.c_str());
        natsOptions_SetTimeout(options, kConnectTimeoutMs);
        natsOptions_SetMaxReconnect(options, -1);
        natsOptions_SetReconnectWait(options, kReconnectWaitMs);
        natsOptions_SetName(options, "vorlin-signin");
        if (natsConnection_Connect(&connection, options) != NATS_OK) {
            return "the sign-in service cannot connect as " + credentials.user;
        }
        jsOptions js;
        jsOptions_Init(&js);
        js.Wait = kRequestWaitMs;
        if (natsConnection_JetStream(&jetStream, connection, &js) != NATS_OK ||
            js_KeyValue(&bucket, jetStream, bucketName.c_str()) != NATS_OK) {
            return "the sign-in service cannot reach the bucket \"" + bucketName + "\"";
        }
        return {};
    }

    // The key's value, or none; not answered when the bucket did not answer.
    struct KeyRead {
        bool answered = true;
        std::optional<std::string> value;
    };
    KeyRead Read(const std::string& key) const {
        kvEntry* entry = nullptr;
        const natsStatus status = kvStore_Get(&entry, bucket, key.c_str());
        if (status == NATS_NOT_FOUND) return {};
        if (status != NATS_OK) return {false, std::nullopt};
        std::string value(static_cast<const char*>(kvEntry_Value(entry)),
                          static_cast<std::size_t>(kvEntry_ValueLen(entry)));
        kvEntry_Destroy(entry);
        return {true, std::move(value)};
    }

    std::optional<std::string> Get(const std::string& key) const { return Read(key).value; }
};

std::string DigestKey(const std::string& player) {
    return "players." + player;
}

// A tree leaf holds its JSON text: an id is a JSON string.
std::optional<std::string> IdOfLeaf(const std::string& text) {
    const auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// The ids a game's playersIds hold, as far as they are written.
std::vector<std::string> ReadPlayersIds(const BucketClient& games, const std::string& game) {
    std::vector<std::string> players;
    for (std::size_t slot = 0; slot < kPlayersIdsSlots; ++slot) {
        const auto leaf =
            games.Get("MULTIPLAYER.games." + game + ".playersIds." + std::to_string(slot) + "._");
        if (const auto id = leaf ? IdOfLeaf(*leaf) : std::nullopt) players.push_back(*id);
    }
    return players;
}

}  // namespace

struct SignInService::Connections {
    // First: the library closes only after the connections have gone.
    NatsLibrary::Use library;
    BucketClient registry;  // the sign-in account: the digests
    BucketClient games;     // the players' account: the games' playersIds
    natsSubscription* requests = nullptr;

    ~Connections() {
        if (requests != nullptr) {
            natsSubscription_Unsubscribe(requests);
            natsSubscription_Destroy(requests);
        }
    }
};

SignInService::SignInService(SignInServiceOptions options,
                             std::chrono::steady_clock::time_point deadline)
    : options_(std::move(options)),
      issuer_([this] {
          auto key = Nkey::FromSeed(options_.issuerSeed);
          if (!key || key->Kind() != NkeyKind::account) {
              throw NatsServerError("the sign-in service's key is not an account's seed");
          }
          return *key;
      }()),
      connections_(std::make_unique<Connections>()) {
    const NatsCredentials& own = options_.signin;
    std::string error =
        EnsureBucket(own.servers, own.user, own.password,
                     BucketSpec{options_.registryBucket, options_.replicas}, deadline);
    if (error.empty()) error = connections_->registry.Open(own, options_.registryBucket);
    if (error.empty()) error = connections_->games.Open(options_.reader, options_.reader.bucket);
    if (error.empty() &&
        natsConnection_QueueSubscribe(&connections_->requests, connections_->registry.connection,
                                      "$SYS.REQ.USER.AUTH", "signin", &SignInService::OnRequest,
                                      this) != NATS_OK) {
        error = "the sign-in service cannot listen for sign-ins";
    }
    if (error.empty() && natsConnection_Flush(connections_->registry.connection) != NATS_OK) {
        error = "the sign-in service's subscription did not reach the server";
    }
    if (!error.empty()) throw NatsServerError(error);
}

SignInService::~SignInService() = default;

void SignInService::OnRequest(natsConnection* connection, natsSubscription*, natsMsg* message,
                              void* closure) {
    auto& service = *static_cast<SignInService*>(closure);
    const char* reply = natsMsg_GetReply(message);
    if (reply != nullptr && *reply != '\0') {
        const std::string answer = service.AnswerTo(std::string_view(
            natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message))));
        if (!answer.empty()) {
            natsConnection_Publish(connection, reply, answer.data(),
                                   static_cast<int>(answer.size()));
        }
    }
    natsMsg_Destroy(message);
}

// What is read is kept: a digest once kept, and a game's two players once both are written, never
// change. A player whose connection moves to another node after a fail-over is then let in
// again at once, even while the buckets elect their new leaders.
SignInRecords SignInService::Records() {
    SignInRecords records;
    records.storedDigest = [this](const std::string& player) -> DigestRead {
        if (auto known = Known(digests_, player)) return {true, known};
        // Just after a node is lost the bucket may not answer until it has a leader again: it
        // is asked again, within the time the server waits for the answer.
        const auto giveUp = std::chrono::steady_clock::now() + kDigestReadsWithin;
        for (;;) {
            auto read = connections_->registry.Read(DigestKey(player));
            if (read.answered && read.value) Remember(digests_, player, *read.value);
            if (read.answered || std::chrono::steady_clock::now() + kDigestReadPause >= giveUp)
                return {read.answered, read.value};
            std::this_thread::sleep_for(kDigestReadPause);
        }
    };
    records.keepDigest = [this](const std::string& player, const std::string& digest) {
        std::uint64_t revision = 0;
        const bool kept =
            kvStore_CreateString(&revision, connections_->registry.bucket,
                                 DigestKey(player).c_str(), digest.c_str()) == NATS_OK;
        if (kept) Remember(digests_, player, digest);
        return kept;
    };
    records.playersOf = [this](const std::string& game) -> std::optional<std::vector<std::string>> {
        if (auto known = Known(players_, game)) return known;
        // A copy that has not yet heard of a game just made may answer: it is asked again a few
        // times, well within the time the server waits for the answer.
        std::vector<std::string> players;
        for (int attempt = 0; attempt < kPlayersIdsReads; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(kPlayersIdsPause);
            players = ReadPlayersIds(connections_->games, game);
            if (players.size() == kPlayersIdsSlots) {
                Remember(players_, game, players);
                return players;
            }
        }
        if (players.empty()) return std::nullopt;
        return players;
    };
    return records;
}

std::string SignInService::AnswerTo(std::string_view token) {
    const auto request = ReadCalloutRequest(token);
    if (!request) {
        Log::Error("signin: a sign-in request that is not a server's; not answered");
        return {};
    }
    const SignInVerdict verdict = DecideSignIn(request->signIn, options_.reader.bucket, Records());
    if (!verdict.permissions) Log::Info("signin: refused: " + verdict.refusal);
    return CalloutAnswer(*request, verdict, issuer_);
}

}  // namespace engine

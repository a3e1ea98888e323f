#include "engine/natsserver/bucket_setup.h"

#include "engine/natsserver/bucket_connection.h"

#include <nats/nats.h>

#include <algorithm>
#include <thread>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kConnectTimeoutMs = 1000;
// Bounds for the wait of one JetStream request: with 5000 ms left it gets 2000, with 100 ms left
// it still gets 250, so the last attempt may run past the deadline.
constexpr int64_t kLongestRequestMs = 2000;
constexpr int64_t kShortestRequestMs = 250;
constexpr auto kRetryPause = std::chrono::milliseconds(100);

// Call it right after the failing call, since a later library call may replace the last error.
std::string Failure(natsStatus status) {
    natsStatus last = NATS_OK;
    const char* text = nats_GetLastError(&last);
    std::string failure = natsStatus_GetText(status);
    // The last error can be an old one: it explains this failure only when the codes agree.
    if (last == status && text != nullptr && *text != '\0')
        failure += " (" + std::string(text) + ")";
    return failure;
}

std::string Connect(BucketConnection& client, const std::vector<std::string>& servers,
                    const std::string& user, const std::string& password) {
    if (natsOptions_Create(&client.options) != NATS_OK) return "cannot set up a NATS client";
    std::vector<const char*> urls;
    for (const std::string& server : servers) urls.push_back(server.c_str());
    natsOptions_SetServers(client.options, urls.data(), static_cast<int>(urls.size()));
    natsOptions_SetUserInfo(client.options, user.c_str(), password.c_str());
    natsOptions_SetAllowReconnect(client.options, false);
    natsOptions_SetTimeout(client.options, kConnectTimeoutMs);
    const natsStatus status = natsConnection_Connect(&client.connection, client.options);
    if (status != NATS_OK) return "cannot connect as " + user + ": " + Failure(status);
    return {};
}

// The client library makes a bucket's stream accept rollups, and a put with the header
// "Nats-Rollup: all" to any one key a user may write then removes every other key of the
// bucket, whatever the user's permissions. The key-value calls the tree uses (put, create,
// update, delete, get, watch) need no rollup; a purge of a key does, and none is made.
std::string RefuseRollups(jsCtx* jetStream, const std::string& bucket) {
    const std::string stream = "KV_" + bucket;
    jsStreamInfo* info = nullptr;
    jsErrCode code{};
    natsStatus status = js_GetStreamInfo(&info, jetStream, stream.c_str(), nullptr, &code);
    if (status != NATS_OK) return "cannot read the stream " + stream + ": " + Failure(status);
    if (info->Config->AllowRollup) {
        info->Config->AllowRollup = false;
        jsStreamInfo* updated = nullptr;
        status = js_UpdateStream(&updated, jetStream, info->Config, nullptr, &code);
        if (updated != nullptr) jsStreamInfo_Destroy(updated);
    }
    jsStreamInfo_Destroy(info);
    if (status != NATS_OK) {
        return "cannot make the stream " + stream + " refuse rollups: " + Failure(status);
    }
    return {};
}

std::string TryCreate(const std::vector<std::string>& servers, const std::string& user,
                      const std::string& password, const BucketSpec& wanted, int64_t waitMs) {
    BucketConnection client;
    if (std::string error = Connect(client, servers, user, password); !error.empty()) {
        return error;
    }
    jsOptions options;
    jsOptions_Init(&options);
    options.Wait = waitMs;
    natsStatus status = natsConnection_JetStream(&client.jetStream, client.connection, &options);
    if (status != NATS_OK) return "cannot use JetStream: " + Failure(status);
    kvConfig config;
    kvConfig_Init(&config);
    config.Bucket = wanted.name.c_str();
    config.History = 1;
    config.Replicas = wanted.replicas;
    status = js_CreateKeyValue(&client.bucket, client.jetStream, &config);
    if (status != NATS_OK) {
        const std::string error = Failure(status);
        // A bucket made earlier with another configuration is refused as a new one, yet usable.
        if (js_KeyValue(&client.bucket, client.jetStream, wanted.name.c_str()) != NATS_OK) {
            return "cannot create the bucket \"" + wanted.name + "\": " + error;
        }
    }
    return RefuseRollups(client.jetStream, wanted.name);
}

// Negative once the deadline has passed; the caller's clamp lifts that to the shortest wait.
int64_t MillisecondsUntil(Clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
}

}  // namespace

// Tries at least once, even when the deadline has already passed, and retries after any error, a
// refused sign-in included.
std::string EnsureBucket(const std::vector<std::string>& servers, const std::string& user,
                         const std::string& password, const BucketSpec& bucket,
                         Clock::time_point deadline) {
    if (nats_Open(-1) != NATS_OK) return "the NATS client library did not open";
    for (;;) {
        const int64_t wait =
            std::clamp(MillisecondsUntil(deadline), kShortestRequestMs, kLongestRequestMs);
        std::string error = TryCreate(servers, user, password, bucket, wait);
        // Gives up when the pause alone would reach the deadline: with 80 ms left it returns the
        // latest error, with 150 ms left it sleeps 100 and tries once more.
        if (error.empty() || Clock::now() + kRetryPause >= deadline) return error;
        std::this_thread::sleep_for(kRetryPause);
    }
}

}  // namespace engine

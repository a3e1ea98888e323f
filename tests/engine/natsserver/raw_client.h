#pragma once

// A plain NATS client over the library's own calls, to try what a user may do with the bucket.
// A refused publish does not fail fast: the put times out after the JetStream wait, and only
// the asynchronous error handler hears the real cause, which the client keeps.
#include <nats/nats.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/nats/nats_settings.h"
#include "engine/natsserver/nats_credentials.h"
#include "engine/natsserver/nats_roles.h"

namespace engine {
// A role by its name in a test's output.
inline void PrintTo(NatsRole role, std::ostream* out) {
    *out << RoleName(role);
}
}  // namespace engine

namespace natsserver_test {

class RawClient {
  public:
    explicit RawClient(const engine::NatsCredentials& credentials, int64_t jetStreamWaitMs = 1000) {
        natsOptions_Create(&options_);
        std::vector<const char*> servers;
        for (const std::string& server : credentials.servers) servers.push_back(server.c_str());
        natsOptions_SetServers(options_, servers.data(), static_cast<int>(servers.size()));
        natsOptions_SetUserInfo(options_, credentials.user.c_str(), credentials.password.c_str());
        // A player may listen below its own inbox only.
        natsOptions_SetCustomInboxPrefix(options_, engine::InboxPrefixOf(credentials.user).c_str());
        if (!credentials.game.empty()) natsOptions_SetToken(options_, credentials.game.c_str());
        natsOptions_SetAllowReconnect(options_, false);
        natsOptions_SetErrorHandler(options_, &RawClient::OnError, this);
        connected_ = natsConnection_Connect(&connection_, options_);
        if (connected_ != NATS_OK) return;
        jsOptions js;
        jsOptions_Init(&js);
        js.Wait = jetStreamWaitMs;
        natsConnection_JetStream(&jetStream_, connection_, &js);
        bound_ = js_KeyValue(&bucket_, jetStream_, credentials.bucket.c_str());
        bucketName_ = credentials.bucket;
    }
    ~RawClient() {
        if (bucket_ != nullptr) kvStore_Destroy(bucket_);
        if (jetStream_ != nullptr) jsCtx_Destroy(jetStream_);
        if (connection_ != nullptr) natsConnection_Destroy(connection_);
        if (options_ != nullptr) natsOptions_Destroy(options_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    natsStatus Connected() const { return connected_; }
    // NATS_OK once connected and bound to the bucket.
    natsStatus Bound() const { return connected_ != NATS_OK ? connected_ : bound_; }

    natsStatus Put(const std::string& key, const std::string& value) {
        uint64_t revision = 0;
        return kvStore_PutString(&revision, bucket_, key.c_str(), value.c_str());
    }
    natsStatus Delete(const std::string& key) { return kvStore_Delete(bucket_, key.c_str()); }
    // A put as the library makes one (a publish to the key's subject), with one header more;
    // code is the server's JetStream error code when it refuses it.
    natsStatus PutWithHeader(const std::string& key, const std::string& value,
                             const std::string& header, const std::string& headerValue,
                             jsErrCode& code) {
        natsMsg* message = nullptr;
        const std::string subject = "$KV." + bucketName_ + "." + key;
        natsStatus status = natsMsg_Create(&message, subject.c_str(), nullptr, value.data(),
                                           static_cast<int>(value.size()));
        if (status == NATS_OK)
            status = natsMsgHeader_Set(message, header.c_str(), headerValue.c_str());
        jsPubAck* ack = nullptr;
        if (status == NATS_OK) status = js_PublishMsg(&ack, jetStream_, message, nullptr, &code);
        if (ack != nullptr) jsPubAck_Destroy(ack);
        natsMsg_Destroy(message);
        return status;
    }
    // Whether the bucket's stream accepts rollup headers; none when its information cannot be
    // had.
    std::optional<bool> AllowsRollups() {
        jsStreamInfo* info = nullptr;
        jsErrCode code{};
        const std::string stream = "KV_" + bucketName_;
        if (js_GetStreamInfo(&info, jetStream_, stream.c_str(), nullptr, &code) != NATS_OK) {
            return std::nullopt;
        }
        const bool allows = info->Config->AllowRollup;
        jsStreamInfo_Destroy(info);
        return allows;
    }
    // Makes the bucket's stream accept rollups, as the library creates it.
    natsStatus AllowRollups() {
        jsStreamInfo* info = nullptr;
        jsErrCode code{};
        const std::string stream = "KV_" + bucketName_;
        natsStatus status = js_GetStreamInfo(&info, jetStream_, stream.c_str(), nullptr, &code);
        if (status != NATS_OK) return status;
        info->Config->AllowRollup = true;
        jsStreamInfo* updated = nullptr;
        status = js_UpdateStream(&updated, jetStream_, info->Config, nullptr, &code);
        if (updated != nullptr) jsStreamInfo_Destroy(updated);
        jsStreamInfo_Destroy(info);
        return status;
    }

    // The value of key; none when it is missing or the get fails.
    std::optional<std::string> Get(const std::string& key) {
        kvEntry* entry = nullptr;
        if (kvStore_Get(&entry, bucket_, key.c_str()) != NATS_OK) return std::nullopt;
        std::string value = kvEntry_ValueString(entry);
        kvEntry_Destroy(entry);
        return value;
    }

    // The bucket's replica count; 0 when its status cannot be had.
    int64_t Replicas() {
        kvStatus* status = nullptr;
        if (kvStore_Status(&status, bucket_) != NATS_OK) return 0;
        const int64_t replicas = kvStatus_Replicas(status);
        kvStatus_Destroy(status);
        return replicas;
    }

    natsStatus DeleteBucket(const std::string& bucket) {
        return js_DeleteKeyValue(jetStream_, bucket.c_str());
    }
    natsStatus PurgeStream(const std::string& bucket) {
        jsErrCode code{};
        return js_PurgeStream(jetStream_, ("KV_" + bucket).c_str(), nullptr, &code);
    }
    natsStatus DeleteStream(const std::string& bucket) {
        jsErrCode code{};
        return js_DeleteStream(jetStream_, ("KV_" + bucket).c_str(), nullptr, &code);
    }

    kvStore* Bucket() { return bucket_; }
    natsConnection* Connection() { return connection_; }
    jsCtx* JetStream() { return jetStream_; }

    // A request's answer; none when nothing answers within wait (a refused publish is dropped).
    std::optional<std::string> Request(const std::string& subject, const std::string& body,
                                       int64_t waitMs = 1000) {
        natsMsg* reply = nullptr;
        if (natsConnection_Request(&reply, connection_, subject.c_str(), body.data(),
                                   static_cast<int>(body.size()), waitMs) != NATS_OK) {
            return std::nullopt;
        }
        std::string text(natsMsg_GetData(reply),
                         static_cast<std::size_t>(natsMsg_GetDataLength(reply)));
        natsMsg_Destroy(reply);
        return text;
    }

    // Whether the server lets this user subscribe to subject: it refuses after the fact, with a
    // violation the error handler hears.
    bool MaySubscribe(const std::string& subject) {
        natsSubscription* subscription = nullptr;
        if (natsConnection_SubscribeSync(&subscription, connection_, subject.c_str()) != NATS_OK) {
            return false;
        }
        natsConnection_FlushTimeout(connection_, 2000);
        const bool refused = HeardViolationOn(subject, std::chrono::milliseconds(500));
        natsSubscription_Destroy(subscription);
        return !refused;
    }

    // The server the connection is on: "nats://127.0.0.1:port".
    std::string ConnectedUrl() {
        char url[256] = "";
        natsConnection_GetConnectedUrl(connection_, url, sizeof url);
        return url;
    }

    // The connection's last error once the server has answered everything sent so far: a
    // refused publish shows here as NATS_NOT_PERMITTED.
    natsStatus ErrorAfterFlush(std::string& text) {
        natsConnection_FlushTimeout(connection_, 2000);
        const char* last = nullptr;
        const natsStatus status = natsConnection_GetLastError(connection_, &last);
        text = last != nullptr ? last : "";
        return status;
    }

    // What the error handler heard, in order.
    std::vector<std::string> AsyncErrors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }
    // Waits up to wait for the error handler to hear of a violation on subject (a publish to it
    // or a subscription).
    bool HeardViolationOn(const std::string& subject, std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            for (const std::string& error : AsyncErrors()) {
                if (error.find("Permissions Violation") != std::string::npos &&
                    error.find("\"" + subject + "\"") != std::string::npos) {
                    return true;
                }
            }
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

  private:
    static void OnError(natsConnection* connection, natsSubscription*, natsStatus status,
                        void* closure) {
        auto& client = *static_cast<RawClient*>(closure);
        const char* text = nullptr;
        natsConnection_GetLastError(connection, &text);
        std::lock_guard lock(client.mutex_);
        client.errors_.push_back(text != nullptr ? text : natsStatus_GetText(status));
    }

    natsOptions* options_ = nullptr;
    natsConnection* connection_ = nullptr;
    jsCtx* jetStream_ = nullptr;
    kvStore* bucket_ = nullptr;
    std::string bucketName_;
    natsStatus connected_ = NATS_ERR;
    natsStatus bound_ = NATS_ERR;
    std::mutex mutex_;
    std::vector<std::string> errors_;
};

// Watches keys (a pattern, or ">" for the whole bucket) and collects what it sees.
class RawWatch {
  public:
    RawWatch(RawClient& client, const std::string& keys) {
        started_ = keys == ">" ? kvStore_WatchAll(&watcher_, client.Bucket(), nullptr)
                               : kvStore_Watch(&watcher_, client.Bucket(), keys.c_str(), nullptr);
    }
    ~RawWatch() {
        if (watcher_ != nullptr) kvWatcher_Destroy(watcher_);
    }
    RawWatch(const RawWatch&) = delete;
    RawWatch& operator=(const RawWatch&) = delete;

    natsStatus Started() const { return started_; }

    // The keys of the current values, up to the "initial values done" marker; none when the
    // marker does not come within wait.
    std::optional<std::vector<std::string>> CurrentKeys(std::chrono::milliseconds wait) {
        std::vector<std::string> keys;
        for (;;) {
            kvEntry* entry = nullptr;
            if (kvWatcher_Next(&entry, watcher_, wait.count()) != NATS_OK) return std::nullopt;
            if (entry == nullptr) return keys;
            keys.push_back(kvEntry_Key(entry));
            kvEntry_Destroy(entry);
        }
    }
    // The next change's "key=value"; none when nothing comes within wait.
    std::optional<std::string> NextChange(std::chrono::milliseconds wait) {
        kvEntry* entry = nullptr;
        if (kvWatcher_Next(&entry, watcher_, wait.count()) != NATS_OK || entry == nullptr) {
            return std::nullopt;
        }
        std::string change = std::string(kvEntry_Key(entry)) + "=" + kvEntry_ValueString(entry);
        kvEntry_Destroy(entry);
        return change;
    }

  private:
    kvWatcher* watcher_ = nullptr;
    natsStatus started_ = NATS_ERR;
};

}  // namespace natsserver_test

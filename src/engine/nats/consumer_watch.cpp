// KvWatch: a watch of the bucket as a push consumer of its stream, made and read here rather
// than by the client library, whose watch names its filter only in the request's body.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/nats/nats_client.h"
#include "engine/nats/random_token.h"

namespace engine {

namespace {

using nlohmann::json;

// The server sends a heartbeat after this long without deliveries. A watch that hears nothing,
// not even a heartbeat, for a few of them has lost its consumer (its node went, say) and is
// broken, so that its listener watches again. A consumer nobody listens to any more is removed
// after its inactivity limit, should its watcher vanish without deleting it.
constexpr std::int64_t kHeartbeatNs = 2'000'000'000;
constexpr std::chrono::milliseconds kSilenceLimit{7000};
constexpr std::int64_t kInactiveNs = 30'000'000'000;
constexpr std::int64_t kDeleteWaitMs = 500;

std::vector<std::string_view> Tokens(std::string_view subject) {
    std::vector<std::string_view> tokens;
    for (std::size_t start = 0;;) {
        const std::size_t dot = subject.find('.', start);
        tokens.push_back(subject.substr(start, dot - start));
        if (dot == std::string_view::npos) return tokens;
        start = dot + 1;
    }
}

std::uint64_t Number(std::string_view text) {
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The delivery's consumer sequence and the messages still pending after it, from its reply
// subject: "$JS.ACK.<stream>.<consumer>.<delivered>.<stream seq>.<consumer seq>.<time>.<pending>",
// or the longer form with a domain and an account hash before the stream.
struct Delivery {
    std::uint64_t sequence = 0;
    std::uint64_t pending = 0;
};
std::optional<Delivery> DeliveryOf(const char* reply) {
    if (reply == nullptr) return std::nullopt;
    const auto tokens = Tokens(reply);
    if (tokens.size() < 9 || tokens[0] != "$JS" || tokens[1] != "ACK") return std::nullopt;
    const std::size_t shift = tokens.size() >= 11 ? 2 : 0;
    return Delivery{Number(tokens[6 + shift]), Number(tokens[8 + shift])};
}

std::string ConsumerRequest(const std::string& stream, const std::string& name,
                            const std::string& inbox, const std::string& filter, bool keysOnly) {
    const json config = {{"name", name},
                         {"deliver_subject", inbox},
                         {"deliver_policy", "last_per_subject"},
                         {"ack_policy", "none"},
                         {"replay_policy", "instant"},
                         {"filter_subject", filter},
                         {"flow_control", true},
                         {"idle_heartbeat", kHeartbeatNs},
                         {"inactive_threshold", kInactiveNs},
                         {"headers_only", keysOnly},
                         {"mem_storage", true},
                         {"num_replicas", 1}};
    return json{{"stream_name", stream}, {"config", config}}.dump();
}

}  // namespace

std::string KvWatch::Start(const std::string& inbox, const std::string& pattern, bool keysOnly,
                           std::chrono::milliseconds timeout) {
    if (connection_ == nullptr) return "no connection";
    if (natsConnection_SubscribeSync(&subscription_, connection_, inbox.c_str()) != NATS_OK) {
        subscription_ = nullptr;
        return "cannot listen to its inbox";
    }
    natsSubscription_SetPendingLimits(subscription_, -1, -1);
    name_ = RandomToken();
    const std::string filter = keyPrefix_ + pattern;
    const std::string subject = "$JS.API.CONSUMER.CREATE." + stream_ + "." + name_ + "." + filter;
    const std::string body = ConsumerRequest(stream_, name_, inbox, filter, keysOnly);
    natsMsg* reply = nullptr;
    const natsStatus status =
        natsConnection_Request(&reply, connection_, subject.c_str(), body.data(),
                               static_cast<int>(body.size()), timeout.count());
    // Unanswered, it may still have been made: the server removes it after its inactivity
    // limit, without another request to servers that are too busy to answer this one.
    if (status != NATS_OK) {
        name_.clear();
        return natsStatus_GetText(status);
    }
    const json answer =
        json::parse(std::string_view(natsMsg_GetData(reply),
                                     static_cast<std::size_t>(natsMsg_GetDataLength(reply))),
                    nullptr, /*allow_exceptions=*/false);
    natsMsg_Destroy(reply);
    if (!answer.is_object()) return "an unreadable answer";
    if (const auto error = answer.find("error"); error != answer.end()) {
        name_.clear();  // refused: there is nothing to delete
        return error->value("description", std::string("refused"));
    }
    // Nothing to bring: the current values are done at once.
    currentDoneDue_ = answer.value("num_pending", std::uint64_t{0}) == 0;
    lastHeard_ = std::chrono::steady_clock::now();
    return {};
}

KvWatch::~KvWatch() {
    if (subscription_ != nullptr) {
        natsSubscription_Unsubscribe(subscription_);
        natsSubscription_Destroy(subscription_);
    }
    if (connection_ == nullptr || name_.empty()) return;
    const std::string subject = "$JS.API.CONSUMER.DELETE." + stream_ + "." + name_;
    natsMsg* reply = nullptr;
    if (natsConnection_Request(&reply, connection_, subject.c_str(), nullptr, 0, kDeleteWaitMs) ==
        NATS_OK) {
        natsMsg_Destroy(reply);
    }
}

void KvWatch::Stop() {
    stopped_ = true;
}

NatsResult<WatchEvent> KvWatch::Next(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (currentDoneDue_ && !currentDone_) {
            currentDone_ = true;
            return WatchEvent{CurrentValuesDone{}};
        }
        // Short waits, so that Stop is seen soon.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (stopped_ || left.count() <= 0) return WatchEvent{WatchTimeout{}};
        natsMsg* message = nullptr;
        const natsStatus status = natsSubscription_NextMsg(
            &message, subscription_, std::clamp<std::int64_t>(left.count(), 1, 100));
        if (status == NATS_TIMEOUT) {
            if (std::chrono::steady_clock::now() - lastHeard_ > kSilenceLimit) {
                return DatabaseError{DatabaseErrorCode::unavailable,
                                     "the watch heard not even a heartbeat"};
            }
            continue;
        }
        lastHeard_ = std::chrono::steady_clock::now();
        if (status != NATS_OK) {
            return DatabaseError{DatabaseErrorCode::unavailable,
                                 std::string("the watch stopped: ") + natsStatus_GetText(status)};
        }
        if (IsStatus(message)) {
            natsMsg_Destroy(message);
            continue;
        }
        auto event = EventOf(message);
        natsMsg_Destroy(message);
        return event;
    }
}

bool KvWatch::IsStatus(natsMsg* message) {
    const char* code = nullptr;
    if (natsMsgHeader_Get(message, "Status", &code) != NATS_OK || code == nullptr ||
        std::strcmp(code, "100") != 0) {
        return false;
    }
    // Flow control wants an empty answer, and so does a heartbeat that says the consumer stalls
    // waiting for one that was lost.
    const char* answerTo = natsMsg_GetReply(message);
    const char* stalled = nullptr;
    if (natsMsgHeader_Get(message, "Nats-Consumer-Stalled", &stalled) == NATS_OK)
        answerTo = stalled;
    if (answerTo != nullptr && *answerTo != '\0') {
        natsConnection_Publish(connection_, answerTo, nullptr, 0);
    }
    return true;
}

NatsResult<WatchEvent> KvWatch::EventOf(natsMsg* message) {
    const auto delivery = DeliveryOf(natsMsg_GetReply(message));
    if (!delivery) {
        return DatabaseError{DatabaseErrorCode::unavailable, "the watch brought a stray message"};
    }
    // A gap: a change was lost on the way (the server restarted the consumer, say).
    if (delivery->sequence != lastDelivery_ + 1) {
        return DatabaseError{DatabaseErrorCode::unavailable, "the watch missed a change"};
    }
    lastDelivery_ = delivery->sequence;
    if (!currentDone_ && delivery->pending == 0) currentDoneDue_ = true;
    std::string subject = natsMsg_GetSubject(message);
    std::string key = subject.starts_with(keyPrefix_) ? subject.substr(keyPrefix_.size()) : subject;
    const char* operation = nullptr;
    if (natsMsgHeader_Get(message, "KV-Operation", &operation) == NATS_OK) {
        return WatchEvent{WatchedDelete{std::move(key)}};
    }
    return WatchEvent{WatchedPut{
        std::move(key), std::string(natsMsg_GetData(message),
                                    static_cast<std::size_t>(natsMsg_GetDataLength(message)))}};
}

}  // namespace engine

#include "engine/nats/nats_listener.h"

#include "engine/nats/key_mapping.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
// How often a waiting watch looks up from its wait: to stop, or to renew itself.
constexpr std::chrono::milliseconds kPoll{200};
// The wait before another watch when one could not even start.
constexpr std::chrono::milliseconds kRetryWait{250};
// A new watch brings the current values within moments; one that has not after this long was
// set up on a cluster in the middle of a fail-over and may never deliver.
constexpr std::chrono::seconds kCurrentValuesLimit{6};

std::string KeyOf(const NodePath& path) {
    return path.empty() ? std::string() : path.back();
}
}  // namespace

std::shared_ptr<NatsListener> NatsListener::Start(std::shared_ptr<NatsClient> client, NodePath path,
                                                  ValueListener handler,
                                                  std::chrono::milliseconds renewal) {
    std::shared_ptr<NatsListener> listener(
        new NatsListener(std::move(client), std::move(path), std::move(handler), renewal));
    std::thread([listener] {
        listener->thread_ = std::this_thread::get_id();
        listener->Run();
        listener->client_.reset();
        listener->handler_ = nullptr;
        std::lock_guard lock(listener->endMutex_);
        listener->ended_ = true;
        listener->endedSignal_.notify_all();
    }).detach();
    return listener;
}

NatsListener::NatsListener(std::shared_ptr<NatsClient> client, NodePath path, ValueListener handler,
                           std::chrono::milliseconds renewal)
    : client_(std::move(client)),
      path_(std::move(path)),
      handler_(std::move(handler)),
      renewal_(renewal) {}

void NatsListener::WaitUntilEnded() {
    if (OnItsThread()) return;
    std::unique_lock lock(endMutex_);
    endedSignal_.wait(lock, [this] { return ended_; });
}

bool NatsListener::HasEnded() {
    std::lock_guard lock(endMutex_);
    return ended_;
}

void NatsListener::Stop() {
    stopped_ = true;
    {
        std::lock_guard lock(watchMutex_);
        if (watch_ != nullptr) watch_->Stop();
    }
    // Wait for a handler under way, unless this is that handler.
    if (!OnItsThread()) std::lock_guard lock(deliveryMutex_);
}

void NatsListener::Run() {
    while (!stopped_) {
        if (!WatchOnce() || stopped_) return;
    }
}

bool NatsListener::WatchOnce() {
    const std::string pattern = KeyMapping::SubtreePattern(path_);
    auto started = client_->Watch(pattern, /*keysOnly=*/false);
    if (auto* error = std::get_if<DatabaseError>(&started)) {
        Log::Info("db: " + error->message + "; watching again");
        std::this_thread::sleep_for(kRetryWait);
        return !stopped_;
    }
    std::unique_ptr<KvWatch> watch = std::move(std::get<std::unique_ptr<KvWatch>>(started));
    {
        std::lock_guard lock(watchMutex_);
        if (stopped_) return false;
        watch_ = watch.get();
    }
    const std::uint64_t disturbances = client_->Disturbances();
    StoredLeaves fresh;
    bool current = false;  // the watch's current values are in
    const auto startedAt = std::chrono::steady_clock::now();
    auto quietSince = startedAt;
    for (;;) {
        auto next = watch->Next(kPoll);
        if (stopped_) break;
        if (std::get_if<DatabaseError>(&next) != nullptr) break;
        const WatchEvent& event = std::get<WatchEvent>(next);
        if (std::holds_alternative<WatchTimeout>(event)) {
            const auto now = std::chrono::steady_clock::now();
            const bool quiet = now - quietSince > renewal_;
            const bool stuck = !current && now - startedAt > kCurrentValuesLimit;
            const bool disturbed = client_->Disturbances() != disturbances;
            // A quiet watch is renewed as a matter of routine; the other two are worth a line.
            if (stuck)
                Log::Info("db: the watch of " + pattern + " brought nothing; watching again");
            if (disturbed && !stuck) {
                Log::Info("db: the connection was disturbed; watching " + pattern + " again");
            }
            if (quiet || stuck || disturbed) break;
            continue;
        }
        quietSince = std::chrono::steady_clock::now();
        if (const auto* put = std::get_if<WatchedPut>(&event)) {
            (current ? leaves_ : fresh)[put->key] = put->value;
        } else if (const auto* removed = std::get_if<WatchedDelete>(&event)) {
            (current ? leaves_ : fresh).erase(removed->key);
        } else {
            current = true;
            leaves_ = std::move(fresh);
        }
        if (current) Tell({Snapshot(KeyOf(path_), ValueFromLeaves(path_, leaves_)), {}});
    }
    std::lock_guard lock(watchMutex_);
    watch_ = nullptr;
    return !stopped_;
}

void NatsListener::Tell(const ValueChange& change) {
    if (told_ && *told_ == change.snapshot.Value()) return;
    std::lock_guard lock(deliveryMutex_);
    if (stopped_) return;
    told_ = change.snapshot.Value();
    try {
        handler_(change);
    } catch (const std::exception& failure) {
        Log::Error(std::string("db: a value listener failed: ") + failure.what());
    }
}

}  // namespace engine

#include "engine/nats/nats_listener.h"

#include <random>

#include "engine/nats/key_mapping.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
// How often a waiting watch looks up from its wait: to stop, or to renew itself.
constexpr std::chrono::milliseconds kPoll{200};
// The wait before another watch when one could not even start: doubled after every failure up
// to the longest, and drawn from its upper half, so that thousands of listeners refused by
// servers that are overloaded do not all come back at once and keep them so.
constexpr std::chrono::milliseconds kFirstRetryWait{250};
constexpr std::chrono::milliseconds kLongestRetryWait{8000};

std::chrono::milliseconds Jittered(std::chrono::milliseconds wait) {
    thread_local std::minstd_rand random{std::random_device{}()};
    std::uniform_int_distribution<std::int64_t> half(wait.count() / 2, wait.count());
    return std::chrono::milliseconds(half(random));
}

std::string KeyOf(const NodePath& path) {
    return path.empty() ? std::string() : path.back();
}
}  // namespace

std::shared_ptr<NatsListener> NatsListener::Start(std::shared_ptr<NatsClient> client, NodePath path,
                                                  ListenerHandler handler,
                                                  std::chrono::milliseconds renewal) {
    std::shared_ptr<NatsListener> listener(
        new NatsListener(std::move(client), std::move(path), std::move(handler), renewal));
    std::thread([listener] {
        listener->thread_ = std::this_thread::get_id();
        listener->Run();
        listener->client_.reset();
        listener->handler_ = ListenerHandler();
        std::lock_guard lock(listener->endMutex_);
        listener->ended_ = true;
        listener->endedSignal_.notify_all();
    }).detach();
    return listener;
}

NatsListener::NatsListener(std::shared_ptr<NatsClient> client, NodePath path,
                           ListenerHandler handler, std::chrono::milliseconds renewal)
    : client_(std::move(client)),
      path_(path),
      handler_(std::move(handler)),
      renewal_(renewal),
      kept_(std::move(path)) {}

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

void NatsListener::PauseBeforeRetrying() {
    const auto until = std::chrono::steady_clock::now() + Jittered(retryWait_);
    retryWait_ = std::min(2 * retryWait_, kLongestRetryWait);
    while (!stopped_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(
            std::min(kPoll, std::chrono::duration_cast<std::chrono::milliseconds>(
                                until - std::chrono::steady_clock::now())));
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
        PauseBeforeRetrying();
        return !stopped_;
    }
    retryWait_ = kFirstRetryWait;
    std::unique_ptr<KvWatch> watch = std::move(std::get<std::unique_ptr<KvWatch>>(started));
    {
        std::lock_guard lock(watchMutex_);
        if (stopped_) return false;
        watch_ = watch.get();
    }
    const std::uint64_t disturbances = client_->Disturbances();
    StoredLeaves fresh;
    bool current = false;  // the watch's current values are in
    // A watch set up in the middle of a fail-over may never deliver: it hears not even a
    // heartbeat then, and breaks. One that is only slow on a loaded server goes on.
    auto quietSince = std::chrono::steady_clock::now();
    for (;;) {
        auto next = watch->Next(kPoll);
        if (stopped_) break;
        if (std::get_if<DatabaseError>(&next) != nullptr) break;
        const WatchEvent& event = std::get<WatchEvent>(next);
        if (std::holds_alternative<WatchTimeout>(event)) {
            const bool quiet = std::chrono::steady_clock::now() - quietSince > renewal_;
            const bool disturbed = client_->Disturbances() != disturbances;
            // A quiet watch is renewed as a matter of routine; a disturbed one is worth a line.
            if (disturbed) {
                Log::Info("db: the connection was disturbed; watching " + pattern + " again");
            }
            if (quiet || disturbed) break;
            continue;
        }
        quietSince = std::chrono::steady_clock::now();
        if (const auto* put = std::get_if<WatchedPut>(&event)) {
            if (current) {
                TellChange(kept_.Apply(put->key, put->value));
            } else {
                fresh[put->key] = put->value;
            }
        } else if (const auto* removed = std::get_if<WatchedDelete>(&event)) {
            if (current) {
                TellChange(kept_.Apply(removed->key, std::nullopt));
            } else {
                fresh.erase(removed->key);
            }
        } else {
            current = true;
            const KeptSubtree::Change change = kept_.Replace(fresh);
            fresh.clear();
            if (currentTold_) {
                TellChange(change);
            } else {
                currentTold_ = true;
                TellCurrent();
            }
        }
    }
    std::lock_guard lock(watchMutex_);
    watch_ = nullptr;
    return !stopped_;
}

template <class Event>
void NatsListener::Deliver(const Event& event) {
    std::lock_guard lock(deliveryMutex_);
    if (stopped_) return;
    try {
        std::get<std::function<void(const Event&)>>(handler_)(event);
    } catch (const std::exception& failure) {
        Log::Error(std::string("db: a listener failed: ") + failure.what());
    }
}

void NatsListener::TellCurrent() {
    if (std::holds_alternative<ValueListener>(handler_)) {
        Deliver(ValueChange{Snapshot(KeyOf(path_), kept_.Value()), {}});
        return;
    }
    for (const auto& [name, value] : kept_.Children().items()) {
        Deliver(ChildChange::Of(name, value));
    }
    Deliver(ChildChange::CurrentDone());
}

void NatsListener::TellChange(const KeptSubtree::Change& change) {
    if (std::holds_alternative<ValueListener>(handler_)) {
        if (change.value) Deliver(ValueChange{Snapshot(KeyOf(path_), kept_.Value()), {}});
        return;
    }
    const Json& children = kept_.Children();
    for (const std::string& name : change.children) {
        const auto found = children.find(name);
        Deliver(ChildChange::Of(name, found == children.end() ? Json() : *found));
    }
}

}  // namespace engine

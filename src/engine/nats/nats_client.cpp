/*
 * Reads, writes, lists and watches the keys of one JetStream key-value bucket over a single
 * connection, and turns the library's statuses into DatabaseError values. The constructor sets up
 * the connection; Bucket() binds the bucket when a call first needs it. Blocking calls repeat
 * through Retrying and fail through ErrorOf, while SendWrite and SendRead park a handler in a
 * table under a mutex, from which a library callback takes it when the answer arrives. OnError
 * fills the table of refused subjects that ErrorOf consults, because the server reports a refusal
 * apart from the call it belongs to.
 */
#include "engine/nats/nats_client.h"

#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/nats/nats_library.h"
#include "engine/nats/random_token.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// How long a violation the server reported may explain a failed call on the same subject.
constexpr std::chrono::seconds kViolationMemory{30};
constexpr int64_t kReconnectWaitMs = 250;
constexpr int64_t kConnectTimeoutMs = 2000;

// The library keeps its last error per thread, so this must run on the thread of the failed call
// and before another library call. The detailed text is used only when it belongs to the same
// status; otherwise it may be left from an earlier failure, and the status's general text is
// returned.
std::string LastErrorText(natsStatus status) {
    natsStatus last = NATS_OK;
    const char* text = nats_GetLastError(&last);
    if (last == status && text != nullptr && *text != '\0') return text;
    return natsStatus_GetText(status);
}

// While the cluster elects a new leader for the bucket a request finds nobody to answer it. It
// was not carried out, so it is sent again until the operation's time is up.
constexpr std::chrono::milliseconds kNoResponderPause{50};

// Runs the call at least once, even with a timeout of zero, because the deadline is tested after
// it. With 200 ms and calls that come back at once, it runs at about 0, 50, 100, 150 and 200 ms,
// and the last status is returned. A call begun just before the deadline still takes its own time
// on top.
template <class Call>
natsStatus Retrying(std::chrono::milliseconds timeout, Call call) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const natsStatus status = call();
        // Only "no responders" is repeated, as it proves that nothing was carried out. A timeout
        // may hide a write that did arrive: sending an Update again would then collide with its
        // own first try.
        if (status != NATS_NO_RESPONDERS || std::chrono::steady_clock::now() >= deadline) {
            return status;
        }
        std::this_thread::sleep_for(kNoResponderPause);
    }
}

// A lost race comes back as the general NATS_ERR, so only the server's wording tells it from other
// failures. ErrorOf relies on this to report a conflict.
bool IsConflict(natsStatus status, const std::string& text) {
    return status == NATS_ERR && text.find("wrong last sequence") != std::string::npos;
}

}  // namespace

// The library's objects, destroyed in the order the library asks for.
struct NatsClient::Connection {
    // Declared first so that it is destroyed last: members go in reverse order, and only after the
    // destructor's body has given back the objects below.
    NatsLibrary::Use library;
    natsOptions* options = nullptr;
    natsConnection* connection = nullptr;
    jsCtx* jetStream = nullptr;
    // Null until Bucket() has bound it; read and set under bucketMutex.
    kvStore* bucket = nullptr;
    std::mutex bucketMutex;
    // The one subscription that receives the answers to all reads sent by SendRead, made by the
    // first of them.
    natsSubscription* readAnswers = nullptr;

    // Releases in the reverse order of creation, since each object was made from the one after it
    // in this list. The pointers are tested because the constructor may have stopped early, and
    // the bucket and the subscription exist only once they were needed.
    ~Connection() {
        if (readAnswers != nullptr) natsSubscription_Destroy(readAnswers);
        if (bucket != nullptr) kvStore_Destroy(bucket);
        if (jetStream != nullptr) jsCtx_Destroy(jetStream);
        if (connection != nullptr) natsConnection_Destroy(connection);
        if (options != nullptr) natsOptions_Destroy(options);
    }
};

// Failures are logged and not thrown. They leave jetStream null, which Bucket() and Keys() later
// report as unavailable, so a client that could not be set up can still be called. The parameter
// has been moved from by the time the body runs: read settings_, not settings.
NatsClient::NatsClient(NatsSettings settings)
    : settings_(std::move(settings)), connection_(std::make_unique<Connection>()) {
    Connection& c = *connection_;
    if (natsOptions_Create(&c.options) != NATS_OK) {
        Log::Error("db: cannot set up the NATS client: " + LastErrorText(NATS_ERR));
        return;
    }
    std::vector<const char*> servers;
    for (const std::string& server : settings_.servers) servers.push_back(server.c_str());
    natsOptions_SetServers(c.options, servers.data(), static_cast<int>(servers.size()));
    if (!settings_.user.empty()) {
        natsOptions_SetUserInfo(c.options, settings_.user.c_str(), settings_.password.c_str());
        // A player may listen only below its own inbox.
        natsOptions_SetCustomInboxPrefix(c.options, InboxPrefixOf(settings_.user).c_str());
    }
    // A player's connection for one game names it: the sign-in gives it that game's rights.
    if (!settings_.game.empty()) natsOptions_SetToken(c.options, settings_.game.c_str());
    if (!settings_.caFile.empty()) {
        // Set before the certificate is loaded, so a file that cannot be read leaves the
        // connection asking for TLS rather than falling back to plain text.
        natsOptions_SetSecure(c.options, true);
        if (natsOptions_LoadCATrustedCertificates(c.options, settings_.caFile.c_str()) != NATS_OK) {
            Log::Error("db: cannot read the CA certificate \"" + settings_.caFile + "\"");
        }
    }
    natsOptions_SetName(c.options, "vorlin");
    // Writes that do not wait for their answer go out at once: the library's flusher would hold
    // each for a millisecond, which an operation waiting for its answer feels.
    natsOptions_SetSendAsap(c.options, true);
    natsOptions_SetTimeout(c.options, kConnectTimeoutMs);
    // A negative count means no limit on the attempts to reconnect.
    natsOptions_SetMaxReconnect(c.options, -1);
    natsOptions_SetReconnectWait(c.options, kReconnectWaitMs);
    // With a callback the first connection is made in the background, as every later one is:
    // without one, Connect would block until some server accepts, for ever when none does.
    natsOptions_SetRetryOnFailedConnect(c.options, true, &NatsClient::OnConnected, this);
    natsOptions_SetErrorHandler(c.options, &NatsClient::OnError, this);
    natsOptions_SetReconnectedCB(c.options, &NatsClient::OnReconnected, this);
    const natsStatus status = natsConnection_Connect(&c.connection, c.options);
    // NATS_NOT_YET_CONNECTED is the normal result when no server has accepted yet: the attempts go
    // on in the background, and the JetStream context can be made meanwhile.
    if (status != NATS_OK && status != NATS_NOT_YET_CONNECTED) {
        Log::Error("db: cannot connect to the NATS servers: " + LastErrorText(status));
        c.connection = nullptr;
        return;
    }
    jsOptions jsOptions;
    jsOptions_Init(&jsOptions);
    jsOptions.Wait = settings_.operationTimeout.count();
    jsOptions.PublishAsync.AckHandler = &NatsClient::OnWriteAnswered;
    jsOptions.PublishAsync.AckHandlerClosure = this;
    // Bounds the writes in flight: once this many are unanswered, the library holds back further
    // calls of js_PublishMsgAsync.
    jsOptions.PublishAsync.MaxPending = kMaxWritesUnanswered;
    if (natsConnection_JetStream(&c.jetStream, c.connection, &jsOptions) != NATS_OK) {
        Log::Error("db: cannot use JetStream: " + LastErrorText(NATS_ERR));
        c.jetStream = nullptr;
    }
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// Connection type.
NatsClient::~NatsClient() = default;

// Called by the library on a thread of its own, hence the lock around violations_. A refusal is
// filed under its subject for ErrorOf to find; every other report counts as a disturbance.
void NatsClient::OnError(natsConnection* connection, natsSubscription*, natsStatus status,
                         void* closure) {
    auto& client = *static_cast<NatsClient*>(closure);
    const char* text = nullptr;
    natsConnection_GetLastError(connection, &text);
    const std::string message = text != nullptr ? text : natsStatus_GetText(status);
    if (status == NATS_NOT_PERMITTED) {
        // "Permissions Violation for Publish to "$KV.bucket.key"": remember the subject, so that
        // the call waiting on it fails as refused rather than as timed out.
        const std::size_t open = message.find('"');
        // The subject is what stands between the first and the last quote. With quotes at 10 and
        // 18, the seven characters from 11 on are taken, as in $KV.b.k. A single quote makes both
        // positions equal, and nothing is stored.
        const std::size_t close = message.rfind('"');
        if (open != std::string::npos && close > open) {
            std::lock_guard lock(client.violationsMutex_);
            client.violations_[message.substr(open + 1, close - open - 1)] =
                std::chrono::steady_clock::now();
        }
        Log::Error("db: the server refused: " + message);
        return;
    }
    ++client.disturbances_;
    Log::Info("db: NATS reported: " + message);
}

void NatsClient::OnConnected(natsConnection*, void*) {
    Log::Info("db: connected to the NATS servers");
}

// Unlike the first connection, a later one raises the disturbance count, as do the errors reported
// to OnError and the timeouts seen by ErrorOf.
void NatsClient::OnReconnected(natsConnection*, void* closure) {
    ++static_cast<NatsClient*>(closure)->disturbances_;
    Log::Info("db: reconnected to the NATS servers");
}

// Empty when there is no connection or the library cannot give the URL, which includes one that
// does not fit the buffer with its closing zero.
std::string NatsClient::ConnectedUrl() const {
    if (connection_->connection == nullptr) return {};
    char url[256] = {};
    if (natsConnection_GetConnectedUrl(connection_->connection, url, sizeof url) != NATS_OK) {
        return {};
    }
    return url;
}

// Binds the bucket once and hands out the same pointer afterwards; the Connection keeps ownership,
// so callers must not destroy it. The mutex is held through the retries, so callers that arrive
// together wait for one binding instead of each making their own.
NatsResult<kvStore*> NatsClient::Bucket() {
    Connection& c = *connection_;
    std::lock_guard lock(c.bucketMutex);
    if (c.bucket != nullptr) return c.bucket;
    if (c.jetStream == nullptr) {
        return DatabaseError{DatabaseErrorCode::unavailable, "no connection to the NATS servers"};
    }
    const natsStatus status = Retrying(settings_.operationTimeout, [&] {
        return js_KeyValue(&c.bucket, c.jetStream, settings_.bucket.c_str());
    });
    if (status != NATS_OK) {
        // Keeps the pointer null after a failure, so that the next call tries to bind again.
        c.bucket = nullptr;
        return ErrorOf(status, "cannot reach the bucket \"" + settings_.bucket + "\"", "");
    }
    return c.bucket;
}

// For a call that failed on this thread, whose error text the library still holds. Answers that
// arrive through a callback bring their own text and use the other overload.
DatabaseError NatsClient::ErrorOf(natsStatus status, const std::string& doing,
                                  const std::string& key) {
    return ErrorOf(status, LastErrorText(status), doing, key);
}

// The order of the tests matters: a conflict is certain from its text, then a remembered refusal
// explains a failure that by its status is often just a timeout. If $KV.b.k was refused at second
// 0, a timeout on k at second 5 reads as permission, and one at second 31 as unavailable. An empty
// key skips the lookup, for calls that concern no single key.
DatabaseError NatsClient::ErrorOf(natsStatus status, const std::string& text,
                                  const std::string& doing, const std::string& key) {
    if (IsConflict(status, text)) return {DatabaseErrorCode::conflict, doing + ": " + text};
    if (!key.empty()) {
        // A write of the key, or a read of it: a direct get names the key in its subject.
        const std::string keySubject = "$KV." + settings_.bucket + "." + key;
        const std::string getSubject =
            "$JS.API.DIRECT.GET.KV_" + settings_.bucket + "." + keySubject;
        std::lock_guard lock(violationsMutex_);
        for (const std::string& subject : {keySubject, getSubject}) {
            const auto found = violations_.find(subject);
            if (found != violations_.end() &&
                std::chrono::steady_clock::now() - found->second < kViolationMemory) {
                return {DatabaseErrorCode::permission, doing + ": not permitted to this user"};
            }
        }
    }
    if (status == NATS_NOT_PERMITTED) {
        return {DatabaseErrorCode::permission, doing + ": not permitted to this user"};
    }
    // The closed status alone does not say why the connection ended, so the connection's last
    // error decides between a refused sign-in and plain unavailability.
    if (status == NATS_CONNECTION_CLOSED && SignInRefused()) {
        return {DatabaseErrorCode::permission, doing + ": the servers refused the sign-in"};
    }
    // A request that had no answer in time: the cluster may be electing a leader, after which
    // a watch can stay silent although nothing told it so.
    if (status == NATS_TIMEOUT) ++disturbances_;
    return {DatabaseErrorCode::unavailable, doing + ": " + text};
}

// The client reconnects for ever to a server it cannot reach; it drops a server from its list
// only when that server refused the sign-in, and closes the connection for good once none is
// left.
bool NatsClient::SignInRefused() const {
    if (connection_->connection == nullptr) return false;
    const char* text = nullptr;
    const natsStatus last = natsConnection_GetLastError(connection_->connection, &text);
    return last == NATS_NO_SERVER || last == NATS_CONNECTION_AUTH_FAILED ||
           last == NATS_NOT_PERMITTED;
}

// A key that holds nothing is a success with an empty optional, so callers must tell three results
// apart: an error, no entry, and an entry.
NatsResult<std::optional<StoredEntry>> NatsClient::Get(const std::string& key) {
    const auto bucket = Bucket();
    if (const auto* error = std::get_if<DatabaseError>(&bucket)) return *error;
    kvEntry* entry = nullptr;
    const natsStatus status = Retrying(settings_.operationTimeout, [&] {
        return kvStore_Get(&entry, std::get<kvStore*>(bucket), key.c_str());
    });
    if (status == NATS_NOT_FOUND) return std::optional<StoredEntry>();
    if (status != NATS_OK) return ErrorOf(status, "cannot read " + key, key);
    // The bytes belong to the entry, so they are copied before it is destroyed. The length is
    // passed because a value may contain zero bytes.
    StoredEntry stored{std::string(static_cast<const char*>(kvEntry_Value(entry)),
                                   static_cast<std::size_t>(kvEntry_ValueLen(entry))),
                       kvEntry_Revision(entry)};
    kvEntry_Destroy(entry);
    return std::optional<StoredEntry>(std::move(stored));
}

// Writes whatever the key held before and returns the new revision. After a timeout the write may
// still have been carried out.
NatsResult<std::uint64_t> NatsClient::Put(const std::string& key, const std::string& value) {
    const auto bucket = Bucket();
    if (const auto* error = std::get_if<DatabaseError>(&bucket)) return *error;
    std::uint64_t revision = 0;
    const natsStatus status = Retrying(settings_.operationTimeout, [&] {
        return kvStore_Put(&revision, std::get<kvStore*>(bucket), key.c_str(), value.data(),
                           static_cast<int>(value.size()));
    });
    if (status != NATS_OK) return ErrorOf(status, "cannot write " + key, key);
    return revision;
}

// Writes only if the key holds no value; a deleted key can be created again.
NatsResult<std::uint64_t> NatsClient::Create(const std::string& key, const std::string& value) {
    const auto bucket = Bucket();
    if (const auto* error = std::get_if<DatabaseError>(&bucket)) return *error;
    std::uint64_t revision = 0;
    const natsStatus status = Retrying(settings_.operationTimeout, [&] {
        return kvStore_Create(&revision, std::get<kvStore*>(bucket), key.c_str(), value.data(),
                              static_cast<int>(value.size()));
    });
    if (status == NATS_OK) return revision;
    DatabaseError error = ErrorOf(status, "cannot create " + key, key);
    // Only the general error that ErrorOf could not place is looked into. If the extra read fails
    // or finds nothing, the first error is returned as it was.
    if (status == NATS_ERR && error.code == DatabaseErrorCode::unavailable) {
        // The library reads a key it could not create, to tell one that was deleted, and that
        // read clears the refusal's text: a key that holds a value is the conflict.
        const auto found = Get(key);
        const auto* entry = std::get_if<std::optional<StoredEntry>>(&found);
        if (entry != nullptr && entry->has_value())
            return DatabaseError{DatabaseErrorCode::conflict,
                                 "cannot create " + key + ": it holds a value"};
    }
    return error;
}

// Writes only if the key's latest revision is still the one given. After a read at revision 7 and
// another writer's 8, an update with 7 is a conflict; the caller has to read again and use 8.
NatsResult<std::uint64_t> NatsClient::Update(const std::string& key, const std::string& value,
                                             std::uint64_t revision) {
    const auto bucket = Bucket();
    if (const auto* error = std::get_if<DatabaseError>(&bucket)) return *error;
    std::uint64_t written = 0;
    const natsStatus status = Retrying(settings_.operationTimeout, [&] {
        return kvStore_Update(&written, std::get<kvStore*>(bucket), key.c_str(), value.data(),
                              static_cast<int>(value.size()), revision);
    });
    if (status != NATS_OK) return ErrorOf(status, "cannot update " + key, key);
    return written;
}

// Does not check the revision. The bucket records a deletion as a marker message, which Get reads
// as no entry.
NatsResult<std::monostate> NatsClient::Delete(const std::string& key) {
    const auto bucket = Bucket();
    if (const auto* error = std::get_if<DatabaseError>(&bucket)) return *error;
    const natsStatus status = Retrying(settings_.operationTimeout, [&] {
        return kvStore_Delete(std::get<kvStore*>(bucket), key.c_str());
    });
    if (status != NATS_OK) return ErrorOf(status, "cannot delete " + key, key);
    return std::monostate{};
}

// Returns true once the library has the message, and the handler then runs later from
// OnWriteAnswered, possibly before this returns. On false the handler has already run with the
// error, on the calling thread. Binding the bucket can make the call wait the first time.
bool NatsClient::SendWrite(const std::string& key, const std::optional<std::string>& value,
                           WriteAnswerHandler answer) {
    const auto bucket = Bucket();
    if (const auto* error = std::get_if<DatabaseError>(&bucket)) {
        answer({*error});
        return false;
    }
    // The subject a key-value put or delete goes to; a delete is a message without data that
    // says so in a header.
    const std::string subject = "$KV." + settings_.bucket + "." + key;
    natsMsg* message = nullptr;
    natsStatus status =
        natsMsg_Create(&message, subject.c_str(), nullptr, value ? value->data() : nullptr,
                       value ? static_cast<int>(value->size()) : 0);
    // Without this header the empty message would be stored as an empty value instead of a
    // deletion.
    if (status == NATS_OK && !value) status = natsMsgHeader_Set(message, "KV-Operation", "DEL");
    if (status != NATS_OK) {
        natsMsg_Destroy(message);
        answer({ErrorOf(status, "cannot write " + key, key)});
        return false;
    }
    {
        // Known before it goes: the answer may come before the call returns.
        std::lock_guard lock(sentMutex_);
        sent_[message] = {key, std::move(answer)};
    }
    jsPubOptions options;
    jsPubOptions_Init(&options);
    options.MaxWait = settings_.operationTimeout.count();
    // The library clears the pointer it is given when it takes the message over. The copy takes
    // that change, while message stays usable as the key into sent_.
    natsMsg* handed = message;
    status = js_PublishMsgAsync(connection_->jetStream, &handed, &options);
    // A cleared pointer means the library has the message, whatever the status says, so the answer
    // is left to the callback.
    if (status == NATS_OK || handed == nullptr) {
        if (EndOfUse(message, &SentWrite::handed)) natsMsg_Destroy(message);
        return true;
    }
    // The library did not take the message, so no callback will come for it: the entry is removed
    // here and the handler is called after the lock is released.
    const DatabaseError error = ErrorOf(status, "cannot write " + key, key);
    SentWrite unsent;
    {
        std::lock_guard lock(sentMutex_);
        unsent = std::move(sent_.at(message));
        sent_.erase(message);
    }
    natsMsg_Destroy(message);
    unsent.answer({error});
    return false;
}

// Marks one of a message's two uses as ended and returns true to the side that ends last, which
// then destroys the message. If the answer comes first, answered is set, handed is still false and
// the callback leaves the message alone; SendWrite then sets handed, gets true and destroys it.
// Until then the address cannot be given to a new message and clash in sent_.
bool NatsClient::EndOfUse(natsMsg* message, bool SentWrite::*mark, SentWrite* taken) {
    std::lock_guard lock(sentMutex_);
    const auto found = sent_.find(message);
    if (found == sent_.end()) return true;
    SentWrite& write = found->second;
    // Only the callback asks for the key and the handler. They are taken before the entry can be
    // erased below.
    if (taken != nullptr) {
        taken->key = write.key;
        taken->answer = std::move(write.answer);
    }
    write.*mark = true;
    if (!write.handed || !write.answered) return false;
    sent_.erase(found);
    return true;
}

// Runs on a library thread. A null failure means the write was stored. The handler is called with
// no lock held, so it may send another write.
void NatsClient::OnWriteAnswered(jsCtx*, natsMsg* message, jsPubAck*, jsPubAckErr* failure,
                                 void* closure) {
    auto& client = *static_cast<NatsClient*>(closure);
    SentWrite write;
    if (client.EndOfUse(message, &SentWrite::answered, &write)) natsMsg_Destroy(message);
    if (!write.answer) return;
    WriteAnswer answer;
    if (failure != nullptr) {
        const std::string text = failure->ErrText != nullptr && *failure->ErrText != '\0'
                                     ? failure->ErrText
                                     : natsStatus_GetText(failure->Err);
        // Uses the answer's own text: the last error of this thread need not have to do with this
        // write.
        answer.error = client.ErrorOf(failure->Err, text, "cannot write " + write.key, write.key);
        // Only without responders is it certain that the write was not carried out, so that it can
        // be sent again without being done twice; a timeout leaves that open.
        answer.notTaken = failure->Err == NATS_NO_RESPONDERS;
    }
    write.answer(answer);
}

// Sends the request and returns without waiting for the answer, which OnReadAnswered hands to the
// handler. No time limit is set here: a caller that gives up calls ReadNotAnswered.
void NatsClient::SendRead(const std::string& key, ReadAnswerHandler answer) {
    Connection& c = *connection_;
    {
        // Never waits to bind the bucket: Get does that.
        std::lock_guard lock(c.bucketMutex);
        if (c.bucket == nullptr) {
            return answer(DatabaseError{DatabaseErrorCode::unavailable,
                                        "cannot read " + key + ": the bucket is not bound yet"});
        }
    }
    std::string reply;
    natsStatus status = NATS_OK;
    {
        std::lock_guard lock(readsMutex_);
        // Done under the lock so that two first reads cannot both subscribe. After a failure
        // readInbox_ stays empty, and the next read tries again.
        if (readInbox_.empty()) {
            const std::string inbox = NewInbox() + ".";
            status = natsConnection_Subscribe(&c.readAnswers, c.connection, (inbox + "*").c_str(),
                                              &NatsClient::OnReadAnswered, this);
            if (status == NATS_OK) readInbox_ = inbox;
        }
        if (status == NATS_OK) {
            // Each read gets its own reply subject, which the subscription's "*" covers: the third
            // read with inbox "x." is answered on "x.3". It is entered before the request goes
            // out, as the answer may come at once.
            reply = readInbox_ + std::to_string(++lastRead_);
            reads_[reply] = {key, std::move(answer)};
        }
    }
    // The handler is moved into reads_ only when the status is good, so here it is still ours to
    // call.
    if (status != NATS_OK) return answer(ErrorOf(status, "cannot read " + key, key));
    // The direct get that Get makes: its subject names the key.
    const std::string subject =
        "$JS.API.DIRECT.GET.KV_" + settings_.bucket + ".$KV." + settings_.bucket + "." + key;
    status =
        natsConnection_PublishRequest(c.connection, subject.c_str(), reply.c_str(), nullptr, 0);
    if (status == NATS_OK) return;
    const DatabaseError error = ErrorOf(status, "cannot read " + key, key);
    ReadAnswerHandler unsent;
    {
        std::lock_guard lock(readsMutex_);
        unsent = std::move(reads_[reply].second);
        reads_.erase(reply);
    }
    unsent(error);
}

// Forgets every waiting read of the key without calling its handlers; an answer that comes later
// finds no entry and is dropped. Going through ErrorOf as a timeout lets a remembered refusal turn
// the error into permission.
DatabaseError NatsClient::ReadNotAnswered(const std::string& key) {
    {
        std::lock_guard lock(readsMutex_);
        std::erase_if(reads_, [&](const auto& read) { return read.second.first == key; });
    }
    return ErrorOf(NATS_TIMEOUT, "cannot read " + key, key);
}

void NatsClient::OnReadAnswered(natsConnection*, natsSubscription*, natsMsg* message,
                                void* closure) {
    auto& client = *static_cast<NatsClient*>(closure);
    std::pair<std::string, ReadAnswerHandler> read;
    {
        std::lock_guard lock(client.readsMutex_);
        const auto found = client.reads_.find(natsMsg_GetSubject(message));
        // Taking the entry out makes sure a handler runs once at most. It is called after the lock
        // is released, so it may start another read.
        if (found != client.reads_.end()) {
            read = std::move(found->second);
            client.reads_.erase(found);
        }
    }
    if (read.second) read.second(EntryOf(message, read.first));
    natsMsg_Destroy(message);
}

// A direct get's answer: the key's last message, or a status (404: it holds nothing).
NatsResult<std::optional<StoredEntry>> NatsClient::EntryOf(natsMsg* reply, const std::string& key) {
    const char* status = nullptr;
    // An ordinary value carries no Status header. A status other than 404, such as 503 when nobody
    // answers, becomes unavailable, with the description added if there is one.
    if (natsMsgHeader_Get(reply, "Status", &status) == NATS_OK && status != nullptr) {
        if (std::string(status) == "404") return std::optional<StoredEntry>();
        const char* description = nullptr;
        natsMsgHeader_Get(reply, "Description", &description);
        return DatabaseError{DatabaseErrorCode::unavailable,
                             "cannot read " + key + ": " + status + " " +
                                 (description != nullptr ? description : "")};
    }
    const char* operation = nullptr;
    if (natsMsgHeader_Get(reply, "KV-Operation", &operation) == NATS_OK && operation != nullptr) {
        // A delete or a purge: the key holds nothing.
        return std::optional<StoredEntry>();
    }
    const char* sequence = nullptr;
    // The message's sequence in the stream is the key's revision, the same number Get returns, so
    // it can be passed to Update. It is 0 if the header is absent.
    natsMsgHeader_Get(reply, "Nats-Sequence", &sequence);
    return std::optional<StoredEntry>(StoredEntry{
        std::string(natsMsg_GetData(reply), static_cast<std::size_t>(natsMsg_GetDataLength(reply))),
        sequence != nullptr ? std::strtoull(sequence, nullptr, 10) : 0});
}

// Lists keys from the stream's subject table, without fetching a value. With bucket b, the pattern
// a.> asks for $KV.b.a.>, and the subject $KV.b.a.x._ loses its first six characters to give
// a.x._. A deleted key can be listed too, as its marker still stands under its subject.
NatsResult<std::vector<std::string>> NatsClient::Keys(const std::string& pattern) {
    Connection& c = *connection_;
    if (c.jetStream == nullptr) {
        return DatabaseError{DatabaseErrorCode::unavailable, "no connection to the NATS servers"};
    }
    const std::string prefix = "$KV." + settings_.bucket + ".";
    const std::string filter = prefix + pattern;
    jsOptions options;
    jsOptions_Init(&options);
    options.Wait = settings_.operationTimeout.count();
    // Only the pointer is stored in the options, so filter has to live until the request is done.
    options.Stream.Info.SubjectsFilter = filter.c_str();
    jsStreamInfo* info = nullptr;
    jsErrCode code = static_cast<jsErrCode>(0);
    const std::string stream = "KV_" + settings_.bucket;
    const natsStatus status = Retrying(settings_.operationTimeout, [&] {
        return js_GetStreamInfo(&info, c.jetStream, stream.c_str(), &options, &code);
    });
    if (status != NATS_OK) return ErrorOf(status, "cannot list " + pattern, "");
    std::vector<std::string> keys;
    // No subject table means that nothing matched: the result is an empty list, not an error.
    if (info->State.Subjects != nullptr) {
        for (int i = 0; i < info->State.Subjects->Count; ++i) {
            const std::string subject = info->State.Subjects->List[i].Subject;
            if (subject.starts_with(prefix)) keys.push_back(subject.substr(prefix.size()));
        }
    }
    jsStreamInfo_Destroy(info);
    return keys;
}

NatsResult<std::unique_ptr<KvWatch>> NatsClient::Watch(const std::string& pattern, bool keysOnly) {
    // Bound first: a watch of a bucket that is not there fails as any other call would.
    const auto bucket = Bucket();
    if (const auto* error = std::get_if<DatabaseError>(&bucket)) return *error;
    std::unique_ptr<KvWatch> watch(new KvWatch(connection_->connection, "KV_" + settings_.bucket,
                                               "$KV." + settings_.bucket + "."));
    // Start reports failure as text, empty when the watch is running. There is no status to pass
    // to ErrorOf, so every failure here is unavailable.
    const std::string failure =
        watch->Start(NewInbox(), pattern, keysOnly, settings_.operationTimeout);
    if (!failure.empty()) {
        return DatabaseError{DatabaseErrorCode::unavailable,
                             "cannot watch " + pattern + ": " + failure};
    }
    return watch;
}

// Builds on the same prefix the constructor sets for a named user, so these subjects stay where
// that user may listen. The random token keeps the inboxes of reads and watches apart.
std::string NatsClient::NewInbox() const {
    return InboxPrefixOf(settings_.user) + "." + RandomToken();
}

}  // namespace engine

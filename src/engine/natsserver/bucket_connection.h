#pragma once

#include <nats/nats.h>

namespace engine {

// A connection with its JetStream context and a bucket bound: the library's objects, destroyed
// in the order the library asks for.
struct BucketConnection {
    natsOptions* options = nullptr;
    natsConnection* connection = nullptr;
    jsCtx* jetStream = nullptr;
    kvStore* bucket = nullptr;

    BucketConnection() = default;
    BucketConnection(const BucketConnection&) = delete;
    BucketConnection& operator=(const BucketConnection&) = delete;
    ~BucketConnection() {
        if (bucket != nullptr) kvStore_Destroy(bucket);
        if (jetStream != nullptr) jsCtx_Destroy(jetStream);
        if (connection != nullptr) natsConnection_Destroy(connection);
        if (options != nullptr) natsOptions_Destroy(options);
    }
};

}  // namespace engine

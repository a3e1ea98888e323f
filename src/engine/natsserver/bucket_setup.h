#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

struct BucketSpec {
    std::string name;
    int replicas = 1;
};

// Creates the key-value bucket (history 1) on the servers, signed in as user; an existing bucket
// is used as it is, except that its stream is made to refuse rollups (a put with a
// "Nats-Rollup" header), which would let one writer of one key remove all the others. A cluster
// serves JetStream requests only once its nodes have elected a leader, so failures are retried
// until deadline. Returns an empty text on success, else the last failure.
//
// Uses the NATS client library and leaves it open: other users of the library in this process
// may still need it. Whoever closes it (nats_CloseAndWait) does so when all are done.
std::string EnsureBucket(const std::vector<std::string>& servers, const std::string& user,
                         const std::string& password, const BucketSpec& bucket,
                         std::chrono::steady_clock::time_point deadline);

}  // namespace engine

#pragma once

#include <chrono>
#include <string>

namespace engine {

struct HttpAnswer {
    int status = 0;  // 0 when nothing answered
    std::string body;
};

// "GET path" on 127.0.0.1:port (HTTP/1.0), each step waiting at most timeout.
HttpAnswer HttpGet(int port, const std::string& path, std::chrono::milliseconds timeout);

// The status code of "GET path" on 127.0.0.1:port; 0 when nothing answers within timeout.
// A node of the local server serves JetStream once GET /healthz answers 200 (its "ready" log
// line comes before): a node of a cluster may still hold an old copy of the bucket then
// (stream_replica.h).
int HttpGetStatus(int port, const std::string& path, std::chrono::milliseconds timeout);

// Whether the server answering on monitorPort is the node called name that serves clients on
// clientPort: while a node is down another program may take one of its ports.
bool MonitorIsOf(int monitorPort, const std::string& name, int clientPort,
                 std::chrono::milliseconds timeout);

}  // namespace engine

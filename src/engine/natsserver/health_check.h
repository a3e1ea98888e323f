#pragma once

#include <chrono>
#include <string>

namespace engine {

// The status code of "GET path" on 127.0.0.1:port; 0 when nothing answers within timeout.
// A node of the local server is ready for clients once GET /healthz answers 200: its "ready"
// log line comes before JetStream can serve.
int HttpGetStatus(int port, const std::string& path, std::chrono::milliseconds timeout);

}  // namespace engine

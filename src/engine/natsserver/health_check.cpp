/*
 * A small blocking HTTP client for the monitoring ports of servers on this machine. HttpGet opens
 * a socket, sets its time limits, sends one request and reads until the other side closes; the two
 * functions after it reduce the answer to a status code or to a yes or no. Failures are not thrown
 * or told apart: a connection that fails gives status 0 and an empty body.
 */
#include "engine/natsserver/health_check.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

namespace {

// A monitoring report of one bucket's stream is a few kilobytes.
constexpr std::size_t kLongestAnswer = 1 << 20;

// Closes the socket on every path out.
class Socket {
  public:
    // Close-on-exec keeps the descriptor out of programs this process starts meanwhile.
    Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// The limit holds for each blocking call, not for the whole exchange, so an answer that arrives in
// pieces can take longer than timeout in total.
void SetTimeouts(int fd, std::chrono::milliseconds timeout) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
    timeval limit{};
    // The kernel wants whole seconds and a rest below a million microseconds: 1250 ms becomes 1 s
    // and 250000 us. A limit of zero in both fields would mean waiting without end.
    limit.tv_sec = static_cast<time_t>(micros / 1'000'000);
    limit.tv_usec = static_cast<suseconds_t>(micros % 1'000'000);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, a server that closed the connection would raise SIGPIPE, which by
        // default ends this process; now send fails with an error instead.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        // send may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Reads the whole answer (the server closes the connection after it), at most limit bytes.
std::string ReadAnswer(int fd, std::size_t limit) {
    std::string answer;
    char buffer[4096];
    while (answer.size() < limit) {
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR) continue;
        // The end of the answer, an error and a timeout all stop the reading here, and what came
        // so far is returned, so a body can be cut short.
        if (count <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(count));
    }
    return answer;
}

int StatusCode(const std::string& line) {
    if (!line.starts_with("HTTP/")) return 0;
    const std::size_t space = line.find(' ');
    // Makes sure three characters follow the space before they are read. In "HTTP/1.0 200 OK" the
    // space is at 8 and the digits at 9 to 11.
    if (space == std::string::npos || line.size() < space + 4) return 0;
    int code = 0;
    for (std::size_t i = space + 1; i < space + 4; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

}  // namespace

HttpAnswer HttpGet(int port, const std::string& path, std::chrono::milliseconds timeout) {
    Socket socket;
    if (socket.Get() < 0) return {};
    // Set before connect, because on Linux the send limit bounds the connecting as well.
    SetTimeouts(socket.Get(), timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return {};
    }
    const std::string request =
        "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (!SendAll(socket.Get(), request)) return {};
    const std::string answer = ReadAnswer(socket.Get(), kLongestAnswer);
    HttpAnswer result;
    // With no newline, find gives npos and the whole answer is taken as the first line; an empty
    // answer then yields 0.
    result.status = StatusCode(answer.substr(0, answer.find('\n')));
    const std::size_t headersEnd = answer.find("\r\n\r\n");
    if (headersEnd != std::string::npos) result.body = answer.substr(headersEnd + 4);
    return result;
}

int HttpGetStatus(int port, const std::string& path, std::chrono::milliseconds timeout) {
    return HttpGet(port, path, timeout).status;
}

bool MonitorIsOf(int monitorPort, const std::string& name, int clientPort,
                 std::chrono::milliseconds timeout) {
    const HttpAnswer answer = HttpGet(monitorPort, "/varz", timeout);
    if (answer.status != 200) return false;
    const auto varz = nlohmann::json::parse(answer.body, nullptr, /*allow_exceptions=*/false);
    // Text that does not parse gives a discarded value, which is no object, so a truncated or
    // foreign answer counts as another server.
    return varz.is_object() && varz.value("server_name", "") == name &&
           varz.value("port", 0) == clientPort;
}

}  // namespace engine

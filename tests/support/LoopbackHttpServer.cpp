/*
 * Accepts loopback connections on one thread and gives each its own thread, which does the
 * optional TLS handshake, reads one request head, records it and calls the handler. The handler
 * answers through HttpExchange, whose send goes to OpenSSL or to the plain socket. One mutex
 * guards the recorded requests, the open sockets and the connection threads. Shutdown runs in
 * order: end the acceptor, shut the open sockets down so that blocked calls return, then join the
 * connection threads.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "support/TestCertificate.h"

namespace VRQTest {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

const char* reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

class ConnectionExchange : public HttpExchange {
 public:
  ConnectionExchange(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}

  // Reads until the blank line that ends the head; body bytes that arrived with it are dropped and
  // the rest stays unread. False when the client closes early, the head grows too long or the
  // first line lacks two spaces.
  bool readRequest() {
    std::string data;
    char buffer[4096];
    std::size_t end;
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
      const int n = receive(buffer, sizeof buffer);
      if (n <= 0 || data.size() > 65536) return false;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t lineEnd = data.find("\r\n");
    const std::string first = data.substr(0, lineEnd);
    const std::size_t s1 = first.find(' ');
    const std::size_t s2 = first.find(' ', s1 + 1);
    if (s1 == std::string::npos || s2 == std::string::npos) return false;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4.
    request_.method = first.substr(0, s1);
    request_.target = first.substr(s1 + 1, s2 - s1 - 1);
    request_.version = first.substr(s2 + 1);
    std::size_t pos = lineEnd + 2;
    // `end` is where the last header line's own line break starts, so the loop stops after that
    // line; with no headers `pos` is already past it. A repeated name keeps its last value.
    while (pos < end) {
      lineEnd = data.find("\r\n", pos);
      const std::string line = data.substr(pos, lineEnd - pos);
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos)
        request_.headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
      pos = lineEnd + 2;
    }
    return true;
  }

  const HttpRequest& request() const override { return request_; }

  bool send(const std::string& bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const int n = ssl_ != nullptr
                        ? SSL_write(ssl_, bytes.data() + done, static_cast<int>(bytes.size() - done))
                        : static_cast<int>(::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL));
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  int receive(char* buffer, int size) {
    return ssl_ != nullptr ? SSL_read(ssl_, buffer, size) : static_cast<int>(::recv(fd_, buffer, size, 0));
  }

  int fd_;
  SSL* ssl_;
  HttpRequest request_;
};

}  // namespace

std::string HttpRequest::header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  return it == headers.end() ? std::string() : it->second;
}

HttpExchange::~HttpExchange() = default;

bool HttpExchange::respond(int status, const std::string& body, const std::string& extraHeaders) {
  return sendHead(status, static_cast<long>(body.size()), extraHeaders) && send(body);
}

bool HttpExchange::sendHead(int status, long contentLength, const std::string& extraHeaders) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
  if (contentLength >= 0) head += "Content-Length: " + std::to_string(contentLength) + "\r\n";
  // Each extra header must bring its own line break, as the one added here is the blank line that
  // ends the head.
  head += "Connection: close\r\n" + extraHeaders + "\r\n";
  return send(head);
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const TestCertificate* certificate)
    : handler_(std::move(handler)), certificate_(certificate) {
  ::signal(SIGPIPE, SIG_IGN);
  if (certificate_ != nullptr) {
    tls_ = SSL_CTX_new(TLS_server_method());
    if (tls_ == nullptr || SSL_CTX_use_certificate(tls_, certificate_->certificate()) != 1 ||
        SSL_CTX_use_PrivateKey(tls_, certificate_->key()) != 1)
      throw std::runtime_error("cannot set up the test TLS server");
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  port_ = ntohs(address.sin_port);
  // Started last, since the thread uses the listener and the TLS context at once.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop();
  if (tls_ != nullptr) SSL_CTX_free(tls_);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return std::string(tls_ != nullptr ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequest> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::stop() {
  // Only the first call does the work, so the destructor may follow an explicit stop.
  if (stopping_.exchange(true)) return;
  ::shutdown(listener_, SHUT_RDWR);
  // Once the acceptor has ended, no further connection thread can be added behind the swap below.
  if (acceptor_.joinable()) acceptor_.join();
  ::close(listener_);
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int fd : openSockets_) ::shutdown(fd, SHUT_RDWR);
    threads.swap(connections_);
  }
  // Joined without the mutex, because each serve takes it to finish; holding it here would
  // deadlock.
  for (std::thread& t : threads) t.join();
}

void LoopbackHttpServer::acceptLoop() {
  for (;;) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0 || stopping_) {
      if (fd >= 0) ::close(fd);
      return;
    }
    // Held until both lists are updated, so a short-lived connection can't remove its socket
    // before its thread is stored.
    std::lock_guard<std::mutex> lock(mutex_);
    openSockets_.push_back(fd);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void LoopbackHttpServer::serve(int fd) {
  SSL* ssl = nullptr;
  bool ok = true;
  if (tls_ != nullptr) {
    ssl = SSL_new(tls_);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
      ++failedHandshakes_;
      ERR_clear_error();
      ok = false;
    }
  }
  if (ok) {
    ConnectionExchange exchange(fd, ssl);
    if (exchange.readRequest()) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(exchange.request());
      }
      // Runs without the lock, possibly on several connection threads at once, so the handler must
      // guard what it shares.
      handler_(exchange);
    }
  }
  if (ssl != nullptr) {
    if (ok) SSL_shutdown(ssl);
    SSL_free(ssl);
  }
  // Removal and close happen under one lock, so stop cannot shut down a descriptor number already
  // reused by another socket.
  std::lock_guard<std::mutex> lock(mutex_);
  openSockets_.erase(std::remove(openSockets_.begin(), openSockets_.end(), fd), openSockets_.end());
  ::close(fd);
}

}  // namespace VRQTest

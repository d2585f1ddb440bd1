#pragma once
// A small HTTP/1.x server on 127.0.0.1 for tests: it listens on a port of
// its own, serves each connection on a thread of its own through a handler
// the test gives, and stops (closing every connection) when destroyed.
// With a certificate it speaks HTTPS.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/Gate.h"

struct ssl_ctx_st;

namespace VRQTest {

class TestCertificate;

struct HttpRequest {
  std::string method;
  std::string target;
  std::string version;
  std::map<std::string, std::string> headers;  // lower-case names
  std::string header(const std::string& lowerName) const;
};

class HttpExchange {
 public:
  virtual ~HttpExchange();
  virtual const HttpRequest& request() const = 0;
  // Raw bytes to the client; false once the client has gone.
  virtual bool send(const std::string& bytes) = 0;
  // A whole answer with Content-Length and "Connection: close".
  bool respond(int status, const std::string& body, const std::string& extraHeaders = std::string());
  // The head only, announcing `contentLength` bytes (or none: the body
  // ends when the connection closes).
  bool sendHead(int status, long contentLength, const std::string& extraHeaders = std::string());
};

class LoopbackHttpServer {
 public:
  typedef std::function<void(HttpExchange&)> Handler;

  // HTTPS when `certificate` is given (it must outlive the server).
  explicit LoopbackHttpServer(Handler handler, const TestCertificate* certificate = nullptr);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:port" + path (https for a secure server).
  std::string url(const std::string& path) const;
  std::vector<HttpRequest> requests() const;
  // Connections that ended in a failed TLS handshake.
  int failedHandshakes() const { return failedHandshakes_; }
  void stop();

 private:
  void acceptLoop();
  void serve(int fd);

  Handler handler_;
  const TestCertificate* certificate_;
  ssl_ctx_st* tls_ = nullptr;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> failedHandshakes_{0};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::vector<int> openSockets_;
  std::vector<HttpRequest> requests_;
};

}  // namespace VRQTest

/*
 * Serves one connection at a time on a background thread, which starts with the object and ends in
 * its destructor. For each connection it reads the request, records it, and then acts on the
 * behaviour set at that moment. The test's thread changes the behaviour and reply and collects the
 * requests while the server runs, so one mutex guards all of that state.
 */
#pragma once
// A listener on a loopback port that stands where the helper would: it
// records each request (head and body) and answers with the bytes a test
// gives, closes at once, or keeps the connection without answering until
// it is destroyed.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace UpdateTest {

class FakeHelper {
 public:
  enum Behaviour { Answer, Close, Hang };

  FakeHelper() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left 0, so the system picks a free one and getsockname reads it back.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener_, 8) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
    // Started in the constructor's body, when the members declared after thread_, which run()
    // uses, are already initialised.
    thread_ = std::thread([this] { run(); });
  }
  ~FakeHelper() {
    {
      // Set under the mutex, so that a hanging connection cannot miss the notification between
      // testing the flag and going to sleep.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    // The shutdown wakes a blocked accept; joining before the close keeps the thread from using a
    // descriptor number that was already released.
    thread_.join();
    ::close(listener_);
  }
  FakeHelper(const FakeHelper&) = delete;
  FakeHelper& operator=(const FakeHelper&) = delete;

  std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  // An HTTP answer around a SOAP body (or raw bytes with `raw`).
  void answerWith(const std::string& body, bool raw = false) {
    std::lock_guard<std::mutex> lock(mutex_);
    behaviour_ = Answer;
    reply_ = raw ? body
                 : "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }
  void behave(Behaviour behaviour) {
    std::lock_guard<std::mutex> lock(mutex_);
    behaviour_ = behaviour;
  }

  struct Request {
    std::string head;
    std::string body;
  };
  std::vector<Request> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void run() {
    for (;;) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      Request request = read(connection);
      std::unique_lock<std::mutex> lock(mutex_);
      // Recorded before any answer goes out, so a client that has its reply finds its request in
      // requests().
      requests_.push_back(request);
      if (behaviour_ == Answer) {
        // Copied so that a slow send does not hold the mutex.
        const std::string reply = reply_;
        lock.unlock();
        std::size_t sent = 0;
        while (sent < reply.size()) {
          const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
      } else if (behaviour_ == Hang) {
        // The wait releases the mutex, but no further connection is accepted until destruction.
        released_.wait(lock, [this] { return stopping_; });
      }
      ::close(connection);
    }
  }

  // The head up to the blank line, then as many body bytes as it announces.
  static Request read(int connection) {
    std::string data;
    char buffer[4096];
    std::string::size_type end = std::string::npos;
    std::size_t wanted = 0;
    for (;;) {
      if (end == std::string::npos) {
        end = data.find("\r\n\r\n");
        if (end != std::string::npos) {
          const std::string::size_type at = data.find("Content-Length: ");
          // 16 is the length of the searched text, and stoul stops at the line's end. A match
          // beyond the head belongs to the body and counts as no length.
          wanted = at == std::string::npos || at > end ? 0 : std::stoul(data.substr(at + 16));
        }
      }
      // With end at 60 and 5 body bytes announced, reading stops once 69 bytes are there.
      if (end != std::string::npos && data.size() >= end + 4 + wanted) break;
      const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    if (end == std::string::npos) return Request{data, std::string()};
    return Request{data.substr(0, end + 4), data.substr(end + 4)};
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  Behaviour behaviour_ = Close;
  std::string reply_;
  std::vector<Request> requests_;
};

}  // namespace UpdateTest

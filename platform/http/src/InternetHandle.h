#pragma once
// The objects behind HINTERNET values: a session, a connection to one
// server and a request on it.

#include <wininet.h>

#include <atomic>
#include <memory>
#include <string>

namespace http {
namespace detail {

class Exchange;

class InternetHandle {
 public:
  virtual ~InternetHandle();
  // Timeouts in milliseconds; INFINITE-like 0xFFFFFFFF means no limit. A
  // server that accepts and never answers must not hold a caller for ever
  // unless it asks for that.
  std::atomic<DWORD> connectTimeout{60000};
  std::atomic<DWORD> sendTimeout{30000};
  std::atomic<DWORD> receiveTimeout{30000};
};

class Session : public InternetHandle {
 public:
  std::string agent;
  DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG;
  std::string proxy;
};

class Connection : public InternetHandle {
 public:
  std::shared_ptr<Session> session;
  std::string host;  // UTF-8
  INTERNET_PORT port = 0;
  DWORD service = INTERNET_SERVICE_HTTP;
};

class Request : public InternetHandle {
 public:
  Request();
  ~Request() override;

  std::shared_ptr<Connection> connection;
  std::string verb;
  std::string object;
  bool http10 = false;
  DWORD flags = 0;
  // Written by whoever decides on a certificate problem, maybe on another
  // thread while the sender waits for the decision.
  std::atomic<DWORD> securityFlags{0};
  std::unique_ptr<Exchange> exchange;  // the current send, if any
};

HINTERNET insertHandle(std::shared_ptr<InternetHandle> handle);
std::shared_ptr<InternetHandle> lookupHandle(HINTERNET handle);
bool removeHandle(HINTERNET handle);

template <typename T>
std::shared_ptr<T> lookupAs(HINTERNET handle) {
  return std::dynamic_pointer_cast<T>(lookupHandle(handle));
}

// The text InternetGetLastResponseInfoW gives on this thread.
void setLastResponseInfo(const std::string& text);
const std::string& lastResponseInfo();

}  // namespace detail
}  // namespace http

#include "InternetHandle.h"

#include <openssl/crypto.h>

#include <map>
#include <mutex>

#include "Exchange.h"

namespace http {
namespace detail {

namespace {

struct Table {
  std::mutex mutex;
  std::map<UINT_PTR, std::shared_ptr<InternetHandle>> handles;
  UINT_PTR next = 0xCC0000;  // never reused
};

Table& table() {
  static Table* t = new Table;
  return *t;
}

thread_local std::string t_lastResponseInfo;
// Handles this thread opened and has not closed yet.
thread_local int t_openHandles = 0;

}  // namespace

InternetHandle::~InternetHandle() = default;

Request::Request() = default;
Request::~Request() = default;

HINTERNET insertHandle(std::shared_ptr<InternetHandle> handle) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  const UINT_PTR value = t.next;
  t.next += 4;
  t.handles[value] = std::move(handle);
  ++t_openHandles;
  return reinterpret_cast<HINTERNET>(value);
}

std::shared_ptr<InternetHandle> lookupHandle(HINTERNET handle) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.handles.find(reinterpret_cast<UINT_PTR>(handle));
  return it == t.handles.end() ? nullptr : it->second;
}

bool removeHandle(HINTERNET handle) {
  {
    std::shared_ptr<InternetHandle> released;  // destroyed outside the lock
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.handles.find(reinterpret_cast<UINT_PTR>(handle));
    if (it == t.handles.end()) return false;
    released = std::move(it->second);
    t.handles.erase(it);
  }
  // A thread done with its last handle gives back OpenSSL's state for it
  // now, while it runs: a worker that ends later could otherwise still be
  // freeing it when the process exits (and a later call makes it afresh).
  if (--t_openHandles == 0) OPENSSL_thread_stop();
  return true;
}

void setLastResponseInfo(const std::string& text) { t_lastResponseInfo = text; }

const std::string& lastResponseInfo() { return t_lastResponseInfo; }

}  // namespace detail
}  // namespace http

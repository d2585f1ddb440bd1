/*
 * Opens libcurl at run time, fills a table with its functions and starts it, once per process.
 * loadCurl does this on its first call and gives the table or nullptr; curl gives the same table
 * to code that runs after a successful load. A failed load is final: later calls do not try again
 * but report the same reason.
 */
#include "CurlLibrary.h"

#include <kernel/systemlibrary.h>

#include <mutex>
#include <string>

#include "InternetHandle.h"

namespace http {
namespace detail {
namespace {

// The run-time name of the library the headers describe (its ABI version).
constexpr const char* kCurlLibrary = "libcurl.so.4";

// Written only inside loadCurlOnce. Since every caller passes through call_once first, they can be
// read afterwards without a lock.
CurlLibrary curlLoaded;
const CurlLibrary* curlAvailable = nullptr;
std::string curlWhyNot;

template <typename Function>
bool bindCurl(void* library, const char* name, Function& to) {
  return win::bindSystemFunction(library, kCurlLibrary, name, to, curlWhyNot);
}

void loadCurlOnce() {
  // Kept for the rest of the run: the transfers of a session come and go.
  void* library = win::openSystemLibrary(kCurlLibrary, curlWhyNot);
  if (library == nullptr) return;
  CurlLibrary& c = curlLoaded;
  const bool bound =
      bindCurl(library, "curl_global_init", c.global_init) && bindCurl(library, "curl_easy_init", c.easy_init) &&
      bindCurl(library, "curl_easy_setopt", c.easy_setopt) && bindCurl(library, "curl_easy_cleanup", c.easy_cleanup) &&
      bindCurl(library, "curl_easy_pause", c.easy_pause) && bindCurl(library, "curl_easy_strerror", c.easy_strerror) &&
      bindCurl(library, "curl_multi_init", c.multi_init) &&
      bindCurl(library, "curl_multi_add_handle", c.multi_add_handle) &&
      bindCurl(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
      bindCurl(library, "curl_multi_cleanup", c.multi_cleanup) &&
      bindCurl(library, "curl_multi_perform", c.multi_perform) &&
      bindCurl(library, "curl_multi_info_read", c.multi_info_read) &&
      bindCurl(library, "curl_multi_poll", c.multi_poll) && bindCurl(library, "curl_slist_append", c.slist_append) &&
      bindCurl(library, "curl_slist_free_all", c.slist_free_all) && bindCurl(library, "curl_url", c.url) &&
      bindCurl(library, "curl_url_set", c.url_set) && bindCurl(library, "curl_url_get", c.url_get) &&
      bindCurl(library, "curl_url_cleanup", c.url_cleanup) && bindCurl(library, "curl_free", c.free);
  // A table that is only partly filled is never given out, because curlAvailable is set at the
  // very end.
  if (!bound) return;
  // Must succeed before any handle is created. Running under call_once also keeps two threads from
  // doing the set-up at the same time.
  if (const CURLcode code = c.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    curlWhyNot = std::string(kCurlLibrary) + " did not start: " + c.easy_strerror(code);
    return;
  }
  curlAvailable = &curlLoaded;
}

}  // namespace

const CurlLibrary* loadCurl() {
  static std::once_flag once;
  std::call_once(once, loadCurlOnce);
  // Outside call_once on purpose, so that each failing call records the reason, not just the one
  // that tried to load.
  if (curlAvailable == nullptr) setLastResponseInfo(curlWhyNot);
  return curlAvailable;
}

// Dereferences without a test, so it must not be called where loadCurl gave nullptr.
const CurlLibrary& curl() { return *loadCurl(); }

}  // namespace detail
}  // namespace http

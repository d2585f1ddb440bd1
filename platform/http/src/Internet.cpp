/*
 * Implements the Internet calls on a chain of handles: a session leads to connections, a
 * connection to requests. Opening and connecting only record settings; HttpSendRequestW does the
 * network work, running one Exchange per redirect hop and leaving the last on the request.
 * HttpQueryInfoW and InternetReadFile then work on that Exchange, so they need a send before them.
 * Timeouts are copied from parent to child when the child is created. Most failures go through
 * fail, which sets the error code and the response text together.
 */
#include <kernel/utf8.h>
#include <wininet.h>

#include <cstring>
#include <cwchar>
#include <mutex>

#include "CurlLibrary.h"
#include "Exchange.h"
#include "InternetHandle.h"

using http::detail::Connection;
using http::detail::curl;
using http::detail::Exchange;
using http::detail::InternetHandle;
using http::detail::Request;
using http::detail::Session;

namespace http {
namespace detail {
namespace {

// Local statics in functions are created at first use, so a hook can be installed even during the
// start-up of another source file.
std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}

SendFaultHook& faultHook() {
  static SendFaultHook hook;
  return hook;
}

// Replaces the response text on every failure, with an empty one by default, so that text from an
// earlier failure is not taken for this one. The FALSE suits the BOOL functions; those that return
// a handle ignore it and return nullptr.
BOOL fail(DWORD error, const std::string& info = std::string()) {
  setLastResponseInfo(info);
  SetLastError(error);
  return FALSE;
}

std::string narrow(LPCWSTR text) { return text != nullptr ? win::toUtf8(text) : std::string(); }

// Bytes a URL cannot carry as they are are sent escaped, as the original
// does for blanks in an object name.
std::string escapeObject(const std::string& object) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: as a negative char, a UTF-8 byte would give a wrong index into the
  // hex digits. A blank becomes %20. The percent sign itself is passed through, so an object name
  // that is already escaped is not escaped twice.
  for (unsigned char c : object) {
    if (c <= 0x20 || c >= 0x7f) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string urlOf(const Request& r) {
  const bool secure = (r.flags & INTERNET_FLAG_SECURE) != 0;
  const Connection& c = *r.connection;
  std::string host = c.host;
  // InternetConnectW stores IPv6 addresses without brackets, but in a URL they are needed to tell
  // the address from the port.
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
  std::string url = (secure ? "https://" : "http://") + host;
  const INTERNET_PORT defaultPort = secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  if (c.port != 0 && c.port != defaultPort) url += ":" + std::to_string(c.port);
  std::string object = r.object.empty() ? "/" : r.object;
  if (object[0] != '/') object = "/" + object;
  return url + escapeObject(object);
}

// Other 3xx answers, such as 304, go to the caller like any final answer.
bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The absolute URL a Location header names, from `base`.
std::string resolve(const std::string& base, const std::string& location) {
  std::string out;
  CURLU* u = curl().url();
  char* joined = nullptr;
  if (curl().url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
      curl().url_set(u, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
      curl().url_get(u, CURLUPART_URL, &joined, 0) == CURLUE_OK) {
    out = joined;
  }
  curl().free(joined);
  curl().url_cleanup(u);
  return out;
}

bool startsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

std::vector<std::string> headerLines(LPCWSTR headers, DWORD length) {
  std::vector<std::string> out;
  if (headers == nullptr) return out;
  const std::wstring text =
      length == 0xFFFFFFFFu || length == 0 ? std::wstring(headers) : std::wstring(headers, length);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    // Lines may end in CR LF or in LF alone. Empty ones are dropped, so "A: 1\r\n\r\nB: 2" gives
    // two headers.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (!line.empty()) out.push_back(win::toUtf8(line));
    start = end + 1;
  }
  return out;
}

// Ten redirects are followed; an eleventh redirect answer fails the send.
const int kMaxRedirects = 10;

}  // namespace
}  // namespace detail

// Gives back the hook that was in place, so a test can restore it when done. An empty hook
// switches the injection off.
SendFaultHook setSendFaultHook(SendFaultHook hook) {
  std::lock_guard<std::mutex> lock(detail::hookMutex());
  SendFaultHook previous = std::move(detail::faultHook());
  detail::faultHook() = std::move(hook);
  return previous;
}

}  // namespace http

HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR, DWORD) {
  // Every later call reaches libcurl through a session opened here.
  if (http::detail::loadCurl() == nullptr) {
    // Does not go through fail, which would wipe the reason that loadCurl has just recorded.
    SetLastError(ERROR_INTERNET_EXTENDED_ERROR);
    return nullptr;
  }
  auto s = std::make_shared<Session>();
  s->agent = http::detail::narrow(agent);
  s->accessType = accessType;
  s->proxy = http::detail::narrow(proxy);
  SetLastError(ERROR_SUCCESS);
  return http::detail::insertHandle(s);
}

// Makes no contact with the server, so a wrong name or a closed port shows only at the send. Only
// the HTTP service is supported.
HINTERNET InternetConnectW(HINTERNET internet, LPCWSTR serverName, INTERNET_PORT serverPort, LPCWSTR, LPCWSTR,
                           DWORD service, DWORD, DWORD_PTR) {
  auto session = http::detail::lookupAs<Session>(internet);
  if (!session) {
    http::detail::fail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (serverName == nullptr || *serverName == L'\0') {
    http::detail::fail(ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  if (service != INTERNET_SERVICE_HTTP) {
    http::detail::fail(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto c = std::make_shared<Connection>();
  c->session = session;
  c->host = win::toUtf8(serverName);
  // Stored bare, as urlOf adds the brackets itself. The size test leaves a lone "[]" as it is.
  if (c->host.size() > 2 && c->host.front() == '[' && c->host.back() == ']')
    c->host = c->host.substr(1, c->host.size() - 2);
  c->port = serverPort;
  c->service = service;
  // A copy, not a link: changing a timeout on the session later affects only connections made
  // after that.
  c->connectTimeout = session->connectTimeout.load();
  c->receiveTimeout = session->receiveTimeout.load();
  c->sendTimeout = session->sendTimeout.load();
  SetLastError(ERROR_SUCCESS);
  return http::detail::insertHandle(c);
}

HINTERNET HttpOpenRequestW(HINTERNET connect, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version, LPCWSTR, LPCWSTR*,
                           DWORD flags, DWORD_PTR) {
  auto connection = http::detail::lookupAs<Connection>(connect);
  if (!connection) {
    http::detail::fail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto r = std::make_shared<Request>();
  r->connection = connection;
  r->verb = verb != nullptr && *verb != L'\0' ? win::toUtf8(verb) : "GET";
  r->object = http::detail::narrow(objectName);
  // Only the exact text "HTTP/1.0" selects the old version; null or anything else means 1.1.
  r->http10 = version != nullptr && std::wcscmp(version, L"HTTP/1.0") == 0;
  r->flags = flags;
  DWORD security = 0;
  // The ignore flags given at opening become the starting value of the security option, so they
  // count from the first send.
  if (flags & INTERNET_FLAG_IGNORE_CERT_CN_INVALID) security |= SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
  if (flags & INTERNET_FLAG_IGNORE_CERT_DATE_INVALID) security |= SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
  // For InternetQueryOptionW to report. The scheme itself comes from r->flags in urlOf, so setting
  // the option later does not switch a request to https.
  if (flags & INTERNET_FLAG_SECURE) security |= SECURITY_FLAG_SECURE;
  r->securityFlags = security;
  r->connectTimeout = connection->connectTimeout.load();
  r->receiveTimeout = connection->receiveTimeout.load();
  r->sendTimeout = connection->sendTimeout.load();
  SetLastError(ERROR_SUCCESS);
  return http::detail::insertHandle(r);
}

BOOL HttpSendRequestW(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength) {
  using namespace http::detail;
  auto r = lookupAs<Request>(request);
  if (!r) return fail(ERROR_INVALID_HANDLE);
  // Drops the answer of an earlier send, so that after a failure the request does not still show
  // old headers. A request can be sent any number of times.
  r->exchange.reset();
  std::string url = urlOf(*r);
  {
    http::SendFaultHook hook;
    {
      std::lock_guard<std::mutex> lock(hookMutex());
      // Copied under the lock but called outside it, so a hook may itself call setSendFaultHook
      // without a deadlock.
      hook = faultHook();
    }
    if (hook) {
      if (const DWORD error = hook(win::fromUtf8(url)); error != 0) return fail(error, "injected failure");
    }
  }
  Exchange::Settings settings;
  settings.verb = r->verb;
  settings.http10 = r->http10;
  settings.headers = headerLines(headers, headersLength);
  if (r->flags & (INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE)) {
    settings.headers.push_back("Cache-Control: no-cache");
    settings.headers.push_back("Pragma: no-cache");
  }
  if (optional != nullptr && optionalLength != 0)
    settings.body.assign(static_cast<const char*>(optional), optionalLength);
  const Session& session = *r->connection->session;
  settings.agent = session.agent;
  settings.accessType = session.accessType;
  settings.proxy = session.proxy;
  settings.connectTimeout = r->connectTimeout.load();
  // A pointer to the request's value, so that the certificate check sees the flags as they are at
  // that moment. The Exchange belongs to the request and must not outlive it.
  settings.securityFlags = &r->securityFlags;

  for (int redirects = 0;; ++redirects) {
    settings.url = url;
    CURLU* u = curl().url();
    char* host = nullptr;
    if (curl().url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl().url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      // Worked out anew for each hop, because after a redirect the certificate must match the new
      // host. The brackets of an IPv6 address are removed, as the address check expects the bare
      // form.
      settings.host = host;
      if (settings.host.size() > 2 && settings.host.front() == '[')
        settings.host = settings.host.substr(1, settings.host.size() - 2);
    }
    curl().free(host);
    curl().url_cleanup(u);

    r->exchange.reset(new Exchange(settings));
    // The receive timeout covers the whole way to the head, connecting and sending included. With
    // 1000 ms here, a connection still being set up after a second fails, even if the connect
    // timeout is longer.
    if (const DWORD error = r->exchange->awaitHead(r->receiveTimeout.load()); error != 0) {
      // The text must be fetched before the Exchange that holds it is destroyed.
      const std::string info = r->exchange->errorText();
      r->exchange.reset();
      return fail(error, info);
    }
    const std::string location = r->exchange->header("Location");
    const bool follow = isRedirect(r->exchange->status()) && !location.empty() &&
                        (r->flags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0 &&
                        (settings.verb == "GET" || settings.verb == "HEAD");
    if (!follow) break;
    // From here on a refused redirect leaves its Exchange on the request, so HttpQueryInfoW can
    // still show the status and the Location.
    if (redirects == kMaxRedirects) return fail(ERROR_HTTP_REDIRECT_FAILED, "too many redirects");
    const std::string next = resolve(url, location);
    // Checked before the next hop, so a Location with another scheme, such as file or ftp, is
    // never opened.
    if (next.empty() || !(startsWith(next, "http://") || startsWith(next, "https://")))
      return fail(ERROR_HTTP_REDIRECT_FAILED, "cannot follow to " + location);
    const DWORD flags = r->securityFlags.load();
    // A change between http and https needs the caller's consent. It is given by setting the
    // matching flag and sending again, which starts over from the original URL.
    if (startsWith(url, "http://") && startsWith(next, "https://") &&
        (flags & SECURITY_FLAG_IGNORE_REDIRECT_TO_HTTPS) == 0)
      return fail(ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR);
    if (startsWith(url, "https://") && startsWith(next, "http://") &&
        (flags & SECURITY_FLAG_IGNORE_REDIRECT_TO_HTTP) == 0)
      return fail(ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR);
    url = next;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD) {
  using namespace http::detail;
  auto r = lookupAs<Request>(request);
  if (!r) return fail(ERROR_INVALID_HANDLE);
  if (!r->exchange) return fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  if (bufferLength == nullptr) return fail(ERROR_INVALID_PARAMETER);
  // The low 16 bits choose the item; flags such as HTTP_QUERY_FLAG_NUMBER lie above them.
  const DWORD level = infoLevel & 0xFFFFu;
  std::string text;
  switch (level) {
    case HTTP_QUERY_STATUS_CODE:
      text = std::to_string(r->exchange->status());
      break;
    case HTTP_QUERY_STATUS_TEXT:
      text = r->exchange->reason();
      break;
    case HTTP_QUERY_CONTENT_LENGTH:
      text = r->exchange->header("Content-Length");
      break;
    case HTTP_QUERY_CONTENT_TYPE:
      text = r->exchange->header("Content-Type");
      break;
    case HTTP_QUERY_LOCATION:
      text = r->exchange->header("Location");
      break;
    case HTTP_QUERY_RAW_HEADERS_CRLF:
      text = r->exchange->rawHead();
      break;
    default:
      return fail(ERROR_INTERNET_INVALID_OPTION);
  }
  // A server may leave the reason out, so an empty status text is a valid answer. For the other
  // items empty means that the header is not there.
  if (text.empty() && level != HTTP_QUERY_STATUS_TEXT) return fail(ERROR_HTTP_HEADER_NOT_FOUND);
  if (infoLevel & HTTP_QUERY_FLAG_NUMBER) {
    if (*bufferLength < sizeof(DWORD) || buffer == nullptr) {
      *bufferLength = sizeof(DWORD);
      return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // Text that does not begin with a number gives 0.
    const DWORD number = static_cast<DWORD>(std::strtoul(text.c_str(), nullptr, 10));
    std::memcpy(buffer, &number, sizeof number);
    *bufferLength = sizeof number;
    return TRUE;
  }
  // Text answers are wide, with the length in bytes without the zero.
  const std::wstring wide = win::fromUtf8(text);
  // Counted in bytes with the zero: with a 4-byte wchar_t, "OK" needs 12 bytes. A short buffer
  // gets 12 back as the size to provide, while success reports 8.
  const DWORD needed = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
  if (buffer == nullptr || *bufferLength < needed) {
    *bufferLength = needed;
    return fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, wide.c_str(), needed);
  *bufferLength = needed - sizeof(wchar_t);
  return TRUE;
}

// The count is set to 0 before anything else can fail, so it is never left undefined when the
// pointer is valid. The receive timeout applies to each call anew, not to the body as a whole.
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD toRead, LPDWORD read) {
  using namespace http::detail;
  if (read == nullptr || (buffer == nullptr && toRead != 0)) return fail(ERROR_INVALID_PARAMETER);
  *read = 0;
  auto r = lookupAs<Request>(file);
  if (!r) return fail(ERROR_INVALID_HANDLE);
  if (!r->exchange) return fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  DWORD got = 0;
  if (const DWORD error = r->exchange->read(buffer, toRead, got, r->receiveTimeout.load()); error != 0)
    return fail(error, r->exchange->errorText());
  *read = got;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// The timeouts can be read from any kind of handle, in milliseconds. The security flags exist on
// requests only, and other handles get the handle type error.
BOOL InternetQueryOptionW(HINTERNET internet, DWORD option, LPVOID buffer, LPDWORD bufferLength) {
  using namespace http::detail;
  auto h = lookupHandle(internet);
  if (!h) return fail(ERROR_INVALID_HANDLE);
  if (bufferLength == nullptr) return fail(ERROR_INVALID_PARAMETER);
  DWORD value = 0;
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      value = h->connectTimeout;
      break;
    case INTERNET_OPTION_SEND_TIMEOUT:
      value = h->sendTimeout;
      break;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
      value = h->receiveTimeout;
      break;
    case INTERNET_OPTION_SECURITY_FLAGS: {
      auto r = std::dynamic_pointer_cast<Request>(h);
      if (!r) return fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
      value = r->securityFlags;
      break;
    }
    default:
      return fail(ERROR_INTERNET_INVALID_OPTION);
  }
  if (buffer == nullptr || *bufferLength < sizeof value) {
    *bufferLength = sizeof value;
    return fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, &value, sizeof value);
  *bufferLength = sizeof value;
  return TRUE;
}

// Every option here is a DWORD, so any other length is refused before the option is looked at. A
// timeout set on a request applies from its next send or read.
BOOL InternetSetOptionW(HINTERNET internet, DWORD option, LPVOID buffer, DWORD bufferLength) {
  using namespace http::detail;
  auto h = lookupHandle(internet);
  if (!h) return fail(ERROR_INVALID_HANDLE);
  if (buffer == nullptr || bufferLength != sizeof(DWORD)) return fail(ERROR_INTERNET_BAD_OPTION_LENGTH);
  DWORD value = 0;
  std::memcpy(&value, buffer, sizeof value);
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      h->connectTimeout = value;
      return TRUE;
    case INTERNET_OPTION_SEND_TIMEOUT:
      h->sendTimeout = value;
      return TRUE;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
      h->receiveTimeout = value;
      return TRUE;
    case INTERNET_OPTION_SECURITY_FLAGS: {
      auto r = std::dynamic_pointer_cast<Request>(h);
      if (!r) return fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
      // Replaces the whole value. To add one ignore bit, a caller reads the flags, ORs the bit in
      // and sets the result; otherwise bits accepted earlier are lost.
      r->securityFlags = value;
      return TRUE;
    }
    default:
      return fail(ERROR_INTERNET_INVALID_OPTION);
  }
}

BOOL InternetCloseHandle(HINTERNET internet) {
  if (!http::detail::removeHandle(internet)) return http::detail::fail(ERROR_INVALID_HANDLE);
  return TRUE;
}

// Lengths here count characters, not bytes as in HttpQueryInfoW. The error number is always 0;
// only the text carries information.
BOOL InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength) {
  if (error == nullptr || bufferLength == nullptr) return http::detail::fail(ERROR_INVALID_PARAMETER);
  const std::wstring text = win::fromUtf8(http::detail::lastResponseInfo());
  *error = 0;
  // The length given must exceed the text, to leave room for the zero: "timed out" has 9
  // characters and needs 10.
  if (buffer == nullptr || *bufferLength <= text.size()) {
    *bufferLength = static_cast<DWORD>(text.size() + 1);
    return http::detail::fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  *bufferLength = static_cast<DWORD>(text.size());
  return TRUE;
}

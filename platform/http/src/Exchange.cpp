/*
 * Carries out one HTTP request over libcurl and checks the server's certificate through OpenSSL
 * callbacks. The constructor only sets the transfer up; it moves when awaitHead or read calls
 * pump, which runs curl on the caller's thread. Curl then calls onHeader and onBody, which fill
 * the members that the waiting method looks at. The TLS callbacks leave their findings in members
 * too, and failure turns these and curl's result into an Internet error code. awaitHead is meant
 * to come first, then read until it gives 0 bytes.
 */
#include "Exchange.h"

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <wininet.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "CurlLibrary.h"

namespace http {
namespace detail {

namespace {

// Limit for body bytes received but not yet read (1 MiB). It is tested before a chunk is added, so
// the buffer can exceed it by one chunk.
const std::size_t kMaxBuffered = 1u << 20;

// One slot number for the whole process: the callbacks must look the Exchange up under the index
// it was stored with.
int exchangeIndex() {
  static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return index;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The all-blank case is handled first, since find_last_not_of would find nothing there either.
std::string trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Expects an IPv6 address without brackets. A colon is enough to tell one, as a host name cannot
// contain it.
bool isIpLiteral(const std::string& host) {
  return !host.empty() &&
         (host.find(':') != std::string::npos || host.find_first_not_of("0123456789.") == std::string::npos);
}

// Loopback never goes through a proxy, whatever the environment says.
std::string noProxyList() {
  // Setting CURLOPT_NOPROXY makes curl ignore the environment variable, so its value is merged in
  // here. The first name that is set and not empty wins: no_proxy="corp" gives "corp" followed by
  // the loopback names.
  std::string list = "127.0.0.1,localhost,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      list = std::string(value) + "," + list;
      break;
    }
  }
  return list;
}

}  // namespace

// Works on its own copy of the settings. That matters for the body and the error buffer, which
// curl uses by pointer during the transfer, so they must live as long as the handle.
Exchange::Exchange(const Settings& settings) : settings_(settings) {
  easy_ = curl().easy_init();
  multi_ = curl().multi_init();
  CURL* e = easy_;
  curl().easy_setopt(e, CURLOPT_URL, settings_.url.c_str());
  // Keeps curl to the two web protocols, whatever else the library was built with.
  curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Curl must not use signals for its timeouts, as they are not fit for a program with several
  // threads.
  curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Redirects are left to HttpSendRequestW, which applies the request's flags to each hop.
  curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl().easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, &Exchange::onHeader);
  curl().easy_setopt(e, CURLOPT_HEADERDATA, this);
  curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Exchange::onBody);
  curl().easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl().easy_setopt(e, CURLOPT_USERAGENT, settings_.agent.c_str());
  curl().easy_setopt(
      e, CURLOPT_HTTP_VERSION,
      settings_.http10 ? static_cast<long>(CURL_HTTP_VERSION_1_0) : static_cast<long>(CURL_HTTP_VERSION_1_1));
  // 0xFFFFFFFF means no limit was asked for; the option is then not set and curl's default
  // applies.
  if (settings_.connectTimeout != 0xFFFFFFFFu)
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout));
  // An empty proxy string switches proxies off, those from the environment included. With any
  // other access type but PROXY the option stays unset, and curl follows the environment.
  if (settings_.accessType == INTERNET_OPEN_TYPE_DIRECT)
    curl().easy_setopt(e, CURLOPT_PROXY, "");
  else if (settings_.accessType == INTERNET_OPEN_TYPE_PROXY)
    curl().easy_setopt(e, CURLOPT_PROXY, settings_.proxy.c_str());
  const std::string noProxy = noProxyList();
  curl().easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());

  if (settings_.verb == "GET") {
    curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (settings_.verb == "HEAD") {
    curl().easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else {
    // A POST without a body still sets the size and the pointer, so curl sends an empty body
    // instead of asking a read callback for one.
    if (settings_.verb == "POST" || !settings_.body.empty()) {
      curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(settings_.body.size()));
      curl().easy_setopt(e, CURLOPT_POSTFIELDS, settings_.body.data());
    }
    // POSTFIELDS makes curl send a POST; this puts the real verb on the request line, so a PUT
    // with a body goes out as PUT.
    curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, settings_.verb.c_str());
  }
  for (const std::string& h : settings_.headers) headerList_ = curl().slist_append(headerList_, h.c_str());
  if (headerList_ != nullptr) curl().easy_setopt(e, CURLOPT_HTTPHEADER, headerList_);

  // Certificates are checked in onVerify, which tells each problem apart
  // and lets the request's flags accept it; curl's own checks are off.
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 0L);
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 0L);
  // A resumed TLS session brings no certificate, and onVerify would have nothing to check.
  curl().easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
  curl().easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Exchange::onSslContext);
  curl().easy_setopt(e, CURLOPT_SSL_CTX_DATA, this);

  curl().multi_add_handle(multi_, easy_);
}

// The easy handle has to leave the multi handle before either is cleaned up. The header list goes
// last, since curl keeps only a pointer to it.
Exchange::~Exchange() {
  curl().multi_remove_handle(multi_, easy_);
  curl().easy_cleanup(easy_);
  curl().multi_cleanup(multi_);
  curl().slist_free_all(headerList_);
}

// Curl passes one complete header line per call. From "HTTP/1.1 404 Not Found" come status 404 and
// reason "Not Found"; a status line without a reason leaves it empty. Returning anything but the
// full size would abort the transfer.
std::size_t Exchange::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* x = static_cast<Exchange*>(self);
  const std::string line(data, size * count);
  if (line.compare(0, 5, "HTTP/") == 0) {
    // A new response (after 1xx or a redirect answer): start over.
    x->headers_.clear();
    const std::size_t space = line.find(' ');
    x->status_ = space == std::string::npos ? 0 : std::strtol(line.c_str() + space + 1, nullptr, 10);
    const std::size_t second = space == std::string::npos ? std::string::npos : line.find(' ', space + 1);
    x->reason_ = second == std::string::npos ? std::string() : trim(line.substr(second + 1));
  } else if (trim(line).empty()) {
    // The blank line after a 1xx head, such as 100 Continue, does not end the wait, because the
    // real answer is still to come.
    if (x->status_ >= 200) x->headDone_ = true;
  } else {
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) x->headers_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return size * count;
}

std::size_t Exchange::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* x = static_cast<Exchange*>(self);
  if (x->body_.size() - x->bodyOffset_ >= kMaxBuffered) {
    // Curl keeps the refused chunk and delivers it again once read resumes the transfer, so
    // nothing is lost and a slow reader holds the server back.
    x->paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  x->headDone_ = true;
  x->body_.append(data, size * count);
  return size * count;
}

// Curl calls this once its own TLS set-up is done and before the handshake, so the verify mode set
// here replaces the one that the switched-off checks left. The cast requires a libcurl that uses
// OpenSSL.
int Exchange::onSslContext(CURL*, void* sslContext, void* self) {
  auto* ctx = static_cast<SSL_CTX*>(sslContext);
  auto* x = static_cast<Exchange*>(self);
  SSL_CTX_set_ex_data(ctx, exchangeIndex(), x);
  SSL_CTX_set_default_verify_paths(ctx);
  X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
  // OpenSSL compares addresses and names with different certificate entries, so an address passed
  // as a host name would not match.
  if (isIpLiteral(x->settings_.host))
    X509_VERIFY_PARAM_set1_ip_asc(param, x->settings_.host.c_str());
  else
    X509_VERIFY_PARAM_set1_host(param, x->settings_.host.c_str(), 0);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, &Exchange::onVerify);
  SSL_CTX_set_client_cert_cb(ctx, &Exchange::onClientCertificate);
  return CURLE_OK;
}

// OpenSSL calls this for each certificate and again for each problem. Returning 1 for a problem
// lets the check go on to the next one, so a certificate that is both expired and issued for
// another name needs both ignore flags.
int Exchange::onVerify(int preverified, X509_STORE_CTX* store) {
  if (preverified) return 1;
  SSL* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  auto* x = static_cast<Exchange*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), exchangeIndex()));
  if (x == nullptr) return 0;
  DWORD error = ERROR_INTERNET_SEC_INVALID_CERT;
  DWORD acceptedBy = 0;
  switch (X509_STORE_CTX_get_error(store)) {
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED:
      error = ERROR_INTERNET_SEC_CERT_DATE_INVALID;
      acceptedBy = SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
      break;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      error = ERROR_INTERNET_SEC_CERT_CN_INVALID;
      acceptedBy = SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
      break;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_UNTRUSTED:
      error = ERROR_INTERNET_INVALID_CA;
      acceptedBy = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
      break;
    case X509_V_ERR_UNABLE_TO_GET_CRL:
    case X509_V_ERR_CRL_HAS_EXPIRED:
    case X509_V_ERR_CRL_NOT_YET_VALID:
      error = ERROR_INTERNET_SEC_CERT_REV_FAILED;
      acceptedBy = SECURITY_FLAG_IGNORE_REVOCATION;
      break;
    case X509_V_ERR_INVALID_PURPOSE:
      // Keeps the general error 12169 from above, but unlike the default case it can be accepted
      // by a flag.
      acceptedBy = SECURITY_FLAG_IGNORE_WRONG_USAGE;
      break;
    default:
      break;  // a forged or broken certificate cannot be accepted
  }
  // Read at the time of the check, through a pointer to the request's own value.
  const DWORD flags = x->settings_.securityFlags != nullptr ? x->settings_.securityFlags->load() : 0;
  if (acceptedBy != 0 && (flags & acceptedBy) != 0) {
    // Clears the accepted problem, which would otherwise remain as the result of the whole
    // verification.
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
  }
  // The first refused problem is the one reported.
  if (x->certificateError_ == 0) x->certificateError_ = error;
  return 0;
}

// Returning 0 continues the handshake without a client certificate. Many servers accept that, so
// the request is only noted here, and failure uses it if the handshake breaks.
int Exchange::onClientCertificate(SSL* ssl, X509**, EVP_PKEY**) {
  auto* x = static_cast<Exchange*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), exchangeIndex()));
  if (x != nullptr) x->clientCertificateAsked_ = true;
  return 0;
}

// Returns false only on a timeout. True can also mean that the transfer ended before `done` held,
// so callers test their condition again.
template <typename Done>
bool Exchange::pump(DWORD timeout, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  for (;;) {
    int running = 0;
    // Runs before the first look at the clock, so even a timeout of 0 takes in what has already
    // arrived.
    curl().multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl().multi_info_read(multi_, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        finished_ = true;
        result_ = msg->data.result;
      }
    }
    if (done() || finished_) return true;
    int wait = 500;
    if (timeout != 0xFFFFFFFFu) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        timedOut_ = true;
        return false;
      }
      // Sleeps for at most 500 ms, or for the time left if that is less: with 80 ms to go it waits
      // 80. multi_poll returns earlier when there is socket activity.
      wait = static_cast<int>(std::min<long long>(left.count(), wait));
    }
    curl().multi_poll(multi_, nullptr, 0, wait, nullptr);
  }
}

DWORD Exchange::failure() const {
  if (timedOut_) return ERROR_INTERNET_TIMEOUT;
  switch (static_cast<CURLcode>(result_)) {
    case CURLE_OK:
      return 0;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
      return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_INTERNET_TIMEOUT;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
      return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_URL_MALFORMAT:
      return ERROR_INTERNET_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
      // Curl reports only that TLS failed; the cause noted by the callbacks is more exact and goes
      // first.
      if (certificateError_ != 0) return certificateError_;
      if (clientCertificateAsked_) return ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED;
      return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default:
      return ERROR_INTERNET_EXTENDED_ERROR;
  }
}

DWORD Exchange::awaitHead(DWORD timeout) {
  pump(timeout, [this] { return headDone_; });
  // A head that has arrived counts as success even if the transfer broke afterwards; read reports
  // that error once the buffered bytes are used up.
  if (headDone_) return 0;
  const DWORD error = failure();
  return error != 0 ? error : ERROR_HTTP_INVALID_SERVER_RESPONSE;
}

DWORD Exchange::read(void* buffer, DWORD size, DWORD& got, DWORD timeout) {
  got = 0;
  if (bodyOffset_ == body_.size()) {
    // The buffer is emptied before resuming, because easy_pause may call onBody at once with the
    // chunk it held back. paused_ is cleared first for the same reason: that call may set it
    // again.
    body_.clear();
    bodyOffset_ = 0;
    if (paused_) {
      paused_ = false;
      curl().easy_pause(easy_, CURLPAUSE_CONT);
    }
    if (!finished_ && !pump(timeout, [this] { return !body_.empty(); })) return failure();
    // After a normal end failure gives 0, so the caller sees success with 0 bytes.
    if (body_.empty()) return failure();  // the end, or why it ended early
  }
  got = static_cast<DWORD>(std::min<std::size_t>(size, body_.size() - bodyOffset_));
  std::memcpy(buffer, body_.data() + bodyOffset_, got);
  bodyOffset_ += got;
  return 0;
}

// Header names are compared without regard to case, and the first match wins. A missing header and
// one with an empty value both give an empty string.
std::string Exchange::header(const std::string& name) const {
  const std::string wanted = lower(name);
  for (const auto& h : headers_)
    if (lower(h.first) == wanted) return h.second;
  return std::string();
}

// Rebuilt from the parsed fields, so blanks around names and values are not as the server sent
// them.
std::string Exchange::rawHead() const {
  std::string out = "HTTP/1.1 " + std::to_string(status_) + " " + reason_ + "\r\n";
  for (const auto& h : headers_) out += h.first + ": " + h.second + "\r\n";
  return out + "\r\n";
}

// Curl's own message is the most detailed, but the buffer stays empty after a timeout found by
// pump, which curl knows nothing about.
std::string Exchange::errorText() const {
  if (errorBuffer_[0] != '\0') return errorBuffer_;
  if (timedOut_) return "timed out";
  return curl().easy_strerror(static_cast<CURLcode>(result_));
}

}  // namespace detail
}  // namespace http

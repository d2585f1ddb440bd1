#pragma once
// One HTTP exchange driven through libcurl's multi interface, so that the
// caller can wait for the response head first and then read the body in
// pieces as it arrives, each wait bounded by a timeout.

#include <kernel/base.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

typedef void CURL;
typedef void CURLM;
struct curl_slist;
struct x509_store_ctx_st;
struct ssl_st;
struct x509_st;
struct evp_pkey_st;

namespace http {
namespace detail {

class Exchange {
 public:
  struct Settings {
    std::string url;
    std::string verb = "GET";
    bool http10 = false;
    std::vector<std::string> headers;
    std::string body;
    std::string agent;
    DWORD accessType = 0;
    std::string proxy;
    DWORD connectTimeout = 60000;
    std::string host;  // the name the certificate must carry
    // The request's SECURITY_FLAG_IGNORE_ bits, read when checking.
    const std::atomic<DWORD>* securityFlags = nullptr;
  };

  explicit Exchange(const Settings& settings);
  ~Exchange();
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  // 0 once the response head is in, else an Internet error code.
  DWORD awaitHead(DWORD timeout);
  // 0 with `got` bytes (0 at the end of the body), else an error code.
  DWORD read(void* buffer, DWORD size, DWORD& got, DWORD timeout);

  long status() const { return status_; }
  const std::string& reason() const { return reason_; }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
  std::string header(const std::string& name) const;
  std::string rawHead() const;
  // The transport's own words about the last failure.
  std::string errorText() const;

 private:
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
  static int onSslContext(CURL* easy, void* sslContext, void* self);
  static int onVerify(int preverified, x509_store_ctx_st* store);
  static int onClientCertificate(ssl_st* ssl, x509_st** certificate, evp_pkey_st** key);

  // Drives the transfer until `done` holds, the transfer ends or time is up.
  template <typename Done>
  bool pump(DWORD timeout, Done done);
  DWORD failure() const;

  Settings settings_;
  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  curl_slist* headerList_ = nullptr;
  char errorBuffer_[256] = {};

  bool headDone_ = false;
  bool finished_ = false;
  bool timedOut_ = false;
  int result_ = 0;  // CURLcode once finished
  bool paused_ = false;
  long status_ = 0;
  std::string reason_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  std::size_t bodyOffset_ = 0;

  DWORD certificateError_ = 0;
  bool clientCertificateAsked_ = false;
};

}  // namespace detail
}  // namespace http

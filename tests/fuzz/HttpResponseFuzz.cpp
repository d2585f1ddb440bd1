// Arbitrary bytes as what a web server answers to a request (the update
// check, dictionary and picture downloads): a loopback server writes them
// and closes; the request's status, headers and body are read as the
// client reads them. The same server is the session's proxy, so a redirect
// the bytes name is followed to it, never to the network (a redirect to a
// host that does not answer waited out the fuzzer's time-out); the time-outs
// are short, as a guard for a redirect to another port of this machine.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wininet.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Answers each connection with the bytes of the current input.
class RawServer {
 public:
  RawServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    port_ = ntohs(address.sin_port);
    std::thread([this] { serve(); }).detach();
  }
  int port() const { return port_; }
  void answerWith(std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(bytes);
  }

 private:
  void serve() {
    for (;;) {
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      // The request, up to its blank line.
      std::string request;
      char buffer[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      std::string answer;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        answer = answer_;
      }
      std::size_t sent = 0;
      while (sent < answer.size()) {
        const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::close(fd);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string answer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static RawServer* const server = new RawServer;
  static HINTERNET const internet = [] {
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
    const std::wstring proxy = L"http://127.0.0.1:" + std::to_wstring(server->port());
    HINTERNET session = InternetOpenW(L"fuzz", INTERNET_OPEN_TYPE_PROXY, proxy.c_str(), nullptr, 0);
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
      DWORD milliseconds = 1000;
      InternetSetOptionW(session, option, &milliseconds, sizeof milliseconds);
    }
    return session;
  }();
  server->answerWith(std::string(reinterpret_cast<const char*>(data), size));
  HINTERNET connection = InternetConnectW(internet, L"127.0.0.1", static_cast<INTERNET_PORT>(server->port()), nullptr,
                                          nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  HINTERNET request = HttpOpenRequestW(connection, L"GET", L"/file", nullptr, nullptr, nullptr, INTERNET_FLAG_RELOAD, 0);
  if (request != nullptr && HttpSendRequestW(request, nullptr, 0, nullptr, 0)) {
    DWORD status = 0;
    DWORD length = sizeof status;
    HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr);
    wchar_t text[4096];
    for (DWORD level : {HTTP_QUERY_RAW_HEADERS_CRLF, HTTP_QUERY_STATUS_TEXT, HTTP_QUERY_CONTENT_TYPE,
                        HTTP_QUERY_CONTENT_LENGTH, HTTP_QUERY_LOCATION}) {
      length = sizeof text;
      HttpQueryInfoW(request, level, text, &length, nullptr);
    }
    char body[4096];
    DWORD read = 0;
    while (InternetReadFile(request, body, sizeof body, &read) && read > 0) {
    }
  }
  if (request != nullptr) InternetCloseHandle(request);
  if (connection != nullptr) InternetCloseHandle(connection);
  return 0;
}

#include "ApiClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "VRQSoap/ClientApiContext.h"
#include "VRQSoap/ClientApiTypes.h"

namespace ClientApiTest {

namespace {

// A guard against hangs only: every wait ends on what the server does.
const int kGuardMilliseconds = 60000;

}  // namespace

ApiClient::ApiClient(int port, int receiveBuffer, const std::function<void(int)>& beforeConnect) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return;
  if (receiveBuffer > 0) ::setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
  socklen_t length = sizeof address;
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  localPort_ = ntohs(address.sin_port);
  if (beforeConnect) beforeConnect(localPort_);
  address.sin_port = htons(static_cast<uint16_t>(port));
  connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

ApiClient::~ApiClient() { close(); }

void ApiClient::close() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

void ApiClient::shutdownWrite() { ::shutdown(socket_, SHUT_WR); }

bool ApiClient::send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool ApiClient::post(const std::string& body, const std::string& version, const std::string& connection) {
  return send(httpPost(envelope(body), version, connection));
}

bool ApiClient::fill() {
  if (ended_) return false;
  pollfd wait{socket_, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&wait, 1, kGuardMilliseconds);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  char buffer[65536];
  const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  pending_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool ApiClient::read(Response& response) {
  response = Response();
  std::size_t end = 0;
  while ((end = pending_.find("\r\n\r\n")) == std::string::npos)
    if (!fill()) return false;
  response.headers = pending_.substr(0, end + 2);
  pending_.erase(0, end + 4);
  if (response.headers.compare(0, 5, "HTTP/") == 0) response.status = std::atoi(response.headers.c_str() + 9);
  const std::size_t lengthAt = response.headers.find("Content-Length: ");
  if (lengthAt == std::string::npos) {
    // Without a length the body runs to the end of the connection.
    while (fill()) {
    }
    response.body.swap(pending_);
    return true;
  }
  const std::size_t length = std::strtoul(response.headers.c_str() + lengthAt + 16, nullptr, 10);
  while (pending_.size() < length)
    if (!fill()) return false;
  response.body = pending_.substr(0, length);
  pending_.erase(0, length);
  return true;
}

bool ApiClient::waitClosed() {
  while (fill()) pending_.clear();
  return ended_;
}

std::string envelope(const std::string& body) {
  std::string declarations;
  for (const Namespace* row = VRQSoap::clientApiNamespaces(); row->id; ++row)
    declarations += std::string(" xmlns:") + row->id + "=\"" + row->ns + "\"";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope" + declarations +
         " SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>" + body +
         "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string httpPost(const std::string& content, const std::string& version, const std::string& connection) {
  return "POST / HTTP/" + version + "\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n" +
         (connection.empty() ? "" : "Connection: " + connection + "\r\n") +
         "Content-Length: " + std::to_string(content.size()) + "\r\nSOAPAction: \"\"\r\n\r\n" + content;
}

std::string httpPostWithLength(const std::string& content, const std::string& length) {
  std::string request = httpPost(content);
  const std::string field = "Content-Length: " + std::to_string(content.size());
  return request.replace(request.find(field), field.size(), "Content-Length: " + length);
}

}  // namespace ClientApiTest

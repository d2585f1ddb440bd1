#pragma once
// A program of the client API as the tests play it: a TCP connection to the
// server that writes literal HTTP and XML and reads the answers as bytes.

#include <functional>
#include <string>

namespace ClientApiTest {

struct Response {
  int status = 0;
  std::string headers;
  std::string body;
  bool has(const std::string& text) const { return headers.find(text) != std::string::npos || body.find(text) != std::string::npos; }
};

class ApiClient {
 public:
  // Connects to 127.0.0.1:`port`. `receiveBuffer` above 0 shrinks the
  // socket's receive buffer first; `beforeConnect` runs once the socket is
  // bound, with its local port.
  explicit ApiClient(int port, int receiveBuffer = 0, const std::function<void(int localPort)>& beforeConnect = {});
  ~ApiClient();
  ApiClient(const ApiClient&) = delete;
  ApiClient& operator=(const ApiClient&) = delete;

  bool connected() const { return connected_; }
  int localPort() const { return localPort_; }
  // False when the connection refused the bytes (closed by the server).
  bool send(const std::string& bytes);
  // Sends an HTTP POST of `body` in an envelope.
  bool post(const std::string& body, const std::string& version = "1.1", const std::string& connection = "");
  // One HTTP response; false when the connection ended (or the guard ran
  // out) before a whole one came.
  bool read(Response& response);
  // True once the server has closed the connection (what it still sends is
  // read and dropped); false when the guard ran out first.
  bool waitClosed();
  // No more requests from this side.
  void shutdownWrite();
  void close();

 private:
  // Up to `count` bytes; 0 at the end of the connection or the guard.
  bool fill();

  int socket_ = -1;
  bool connected_ = false;
  int localPort_ = 0;
  std::string pending_;
  bool ended_ = false;
};

// `body` in a SOAP envelope that declares the client API's namespaces.
std::string envelope(const std::string& body);
// An HTTP POST of `content`.
std::string httpPost(const std::string& content, const std::string& version = "1.1",
                     const std::string& connection = "");
// The same with `length` as its Content-Length, whatever the content's size.
std::string httpPostWithLength(const std::string& content, const std::string& length);

}  // namespace ClientApiTest

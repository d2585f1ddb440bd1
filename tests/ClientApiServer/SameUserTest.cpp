// Only programs of the client's own user may drive it: the owner of the far
// end of every accepted connection is looked up in the kernel's table of
// TCP sockets before a byte is read.

#include <gtest/gtest.h>
#include <kernel/loopbackpeer.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "ApiClient.h"
#include "ServerFixture.h"
#include "support/ScratchFolder.h"

namespace ClientApiTest {
namespace {

const std::string kOwnRequest = "<API:GetLoginStatus/>";

// A row of the table in the kernel's form: the far end's socket (the test's
// client) with its owner.
std::string tableWith(int clientPort, int serverPort, bool withRow, unsigned uid) {
  std::string table = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
  if (withRow) {
    char row[256];
    std::snprintf(row, sizeof row,
                  "   0: 0100007F:%04X 0100007F:%04X 01 00000000:00000000 00:00000000 00000000 %5u        0 4242 1 "
                  "0000000000000000 20 4 30 10 -1\n",
                  static_cast<unsigned>(clientPort), static_cast<unsigned>(serverPort), uid);
    table += row;
  }
  return table;
}

// `sameUser` counts only when `inTable` is set, as no owner is written otherwise; `line` is null
// for the accepted case, which skips the trace checks.
struct PeerCase {
  const char* name;
  bool inTable;
  bool sameUser;
  bool accepted;
  const char* line;  // what the refusal traces, after the peer port
};

class SameUserTest : public ServerTest {};

TEST_F(SameUserTest, ThePeersOwnerDecidesOverAPlantedSocketTable) {
  VRQTest::ScratchFolder folder;
  const std::string tablePath = folder.file("tcp");
  // The path is captured by value, because the server outlives this body's `folder` and
  // `tablePath`.
  server().setPeerLookup(
      [tablePath](int socket, unsigned& uid) { return win::loopbackPeerUid(socket, uid, tablePath.c_str()); });
  start();
  const unsigned self = ::geteuid();
  const unsigned other = self + 4711;
  const PeerCase cases[] = {
      {"the client's user", true, true, true, nullptr},
      {"another user", true, false, false, "Client API connection refused (another user)"},
      {"not in the table", false, false, false, "Client API connection refused (owner unknown)"},
  };
  for (const PeerCase& peer : cases) {
    SCOPED_TRACE(peer.name);
    // Drops the accepted case's "started" line, which would fail the check for none in the cases
    // after it.
    logger_.clear();
    // The row needs the client's own port, so it is written from the callback that receives it.
    // The temporary stream truncates the last case's table and is flushed and closed at the end of
    // the statement.
    ApiClient client(port(), 0, [&](int localPort) {
      std::ofstream(tablePath) << tableWith(localPort, port(), peer.inTable, peer.sameUser ? self : other);
    });
    ASSERT_TRUE(client.connected());
    if (peer.accepted) {
      EXPECT_EQ(200, ask(client, kOwnRequest).status);
      continue;
    }
    // The result is left unchecked: the server may have closed the connection already.
    client.post(kOwnRequest);
    Response response;
    EXPECT_FALSE(client.read(response));
    EXPECT_TRUE(client.waitClosed());
    const std::string expected = std::string(peer.line) + ": peer port " + std::to_string(client.localPort()) +
                                 ", user id " + (peer.inTable ? std::to_string(other) : "unknown");
    EXPECT_TRUE(logger_.waitFor(expected)) << expected;
    EXPECT_TRUE(logger_.linesWith("SoapServerTask: started").empty());
  }
}

TEST_F(SameUserTest, AConnectionOfTheTestsOwnUserIsAccepted) {
  start();
  ApiClient client(port());
  EXPECT_EQ(200, ask(client, kOwnRequest).status);
  EXPECT_FALSE(logger_.contains("Client API connection refused"));
}

TEST_F(SameUserTest, AProgramOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "switching a child to another user needs root; the tests run as another user";
  start();
  // Built before the fork, so that the child need not allocate memory.
  const std::string request = httpPost(envelope(kOwnRequest));
  const int serverPort = port();
  const pid_t child = ::fork();
  ASSERT_NE(-1, child);
  // The group is changed first, as the process may no longer do so once it has given up root. The
  // exit code tells the parent what happened: 0 for no byte received, 1 for an answer, 2 for a
  // failed switch of user, 3 for a failed connect.
  if (child == 0) {
    // Only system calls from here: the parent's other threads may hold locks.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(serverPort));
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
    ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[256];
    // A close (0) and a reset (-1) both end the loop, and either counts as refused if no byte came
    // before it.
    ssize_t answered = 0, n = 0;
    while ((n = ::recv(s, buffer, sizeof buffer, 0)) > 0) answered += n;
    ::_exit(answered == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "the other user's program was answered";
  EXPECT_TRUE(logger_.waitFor("Client API connection refused (another user)"));
  EXPECT_TRUE(logger_.contains(", user id 65534"));
}

}  // namespace
}  // namespace ClientApiTest

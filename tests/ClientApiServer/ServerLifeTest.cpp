// The server's life: a start that cannot bind, the stop that still detaches
// everything, and the client-API plug-ins behind their switch.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "ApiClient.h"
#include "ServerFixture.h"
#include "VRQSoap/EsvcEventBuffer.h"
#include "support/ScratchFolder.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork2.h"

namespace ClientApiTest {
namespace {

using VRQ::ClientAPI::SoapServer::SoapServerException;

// A socket listening on a free loopback port, held for the test.
class TakenPort {
 public:
  TakenPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 1);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~TakenPort() { ::close(socket_); }
  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

class ServerLifeTest : public ServerTest {
 protected:
  // A plug-ins folder with the two test libraries.
  void plantPlugins() {
    for (const char* library : {CLIENTAPI_TEST_PLUGIN, CLIENTAPI_BARE_PLUGIN}) {
      const std::filesystem::path source(library);
      const std::filesystem::path target = std::filesystem::path(plugins_.path()) / source.filename();
      std::filesystem::copy_file(source, target);
      ::chmod(target.c_str(), 0644);
    }
    server().setPluginsFolder(plugins_.wfile(""));
  }
  std::string pluginCalls() { return VRQTest::fileExists(home_.file("plugin-calls.txt")) ? VRQTest::readFile(home_.file("plugin-calls.txt")) : ""; }

  VRQTest::ScratchFolder plugins_;
};

TEST_F(ServerLifeTest, APortInUseThrowsAndTheStopStillDetachesEverything) {
  TakenPort taken;
  try {
    server().startServer(taken.port(), "127.0.0.1");
    FAIL() << "the start did not throw";
  } catch (const SoapServerException& e) {
    EXPECT_STREQ("SoapServer: unable to bind to the specified port", e.what());
  }
  EXPECT_TRUE(logger_.contains("Throwing SoapServerException(\"SoapServer: unable to bind to the specified port\") : " +
                               std::to_string(taken.port())));
  EXPECT_EQ(server().getEventBuffer(), VRQ::ClientAPI::INetwork2::instance().eventDispatchIF());
  server().stopServer();
  EXPECT_EQ(nullptr, VRQ::ClientAPI::INetwork2::instance().eventDispatchIF());
  EXPECT_EQ((std::vector<std::string>{"queue attach", "detach now"}), facade_.calls());
  EXPECT_EQ(nullptr, server().getEventBuffer()->owner());
  EXPECT_EQ(0, server().port());
}

// The threads of the process, as the system lists them.
std::size_t threadCount() {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) count += entry.exists() ? 1 : 0;
  return count;
}

// Connections still open when the server stops (the program that asked the
// client to exit keeps its own): each connection's thread is joined by the
// stop, none left running while the program's exit frees what it uses.
TEST_F(ServerLifeTest, TheStopJoinsEveryConnectionsThread) {
  start();
  const std::size_t before = threadCount();
  std::vector<std::unique_ptr<ApiClient>> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(std::make_unique<ApiClient>(port()));
    ASSERT_EQ(200, ask(*clients.back(), "<API:GetLoginStatus/>").status);
  }
  EXPECT_EQ(before + 3, threadCount());
  server().stopServer();
  EXPECT_EQ(0u, server().connectionCount());
  EXPECT_EQ(before, threadCount());
}

TEST_F(ServerLifeTest, OnlyTheLoopbackInterfaceIsBound) {
  for (const char* host : {"", "0.0.0.0"}) {
    SCOPED_TRACE(host);
    EXPECT_THROW(server().startServer(0, host), SoapServerException);
    server().stopServer();
  }
}

TEST_F(ServerLifeTest, WithThePluginSwitchOffThereIsNoPluginThread) {
  plantPlugins();
  start();
  EXPECT_FALSE(server().hasPluginThread());
  server().stopServer();
  EXPECT_FALSE(logger_.contains("plugin"));
  EXPECT_EQ("", pluginCalls());
}

TEST_F(ServerLifeTest, APluginIsInitialisedOnceAndFinalisedOnce) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nClientApiPluginsEnabled=true\n");
  plantPlugins();
  start();
  EXPECT_TRUE(server().hasPluginThread());
  ASSERT_TRUE(logger_.waitFor("Loaded plugin: ", 2));
  EXPECT_EQ("initialize\n", pluginCalls());
  server().stopServer();
  // Finalized and unloaded by the time the stop returns: the program may
  // end right after it.
  EXPECT_EQ("initialize\nfinalize\n", pluginCalls());
  EXPECT_FALSE(server().hasPluginThread());
  EXPECT_EQ(2u, logger_.linesWith("Successfully unloaded plugin: ").size());
  // The library without entry points is named, kept and freed like the other.
  EXPECT_TRUE(logger_.contains("Loaded plugin: " + plugins_.file("libclientapi_bareplugin.so")));
  EXPECT_TRUE(logger_.contains("Successfully unloaded plugin: " + plugins_.file("libclientapi_bareplugin.so")));
  EXPECT_TRUE(logger_.linesWith("Failure at").empty());
}

TEST_F(ServerLifeTest, APluginInAFolderOthersCanWriteIsRefused) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nClientApiPluginsEnabled=true\n");
  plantPlugins();
  ::chmod(plugins_.path().c_str(), 0777);
  start();
  ASSERT_TRUE(logger_.waitFor("Failure at loading the plugin: ", 2));
  EXPECT_TRUE(logger_.contains("(its folder can be written by other users)"));
  server().stopServer();
  EXPECT_FALSE(logger_.contains("Loaded plugin: "));
  EXPECT_EQ("", pluginCalls());
}

TEST_F(ServerLifeTest, APluginOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root; the tests run as another user";
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nClientApiPluginsEnabled=true\n");
  plantPlugins();
  const std::string theirs = plugins_.file("libclientapi_testplugin.so");
  ASSERT_EQ(0, ::chown(theirs.c_str(), 65534, 65534));
  start();
  EXPECT_TRUE(logger_.waitFor("Failure at loading the plugin: " + theirs + " (the file belongs to another user)"));
  server().stopServer();
  // The other library, the user's own, was loaded and is freed.
  EXPECT_TRUE(logger_.waitFor("Successfully unloaded plugin: "));
  EXPECT_EQ("", pluginCalls());
}

}  // namespace
}  // namespace ClientApiTest

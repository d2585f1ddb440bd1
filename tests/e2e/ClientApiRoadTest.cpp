// The client API as a controlling program meets it, on the demo: the client
// starts again signed out with its sign-in window; the driver (tests/e2e/apidriver,
// its SOAP client generated from the client's schema) takes the event stream,
// asks for the login status, signs the user in, reads the presence reports,
// sets the user's presence with a note that the main window shows, calls Ana
// and hangs up with the call's dialog identity, reads the call log and shows
// the dialed list, sends her a message and receives her answer; a second
// program then takes the event stream, a connection sending malformed XML
// meets a fault, and the first program ends the client.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CallRoad.h"
#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The value of `name=` in an event's line, up to the next blank.
std::string fieldOf(const std::string& line, const std::string& name) {
  const std::string label = " " + name + "=";
  const auto at = line.find(label);
  if (at == std::string::npos) return std::string();
  const auto begin = at + label.size();
  return line.substr(begin, line.find(' ', begin) - begin);
}

// A port of the loopback interface that nothing listens on now.
int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof at;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&at), &length) == 0)
    port = ntohs(at.sin_port);
  close(s);
  return port;
}

// The driver run: commands written to its input, its lines read from the
// file its output goes to.
class ApiDriver {
 public:
  ApiDriver(int port, const std::string& outputFile, const std::vector<std::pair<std::string, std::string>>& environment)
      : outputFile_(outputFile) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const std::string program = QUENBY_API_DRIVER;
    const std::string portText = std::to_string(port);
    pid_ = fork();
    if (pid_ == 0) {
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (out < 0) _exit(126);
      dup2(out, 1);
      dup2(out, 2);
      dup2(fds[0], 0);
      execl(program.c_str(), program.c_str(), portText.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[0]);
    input_ = fds[1];
  }
  ~ApiDriver() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ApiDriver(const ApiDriver&) = delete;
  ApiDriver& operator=(const ApiDriver&) = delete;

  void send(const std::string& command) {
    const std::string line = command + "\n";
    ASSERT_EQ(static_cast<ssize_t>(line.size()), write(input_, line.data(), line.size()));
  }
  std::vector<std::string> lines() const {
    std::ifstream in(outputFile_);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  }
  // The next line from `from` on that holds `text`, its index left in `from`
  // past it; empty when none came within the guard.
  std::string waitForLine(const std::string& text, std::size_t& from, double seconds = kWindowGuard) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    for (;;) {
      const std::vector<std::string> all = lines();
      for (std::size_t i = from; i < all.size(); ++i) {
        if (all[i].find(text) != std::string::npos) {
          from = i + 1;
          return all[i];
        }
      }
      if (std::chrono::steady_clock::now() > end) return std::string();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  std::string output() const {
    std::string all;
    for (const std::string& line : lines()) all += line + "\n";
    return all;
  }

 private:
  std::string outputFile_;
  pid_t pid_ = -1;
  int input_ = -1;
};

class ClientApiRoad : public CallRoad {
 protected:
  int port_ = 0;
  // The run's client ini with the port of its client API, and the plug-in
  // switch when `plugins`.
  void useClientApi(bool plugins) {
    if (port_ == 0) port_ = freePort();
    ASSERT_NE(0, port_);
    useClientIni("[Client]\nClientApiPort=" + std::to_string(port_) + "\n" +
                 (plugins ? "ClientApiPluginsEnabled=1\n" : ""));
  }
  // An installation of the road's own whose plug-ins folder holds the
  // server's test plug-in, which writes its calls to the home's
  // plugin-calls.txt.
  void installWithTheTestPlugin() {
    const std::string installation = installOfItsOwn("");
    const std::filesystem::path plugin(QUENBY_API_TEST_PLUGIN);
    std::filesystem::copy(plugin, std::filesystem::path(installation) / "plugins" / plugin.filename());
  }
  std::string pluginCalls() const {
    std::ifstream in(home_ + "/plugin-calls.txt");
    std::stringstream calls;
    calls << in.rdbuf();
    return calls.str();
  }
  // Under the same write watch as the client, in the same outside folders.
  std::unique_ptr<ApiDriver> startDriver(const std::string& name) {
    return std::make_unique<ApiDriver>(port_, root_.file(name + "-output.txt"),
                                       std::vector<std::pair<std::string, std::string>>{
                                           {"HOME", outside_},
                                           {"TMPDIR", outside_},
                                           {"QUENBY_WRITE_LOG", writeLog_},
                                           {"LD_PRELOAD", QUENBY_WRITEWATCH}});
  }
};

TEST_P(ClientApiRoad, AControllingProgramSignsInCallsAndMessagesAnaAndEndsTheClient) {
  // The demo with real audio and no incoming call.
  useCallScenario(nlohmann::json::array());
  installWithTheTestPlugin();
  useClientApi(false);
  // A first run signs in through the window, so that the profile holds the
  // account's registration, and ends.
  {
    startFirstRun();
    // Its emergency-services warning ticked, so that it does not come again.
    const unsigned long mainWindow = signInAtFirstRun(true);
    ASSERT_NE(0u, mainWindow) << client_->output();
    ASSERT_TRUE(closeTheTipOfTheDay());
    exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  }
  // The next start is signed out, with the sign-in window; its log has the
  // advanced user's channel and the errors.
  traceChannels_ = "ADVUSERLOG,ERROR";
  useClientApi(true);
  startClient({});
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();

  std::unique_ptr<ApiDriver> driver = startDriver("driver");
  std::size_t at = 0;
  EXPECT_EQ("event API__EventSvrReady[]", driver->waitForLine("event", at)) << driver->output();
  driver->send("GetLoginStatus");
  EXPECT_EQ("event API__LogoutEvent[ logoutReason=3 ]", driver->waitForLine("event", at)) << driver->output();

  // The password given through the API, the sign-in taken over: the sign-in
  // window goes and the network library's phases lead to the success. The
  // sign-in without the override, as a program that leaves the user's
  // automatic sign-in alone sends it: the first sign-in of this run, which
  // would ask again, goes ahead with the password the program gave.
  driver->send("SetPassword " + std::string(kPassword));
  driver->send("Login 0");
  std::size_t phases = at;
  const std::string success = driver->waitForLine("loginStatus=1", phases);
  ASSERT_NE("", success) << driver->output();
  {
    std::size_t first = at;
    EXPECT_EQ("event API__LoginEvent[ loginPhase=1 loginStatus=0 responseCode=0 ]",
              driver->waitForLine("event API__LoginEvent", first, 0))
        << driver->output();
  }
  at = phases;
  EXPECT_TRUE(desk_.waitUntilGone(kSignInTitle, kWindowGuard));
  const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
  expectShows(kMainWindowTitle, "main.png");

  // The user's own presence first, then one report per buddy.
  driver->send("RequestPresenceReports");
  EXPECT_NE("", driver->waitForLine("event API__PresenceEvent[ address=sip:demo@demo.quenby.test ", at))
      << driver->output();
  const std::vector<std::string> buddies{"ana.ribeiro", "ben.okafor", "chloe.martin", "david.kim",
                                         "elena.petrova", "farid.haddad", "grace.lee", "hugo.schmidt",
                                         "ines.garcia", "jonas.berg", "keiko.tanaka", "guest"};
  // Each looked for past the one before it, waiting for it as it comes: a
  // report out of order is never found.
  for (const std::string& buddy : buddies)
    EXPECT_NE("", driver->waitForLine("event API__PresenceEvent[ address=sip:" + buddy + "@demo.quenby.test ", at))
        << buddy << " out of order:\n"
        << driver->output();

  // The presence set with a note: the user's presence event, and the main
  // window shows them.
  driver->send("SetSelfPresence 3 At the desk");
  EXPECT_NE("", driver->waitForLine("event API__PresenceEvent[ address=sip:demo@demo.quenby.test summary= "
                                    "API__PresenceStatusInfo[ presenceState=3 presenceNote=At the desk ] ]",
                                    at))
      << driver->output();
  expectShows(kMainWindowTitle, "main-api-presence.png");

  // A call to Ana: new, ringing and active, with one dialog identity; the
  // docked call shows it active, and her tone reaches the client's playout.
  driver->send("NewCall sip:ana.ribeiro@demo.quenby.test");
  const std::string placed = driver->waitForLine("event API__NewCallEvent", at);
  const std::string ringing = driver->waitForLine("event API__CallRingingEvent", at);
  const std::string active = driver->waitForLine("event API__CallActivatedEvent", at);
  ASSERT_NE("", active) << driver->output();
  const std::string callId = fieldOf(placed, "callId");
  const std::string fromTag = fieldOf(placed, "fromTag");
  ASSERT_NE("", callId) << placed;
  for (const std::string& event : {ringing, active}) {
    EXPECT_EQ(callId, fieldOf(event, "callId")) << event;
    EXPECT_EQ(fromTag, fieldOf(event, "fromTag")) << event;
  }
  const std::string toTag = fieldOf(active, "toTag");
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));
  EXPECT_FALSE(callPeersRunning().empty()) << "her far end plays in a peer of the road's installation";
  expectShowsBlanking(kMainWindowTitle, "main-api-call.png", {kDockedDisplay, kDockedTimer, kDockedMeters});
  // The call is in the log while it lasts, not yet with its end.
  EXPECT_TRUE(waitForCallLogRows(std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test untimed"}))
      << callLogRows(home_).size() << " rows";
  driver->send("Hangup " + callId + " " + fromTag + " " + (toTag.empty() ? "-" : toTag));
  const std::string hungUp = driver->waitForLine("event API__CallHangupEvent", at);
  EXPECT_EQ(callId, fieldOf(hungUp, "callId")) << driver->output();
  expectShows(kMainWindowTitle, "main-api-presence.png");

  // The call logs: the outgoing list holds the call to Ana, as the
  // profile's database does, with its start and end.
  ASSERT_TRUE(waitForCallLogRows(std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test timed"}))
      << callLogRows(home_).size() << " rows";
  driver->send("RetrieveCallLogs");
  const std::string logs = driver->waitForLine("event API__CallLogsRefreshEvent", at);
  EXPECT_NE(std::string::npos, logs.find("ana.ribeiro@demo.quenby.test")) << logs;
  driver->send("DisplayOutgoingCalls");
  EXPECT_NE("", driver->waitForLine("ok DisplayOutgoingCalls", at)) << driver->output();
  expectShows(kMainWindowTitle, "main-api-dialed.png");

  // A message to Ana: its events, then her answer after her typing as an
  // incoming message, while her conversation window (over the main window
  // from now on) shows both.
  driver->send("SendIM sip:ana.ribeiro@demo.quenby.test Hello Ana");
  EXPECT_NE("", driver->waitForLine("ok SendIM", at)) << driver->output();
  std::size_t answer = at;
  EXPECT_NE("", driver->waitForLine("event API__NewIMEvent", answer)) << driver->output();
  ASSERT_NE(0u, desk_.waitForWindow(kAnasSessionTitle, kWindowGuard)) << client_->output();
  EXPECT_TRUE(waitUntilDrawn("Ana\nRibeiro:\nHi\nDana!\nGive\nme\na\nsecond.\n", kWindowGuard)) << "no answer";
  expectShows(kAnasSessionTitle, "api-conversation.png");
  at = answer;

  // A second program asks for events: the first's request ends with the
  // stream lost, the second is told the server is ready (one program owns
  // the stream).
  std::unique_ptr<ApiDriver> second = startDriver("second");
  std::size_t secondAt = 0;
  EXPECT_EQ("event API__EventSvrReady[]", second->waitForLine("event", secondAt)) << second->output();
  EXPECT_NE("", driver->waitForLine("fault event Event stream lost", at)) << driver->output();
  second->send("GetLoginStatus");
  EXPECT_NE("", second->waitForLine("event API__LoginEvent", secondAt)) << second->output();

  // A connection that sends malformed XML gets a fault; the driver's own
  // connections keep working.
  driver->send("raw <API:GetLoginStatus");
  EXPECT_NE("", driver->waitForLine("fault raw ", at)) << driver->output();
  driver->send("GetDndStatus");
  EXPECT_NE("", driver->waitForLine("ok GetDndStatus", at)) << driver->output();
  EXPECT_NE("", second->waitForLine("event API__DndStatusEvent", secondAt)) << second->output();

  driver->send("ExitProcess");
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  EXPECT_NE("", second->waitForLine("fault event ", secondAt)) << second->output();
  second.reset();
  driver.reset();
  // The log names the port, and holds neither the password nor the
  // message's text.
  const std::string log = clientLog();
  EXPECT_NE(std::string::npos, log.find("Client API enabled on port " + std::to_string(port_)));
  EXPECT_EQ(std::string::npos, log.find(kPassword)) << "the password is in the log";
  const auto lineAt = [&log](std::size_t at) {
    if (at == std::string::npos) return std::string();
    const auto begin = log.rfind('\n', at);
    return log.substr(begin == std::string::npos ? 0 : begin, 300);
  };
  EXPECT_EQ(std::string::npos, log.find("Hello Ana")) << "the message's text is in the log: " << lineAt(log.find("Hello Ana"));
  // The test plug-in ran once each way, and the log names it both times.
  EXPECT_EQ("initialize\nfinalize\n", pluginCalls());
  const std::string plugin = std::filesystem::path(QUENBY_API_TEST_PLUGIN).filename().string();
  EXPECT_NE(std::string::npos, log.find("Loaded plugin: ")) << log;
  EXPECT_NE(std::string::npos, log.find("Successfully unloaded plugin: ")) << log;
  EXPECT_NE(std::string::npos, log.find(plugin)) << log;
  // No call's far end outlives the client.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
  while (!callPeersRunning().empty() && std::chrono::steady_clock::now() < guard)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(std::vector<int>{}, callPeersRunning()) << "call peers left running";
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, ClientApiRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest

#include <gtest/gtest.h>
#include <windows.h>
#include <wininet.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Misc/IAuthenticator.h"
#include "Misc/UrlFileTransfer.h"
#include "support/CaptureLogger.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedQuenbyHome.h"
#include "support/TestCertificate.h"

using VRQ::Data::FileTransferID;
using VRQ::Data::UrlFileTransfer;
using VRQTest::Gate;
using VRQTest::HttpExchange;
using VRQTest::LoopbackHttpServer;
using VRQTest::readFile;

namespace {

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Decides on security prompts as the test tells it, on a thread of its own.
class FakeAuthenticator : public VRQ::IAuthenticator {
 public:
  explicit FakeAuthenticator(bool accept) : accept_(accept) {}
  ~FakeAuthenticator() override {
    for (std::thread& t : deciders_) t.join();
  }

  void authenticate(VRQ::WinInetAuthenticationEvent* record) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      errors.push_back(record->error);
    }
    asked.open();
    deciders_.emplace_back([this, record] {
      release.wait();
      if (accept_) {
        DWORD flags = 0;
        DWORD size = sizeof flags;
        InternetQueryOptionW(record->request, INTERNET_OPTION_SECURITY_FLAGS, &flags, &size);
        flags |= SECURITY_FLAG_IGNORE_UNKNOWN_CA;
        InternetSetOptionW(record->request, INTERNET_OPTION_SECURITY_FLAGS, &flags, sizeof flags);
      } else {
        record->error = ERROR_CANCELLED;
      }
      SetEvent(record->event);
    });
  }
  DWORD getInternetOptionSecurityFlags() const override { return flags; }

  std::vector<DWORD> errorsSeen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors;
  }

  Gate asked;
  Gate release;  // opened at once unless the test holds the decision
  std::atomic<DWORD> flags{0};

 private:
  bool accept_;
  std::mutex mutex_;
  std::vector<DWORD> errors;
  std::vector<std::thread> deciders_;
};

// Keeps the id under its own lock across create, as the image setter does,
// and waits for the one completion.
class Manager : public VRQ::Data::IUrlFileTransferManager {
 public:
  explicit Manager(VRQ::IAuthenticator* authenticator = nullptr) : authenticator_(authenticator) {}

  FileTransferID* start(const std::wstring& url, const std::string& localPath, long timeout = 0,
                        bool allowFileUrl = false) {
    std::lock_guard<std::mutex> lock(mutex_);
    id_ = UrlFileTransfer::create(L"key", url, wide(localPath), timeout, true, this, allowFileUrl);
    return id_;
  }

  void onFileTransferComplete(const std::wstring& key, const std::wstring& url, const std::wstring&, int status,
                              FileTransferID* id) override {
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_EQ(key, L"key");
    EXPECT_EQ(id, id_);
    ++completions_;
    status_ = status;
    url_ = url;
    done_.notify_all();
  }
  bool isShuttingDown() override { return false; }
  VRQ::IAuthenticator* getAuthenticator() override { return authenticator_; }

  // The status, or -1 when no completion came within the guard.
  int waitForStatus() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!done_.wait_for(lock, VRQTest::kHangGuard, [this] { return completions_ > 0; })) return -1;
    EXPECT_EQ(completions_, 1);
    return status_;
  }

 private:
  VRQ::IAuthenticator* authenticator_;
  std::mutex mutex_;
  std::condition_variable done_;
  FileTransferID* id_ = nullptr;
  int completions_ = 0;
  int status_ = -1;
  std::wstring url_;
};

const std::string kBody = std::string(50000, 'a') + "end";

}  // namespace

class UrlFileTransferTest : public ::testing::Test {
 protected:
  VRQTest::ScopedQuenbyHome home;
  std::string target = home.file("download.png");
};

TEST_F(UrlFileTransferTest, AnswersOfTheServer) {
  LoopbackHttpServer server([](HttpExchange& x) {
    if (x.request().target == "/photo.png")
      x.respond(200, kBody);
    else if (x.request().target == "/empty")
      x.respond(200, "");
    else
      x.respond(404, "not here");
  });
  struct Case {
    const char* path;
    int status;
    bool fileLeft;
  };
  for (const Case& c : std::vector<Case>{{"/photo.png", 2, true}, {"/missing", 5, false}, {"/empty", 5, false}}) {
    SCOPED_TRACE(c.path);
    VRQTest::ScopedCapture capture;
    Manager manager;
    ASSERT_NE(manager.start(wide(server.url(c.path)), target), nullptr);
    EXPECT_EQ(manager.waitForStatus(), c.status);
    EXPECT_EQ(VRQTest::fileExists(target), c.fileLeft);
    if (c.fileLeft) {
      EXPECT_EQ(readFile(target), kBody);
    }
    if (std::string(c.path) == "/missing") {
      EXPECT_TRUE(capture.logger().contains("GET request for \"" + server.url(c.path) + "\" failed with result 404"));
    }
  }
}

TEST_F(UrlFileTransferTest, StopInTheMiddleEndsAfterTheCurrentBlock) {
  Gate firstPartSent;
  Gate rest;
  LoopbackHttpServer server([&](HttpExchange& x) {
    x.sendHead(200, 20000);
    x.send(std::string(10000, 'x'));
    firstPartSent.open();
    rest.wait();
    x.send(std::string(10000, 'y'));
  });
  Manager manager;
  FileTransferID* id = manager.start(wide(server.url("/big")), target);
  ASSERT_NE(id, nullptr);
  ASSERT_TRUE(firstPartSent.wait());
  UrlFileTransfer::stopTransfer(id);  // still running: it waits for the rest
  rest.open();
  EXPECT_EQ(manager.waitForStatus(), 3);
  EXPECT_TRUE(VRQTest::fileExists(target)) << "what had arrived stays";
}

TEST_F(UrlFileTransferTest, RetryStartsTheFileOver) {
  FakeAuthenticator authenticator(true);
  int requests = 0;
  LoopbackHttpServer server([&](HttpExchange& x) {
    if (++requests == 1) {
      // The security settings change while the first attempt runs, and that
      // attempt breaks off after part of the body.
      authenticator.flags = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
      x.sendHead(200, 40000);
      x.send(std::string(20000, 'x'));
    } else {
      x.respond(200, "the right picture");
    }
  });
  Manager manager(&authenticator);
  ASSERT_NE(manager.start(wide(server.url("/photo")), target), nullptr);
  EXPECT_EQ(manager.waitForStatus(), 2);
  EXPECT_EQ(readFile(target), "the right picture");
  const std::vector<VRQTest::HttpRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].header("cache-control"), "");
  EXPECT_EQ(seen[1].header("cache-control"), "no-cache") << "the second attempt bypasses caches";
}

TEST_F(UrlFileTransferTest, FileNotFoundFromTheSendIsTriedOnceMore) {
  LoopbackHttpServer server([](HttpExchange& x) { x.respond(200, "ok"); });
  for (int failures : {1, 2}) {
    VRQTest::ScopedCapture capture;
    int calls = 0;
    http::SendFaultHook previous = http::setSendFaultHook(
        [&](const std::wstring&) -> DWORD { return ++calls <= failures ? ERROR_FILE_NOT_FOUND : 0; });
    Manager manager;
    ASSERT_NE(manager.start(wide(server.url("/x")), target), nullptr);
    EXPECT_EQ(manager.waitForStatus(), failures == 1 ? 2 : 5);
    http::setSendFaultHook(previous);
    EXPECT_EQ(capture.logger().contains("failed with error 2"), failures == 2);
  }
}

TEST_F(UrlFileTransferTest, TheCallersTimeoutBoundsTheTransfer) {
  Gate never;
  LoopbackHttpServer server([&](HttpExchange& x) {
    if (x.request().target == "/trickle") {
      x.sendHead(200, 100);
      x.send("part");
    }
    never.wait();
  });
  for (const char* path : {"/silent", "/trickle"}) {
    SCOPED_TRACE(path);
    Manager manager;
    ASSERT_NE(manager.start(wide(server.url(path)), target, 300), nullptr);
    EXPECT_EQ(manager.waitForStatus(), 5);
  }
  never.open();
}

TEST_F(UrlFileTransferTest, WaitingBehindAStuckTransferIsBoundedByTimeoutAndStop) {
  Gate stuckAsked;
  Gate never;
  LoopbackHttpServer server([&](HttpExchange& x) {
    if (x.request().target == "/stuck") {
      stuckAsked.open();
      never.wait();
      return;
    }
    x.respond(200, "ok");
  });
  // The first transfer holds the lock every transfer shares, waiting for an
  // answer that does not come.
  Manager stuck;
  ASSERT_NE(stuck.start(wide(server.url("/stuck")), home.file("stuck")), nullptr);
  ASSERT_TRUE(stuckAsked.wait());

  Manager timed;
  ASSERT_NE(timed.start(wide(server.url("/timed")), home.file("timed"), 300), nullptr);
  EXPECT_EQ(timed.waitForStatus(), 5) << "the time-out bounds the wait for the lock";

  Manager stopped;
  FileTransferID* id = stopped.start(wide(server.url("/stopped")), home.file("stopped"));
  ASSERT_NE(id, nullptr);
  UrlFileTransfer::stopTransfer(id);
  EXPECT_EQ(stopped.waitForStatus(), 3) << "a stop reaches a transfer waiting for the lock";

  never.open();
  EXPECT_EQ(stuck.waitForStatus(), 5);
}

TEST_F(UrlFileTransferTest, CredentialsInTheUrlAreNeverLogged) {
  LoopbackHttpServer server([](HttpExchange& x) { x.respond(404, ""); });
  VRQTest::ScopedCapture capture("ERROR,ADVUSERLOG,ENTRY");
  Manager manager;
  const std::string url = "http://joe:s3cret@127.0.0.1:" + std::to_string(server.port()) + "/p";
  ASSERT_NE(manager.start(wide(url), target), nullptr);
  EXPECT_EQ(manager.waitForStatus(), 5);
  EXPECT_TRUE(capture.logger().contains("http://127.0.0.1:" + std::to_string(server.port()) + "/p"));
  EXPECT_FALSE(capture.logger().contains("s3cret"));
  EXPECT_EQ(server.requests().at(0).header("authorization"), "");
}

TEST_F(UrlFileTransferTest, FileUrlsAreCopiedOnlyWhenTheCallerAllowsIt) {
  const std::string source = home.file("source picture.png");
  VRQTest::writeFile(source, "local picture");
  const std::wstring url = L"file://" + wide(source).replace(wide(source).find(L' '), 1, L"%20");
  {
    Manager manager;
    ASSERT_NE(manager.start(url, target, 0, true), nullptr);
    EXPECT_EQ(manager.waitForStatus(), 2);
    EXPECT_EQ(readFile(target), "local picture");
  }
  std::remove(target.c_str());
  {
    VRQTest::ScopedCapture capture;
    Manager manager;
    ASSERT_NE(manager.start(url, target), nullptr);
    EXPECT_EQ(manager.waitForStatus(), 5);
    EXPECT_FALSE(VRQTest::fileExists(target));
    EXPECT_TRUE(capture.logger().contains("Refusing to copy a local file"));
  }
  {
    Manager manager;
    ASSERT_NE(manager.start(L"file://" + wide(home.file("missing.png")), target, 0, true), nullptr);
    EXPECT_EQ(manager.waitForStatus(), 5);
  }
}

TEST_F(UrlFileTransferTest, CertificateProblemGoesToTheAuthenticator) {
  std::unique_ptr<VRQTest::TestCertificate> cert = VRQTest::TestCertificate::selfSigned("IP:127.0.0.1");
  LoopbackHttpServer server([](HttpExchange& x) { x.respond(200, kBody); }, cert.get());
  {
    FakeAuthenticator accepts(true);
    accepts.release.open();
    Manager manager(&accepts);
    ASSERT_NE(manager.start(wide(server.url("/secure.png")), target), nullptr);
    EXPECT_EQ(manager.waitForStatus(), 2);
    EXPECT_EQ(readFile(target), kBody);
    EXPECT_EQ(accepts.errorsSeen(), std::vector<DWORD>{ERROR_INTERNET_INVALID_CA});
  }
  const std::size_t served = server.requests().size();
  {
    FakeAuthenticator declines(false);
    declines.release.open();
    Manager manager(&declines);
    ASSERT_NE(manager.start(wide(server.url("/secure.png")), target), nullptr);
    EXPECT_EQ(manager.waitForStatus(), 5);
    EXPECT_FALSE(VRQTest::fileExists(target));
  }
  {
    VRQTest::ScopedCapture capture;
    Manager nobodyDecides;
    ASSERT_NE(nobodyDecides.start(wide(server.url("/secure.png")), target), nullptr);
    EXPECT_EQ(nobodyDecides.waitForStatus(), 5);
    EXPECT_TRUE(capture.logger().contains("failed with error 12045"));
  }
  EXPECT_EQ(server.requests().size(), served) << "nothing was asked of a server that was not accepted";
}

TEST_F(UrlFileTransferTest, OtherTransfersGoOnWhileTheUserDecides) {
  std::unique_ptr<VRQTest::TestCertificate> cert = VRQTest::TestCertificate::selfSigned("IP:127.0.0.1");
  LoopbackHttpServer secure([](HttpExchange& x) { x.respond(200, "secure"); }, cert.get());
  LoopbackHttpServer plain([](HttpExchange& x) { x.respond(200, "plain"); });
  FakeAuthenticator slowUser(true);
  Manager prompting(&slowUser);
  ASSERT_NE(prompting.start(wide(secure.url("/a")), target), nullptr);
  ASSERT_TRUE(slowUser.asked.wait());

  Manager other;
  ASSERT_NE(other.start(wide(plain.url("/b")), home.file("other.png")), nullptr);
  EXPECT_EQ(other.waitForStatus(), 2);
  EXPECT_EQ(readFile(home.file("other.png")), "plain");

  slowUser.release.open();
  EXPECT_EQ(prompting.waitForStatus(), 2);
  EXPECT_EQ(readFile(target), "secure");
}

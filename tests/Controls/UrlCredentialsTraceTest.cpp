// A user name and password written into a URL reach no trace line, on any
// channel, whichever way the URL travels: opened in a browser, behind a link,
// downloaded as a picture, copied from a file URL.

#include <gtest/gtest.h>

#include <afxwin.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ImageControlFixture.h"
#include "Misc/BrowserUtils.h"
#include "Misc/StringUtils.h"
#include "Misc/UrlFileTransfer.h"
#include "Controls/SkinPhotoUrl.h"
#include "Controls/SkinUrlImage.h"
#include "Controls/SkinUrlLink.h"
#include "support/CaptureLogger.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/RecordingShellLauncher.h"
#include "support/ScopedQuenbyHome.h"

namespace urlcredentialstracetest {
namespace {

const char kSecret[] = "s3cret";

std::wstring wide(const std::string& s) { return VRQ::fromUtf8(s); }

// Every spelling of a login that URL parsers accept, before `rest` (host and
// path, with "/" as separator).
std::vector<std::wstring> loginSpellings(const std::string& scheme, const std::string& rest) {
  std::string backslashed = rest;
  for (char& c : backslashed)
    if (c == '/') c = '\\';
  return {wide(scheme + "://joe:s3cret@" + rest), wide(scheme + ":\\\\joe:s3cret@" + backslashed),
          wide(scheme + ":/joe:s3cret@" + rest),
          wide(scheme + "://joe%20smith:s3cret@" + rest)};
}

// Waits for the one completion of a file transfer.
class WaitingManager : public VRQ::Data::IUrlFileTransferManager {
 public:
  void onFileTransferComplete(const std::wstring&, const std::wstring&, const std::wstring&, int,
                              VRQ::Data::FileTransferID*) override {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    changed_.notify_all();
  }
  bool isShuttingDown() override { return false; }
  VRQ::IAuthenticator* getAuthenticator() override { return nullptr; }
  bool wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, VRQTest::kHangGuard, [this] { return done_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
};

class UrlCredentialsTraceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    const std::vector<std::string> lines = capture.logger().lines();
    EXPECT_FALSE(lines.empty()) << "every channel was open";
    for (const std::string& line : lines) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
  }

  VRQTest::ScopedQuenbyHome home;
  VRQTest::RecordingShellLauncher launcher;
  VRQTest::ScopedCapture capture{"*"};
};

TEST_F(UrlCredentialsTraceTest, OpenedInABrowserOrRefused) {
  for (const char* scheme : {"http", "https", "ftp", "file"})
    for (const std::wstring& url : loginSpellings(scheme, "host.invalid/page?q=1")) {
      VRQ::displayURL(url, true, L"");
      VRQ::displayURL(url, false, L"");
    }
}

TEST_F(UrlCredentialsTraceTest, BehindALink) {
  CWnd parent;
  parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
  VRQ::UI::SkinUrlLink link;
  link.create(&parent, 78);
  link.setBounds(0, 0, 60, 20);
  for (const std::wstring& url : loginSpellings("https", "host.invalid/help")) {
    link.setProperty(L"url", url);
    link.SendMessage(BM_CLICK);
    VRQTest::pumpUntilIdle();
  }
  parent.DestroyWindow();
}

TEST_F(UrlCredentialsTraceTest, DownloadedAsAPicture) {
  VRQTest::ImageFolder files;
  const std::wstring red = VRQTest::solidPng(files, "red.png", 2, 2, 0xFF000000 | VRQTest::kRed);
  const std::string body = VRQTest::readFile(VRQ::toUtf8(red));
  VRQTest::LoopbackHttpServer server([&](VRQTest::HttpExchange& x) {
    if (x.request().target == "/red.png")
      x.respond(200, body);
    else
      x.respond(404, "not here");
  });
  VRQTest::ManualActionQueue queue;
  VRQTest::ImageTestParent parent;
  VRQ::UI::SkinUrlImage image(&queue, nullptr);
  image.create(&parent, 100);
  VRQ::UI::SkinPhotoUrl photo(&queue, nullptr);
  photo.create(&parent, 101);
  const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.port());
  for (VRQ::UI::SkinUrlImage* control : {&image, static_cast<VRQ::UI::SkinUrlImage*>(&photo)}) {
    for (const char* path : {"/red.png", "/missing.png"}) {
      for (const std::wstring& url : loginSpellings("http", hostAndPort + path)) {
        control->setProperty(L"urlimage", url);
        // Every download ends in a hand-over, a failed one too.
        ASSERT_TRUE(queue.waitForFunctors(1));
        queue.runAll();
      }
    }
    control->setUrlImage(L"");
  }
}

TEST_F(UrlCredentialsTraceTest, CopiedFromAFileUrl) {
  // "file:/joe:..." names a local path that happens to hold those letters:
  // only the spellings with an authority carry a login.
  const std::vector<std::wstring> urls = {L"file://joe:s3cret@localhost/no/such/picture.png",
                                          L"file:\\\\joe:s3cret@localhost\\no\\such\\picture.png"};
  for (bool allowFileUrl : {false, true})
    for (const std::wstring& url : urls) {
      WaitingManager manager;
      ASSERT_NE(VRQ::Data::UrlFileTransfer::create(L"key", url, wide(home.file("copy.png")), 0, true, &manager,
                                                   allowFileUrl),
                nullptr);
      ASSERT_TRUE(manager.wait());
    }
}

}  // namespace
}  // namespace urlcredentialstracetest

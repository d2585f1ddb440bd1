#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinUrlImage.h"
#include "Controls/UrlImageSetter.h"
#include "ImageControlFixture.h"
#include "support/CaptureLogger.h"
#include "support/ChildTest.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualActionQueue.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace skinurlimagetest {
namespace {

using VRQTest::Gate;
using VRQTest::HttpExchange;
using VRQTest::kBlue;
using VRQTest::kGreen;
using VRQTest::kRed;

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::string narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// Names of the download files left in the private folder.
std::vector<std::string> leftoverDownloads() {
  std::vector<std::string> names;
  DIR* dir = opendir(VRQ::UI::UrlImageSetter::temporaryFolder().c_str());
  if (dir == nullptr) return names;
  while (dirent* e = readdir(dir))
    if (std::string(e->d_name).rfind("sui", 0) == 0) names.push_back(e->d_name);
  closedir(dir);
  return names;
}

// Serves pictures by path; the body of a path can be held back until its
// gate opens.
class PictureServer {
 public:
  PictureServer()
      : server_([this](HttpExchange& x) {
          const std::string path = x.request().target;
          Gate* gate = nullptr;
          std::string body;
          {
            std::lock_guard<std::mutex> lock(mutex_);
            if (gates_.count(path) != 0) gate = gates_[path].get();
            if (bodies_.count(path) != 0) body = bodies_[path];
          }
          if (body.empty()) {
            x.respond(404, "not here");
          } else if (gate != nullptr) {
            // Transfers take turns until their answers begin, so a held
            // picture is held in its body.
            x.sendHead(200, static_cast<long>(body.size()));
            gate->wait();
            x.send(body);
          } else {
            x.respond(200, body);
          }
        }) {}

  void serve(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    bodies_[path] = body;
  }
  Gate& holdBack(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    gates_[path].reset(new Gate());
    return *gates_[path];
  }
  std::wstring url(const std::string& path) const { return wide(server_.url(path)); }
  std::string narrowUrl(const std::string& path) const { return server_.url(path); }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
  std::map<std::string, std::unique_ptr<Gate>> gates_;
  VRQTest::LoopbackHttpServer server_;
};

class SkinUrlImageTest : public ::testing::Test {
 protected:
  SkinUrlImageTest() : image(new VRQ::UI::SkinUrlImage(&queue, nullptr)) {
    image->create(&parent, 100);
    image->setBounds(0, 0, 2, 2);
    image->setProperty(L"bgcolor", L"0,0,0");
    server.serve("/red.png", VRQTest::readFile(narrow(files.wide("red.png"))));
    server.serve("/green.png", VRQTest::readFile(narrow(files.wide("green.png"))));
  }
  void TearDown() override {
    queue.runAll();
    EXPECT_TRUE(leftoverDownloads().empty()) << "no download file stays behind";
  }

  // Hands over the next `count` downloads that end.
  void handOver(size_t count = 1) {
    ASSERT_TRUE(queue.waitForFunctors(count));
    queue.runAll();
  }
  void handOverUntil(size_t& done, size_t total) {
    while (done < total) {
      ASSERT_TRUE(queue.waitForFunctors(1));
      done += queue.runAll();
    }
  }
  DWORD shownColour() { return VRQTest::printedPixels(*image, 2, 2)[0]; }

  VRQTest::ImageFolder files;
  const std::wstring red_ = VRQTest::solidPng(files, "red.png", 2, 2, 0xFF000000 | kRed);
  const std::wstring green_ = VRQTest::solidPng(files, "green.png", 2, 2, 0xFF000000 | kGreen);
  const std::wstring blue_ = VRQTest::solidPng(files, "blue.png", 2, 2, 0xFF000000 | kBlue);
  VRQTest::ManualActionQueue queue;
  PictureServer server;
  VRQTest::ImageTestParent parent;
  std::unique_ptr<VRQ::UI::SkinUrlImage> image;
};

TEST_F(SkinUrlImageTest, DownloadedPictureIsShownAndItsFileRemoved) {
  image->setProperty(L"urlimage", server.url("/red.png"));
  EXPECT_EQ(1u, leftoverDownloads().size()) << "the download has its file while it runs";
  handOver();
  EXPECT_EQ(kRed, shownColour());
  EXPECT_TRUE(leftoverDownloads().empty()) << "the picture was decoded into memory";
}

TEST_F(SkinUrlImageTest, TheSecondUrlWinsWhicheverDownloadEndsFirst) {
  for (bool firstEndsFirst : {true, false}) {
    SCOPED_TRACE(firstEndsFirst ? "first ends first" : "second ends first");
    const std::string tag = firstEndsFirst ? "a" : "b";
    server.serve("/first-" + tag, VRQTest::readFile(narrow(files.wide("red.png"))));
    server.serve("/second-" + tag, VRQTest::readFile(narrow(files.wide("green.png"))));
    Gate& first = server.holdBack("/first-" + tag);
    Gate& second = server.holdBack("/second-" + tag);
    image->setProperty(L"urlimage", server.url("/first-" + tag));
    image->setProperty(L"urlimage", server.url("/second-" + tag));
    // The cancelled download may report as soon as it is stopped; the
    // hand-overs are counted, not matched to their downloads.
    size_t handedOver = 0;
    (firstEndsFirst ? first : second).open();
    handOverUntil(handedOver, 1);
    (firstEndsFirst ? second : first).open();
    handOverUntil(handedOver, 2);
    EXPECT_EQ(kGreen, shownColour());
    EXPECT_TRUE(leftoverDownloads().empty()) << "the cancelled download's file is removed too";
    image->setUrlImage(L"");
  }
}

TEST_F(SkinUrlImageTest, DestroyingTheControlDuringADownloadIsSafe) {
  Gate& held = server.holdBack("/red.png");
  image->setUrlImage(server.url("/red.png"));
  image.reset();
  held.open();
  // The hand-over only lets go of the job; nothing touches the control.
  handOver();
}

TEST_F(SkinUrlImageTest, FailedDownloadShowsTheDefaultImageAndIsLogged) {
  VRQTest::ScopedCapture capture("ERROR ADVUSERLOG");
  image->setProperty(L"defaultimage", blue_);
  EXPECT_EQ(kBlue, shownColour());
  image->setProperty(L"urlimage", server.url("/missing.png"));
  handOver();
  EXPECT_EQ(kBlue, shownColour());
  EXPECT_TRUE(capture.logger().contains("URL file transfer failed: " + server.narrowUrl("/missing.png")));
}

TEST_F(SkinUrlImageTest, TextThatIsNoUrlIsRefusedAndTheRunningDownloadStays) {
  Gate& held = server.holdBack("/red.png");
  image->setUrlImage(server.url("/red.png"));
  try {
    image->setProperty(L"urlimage", L"plain words");
    FAIL() << "no exception";
  } catch (const VRQ::UI::InvalidPropertyValueException& e) {
    EXPECT_STREQ("Invalid url.", e.what());
  }
  EXPECT_THROW(image->setUrlImage(L"plain words"), VRQ::UI::InvalidURLPathException);
  held.open();
  handOver();
  EXPECT_EQ(kRed, shownColour());
}

TEST_F(SkinUrlImageTest, EmptyUrlEmptiesThePictureButTheRunningDownloadStillLands) {
  image->setUrlImage(server.url("/red.png"));
  handOver();
  ASSERT_EQ(kRed, shownColour());

  Gate& held = server.holdBack("/green.png");
  image->setUrlImage(server.url("/green.png"));
  image->setProperty(L"urlimage", L"");
  EXPECT_EQ(0u, shownColour()) << "only the background is left";
  held.open();
  handOver();
  EXPECT_EQ(kGreen, shownColour());
}

TEST_F(SkinUrlImageTest, DownloadThatIsNoPictureIsLoggedAndRemoved) {
  VRQTest::ScopedCapture capture("ERROR");
  server.serve("/text.png", "this is not a picture");
  image->setUrlImage(server.url("/text.png"));
  handOver();
  EXPECT_TRUE(capture.logger().contains("Could not load image:"));
  EXPECT_EQ(0u, shownColour());
}

TEST_F(SkinUrlImageTest, SkinImageFilesAreNeverDeleted) {
  image->setProperty(L"image", red_);
  EXPECT_EQ(kRed, shownColour());
  EXPECT_TRUE(VRQTest::fileExists(narrow(files.wide("red.png"))));
}

TEST_F(SkinUrlImageTest, DefaultImageOfATransparentControlIsDrawnOverTheStoredColour) {
  image->setProperty(L"bgcolor", L"0,0,255");
  image->setProperty(L"transparent", L"true");
  image->setProperty(L"defaultimage", files.writePng("half.png", 1, 1, {0x7F000000 | kRed}));
  image->setProperty(L"imagealignment", L"top,left");
  EXPECT_EQ(VRQTest::blendOver(0x7F000000 | kRed, kBlue), shownColour());
  image->resetProperties();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(static_cast<DWORD>(GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face)), shownColour())
      << "the default image is gone with the reset";
  EXPECT_EQ(0, image->getDefaultStyle());
}

TEST(UrlImageSetterFiles, DownloadsGoToAPrivateFolderWithNumberedNames) {
  const std::string folder = VRQ::UI::UrlImageSetter::temporaryFolder();
  ASSERT_FALSE(folder.empty());
  struct stat info {};
  ASSERT_EQ(0, stat(folder.c_str(), &info));
  EXPECT_EQ(0700u, info.st_mode & 0777u) << "only the user can enter it";

  const std::wstring a = VRQ::UI::UrlImageSetter::makeTemporaryFile();
  const std::wstring b = VRQ::UI::UrlImageSetter::makeTemporaryFile();
  ASSERT_NE(a, b);
  const std::wstring prefix = wide(folder) + L"/sui";
  for (const std::wstring& name : {a, b}) {
    ASSERT_EQ(0u, name.rfind(prefix, 0));
    const std::wstring counter = name.substr(prefix.size(), 8);
    EXPECT_EQ(std::wstring::npos, counter.find_first_not_of(L"0123456789ABCDEF")) << counter.c_str();
    const std::string narrow(name.begin(), name.end());
    ASSERT_EQ(0, stat(narrow.c_str(), &info)) << "made at once, so nobody else can take the name";
    EXPECT_EQ(0600u, info.st_mode & 0777u);
    unlink(narrow.c_str());
  }
  EXPECT_EQ(std::stoul(std::wstring(b.substr(prefix.size(), 8)), nullptr, 16),
            std::stoul(std::wstring(a.substr(prefix.size(), 8)), nullptr, 16) + 1);
}

// Run in a child: the folder made and a download left in it, as by a
// transfer still going at the exit.
TEST(UrlImageSetterFiles, DISABLED_LeavesADownloadAtTheExit) {
  ASSERT_FALSE(VRQ::UI::UrlImageSetter::temporaryFolder().empty());
  ASSERT_FALSE(VRQ::UI::UrlImageSetter::makeTemporaryFile().empty());
}

TEST(UrlImageSetterFiles, TheDownloadFolderGoesWithTheProcess) {
  VRQTest::ScratchFolder tmp;
  VRQTest::runChildTest("UrlImageSetterFiles", "DISABLED_LeavesADownloadAtTheExit",
                        {"TMP=" + tmp.path(), "GTEST_ALSO_RUN_DISABLED_TESTS=1"});
  std::vector<std::string> left;
  if (DIR* dir = opendir(tmp.path().c_str())) {
    while (dirent* e = readdir(dir))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") left.push_back(e->d_name);
    closedir(dir);
  }
  EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
}  // namespace skinurlimagetest

// The contact photo: the file cache asked only with a key and a URL, the
// picture of its own contact's key taken at each report (a rewritten file
// decoded anew), the handlers told its size, and a file that cannot be
// decoded leaving the picture as it was.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "UI/Contacts/ContactImage.h"
#include "support/CaptureLogger.h"
#include "support/ImageFiles.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "vrqdata/FileCacheManager.h"

namespace VRQTest {
namespace {

using VRQ::Data::FileCacheManager;
using VRQ::UI::ContactImage;

// Keeps every report in order, so a test can check both the sizes and that no further report came.
struct Sizes : ContactImage::IImageUpdatedHandler {
  void onImageUpdated(int width, int height) override { heard.push_back({width, height}); }
  std::vector<std::pair<int, int>> heard;
};

std::vector<DWORD> solid(int width, int height, DWORD colour) {
  return std::vector<DWORD>(static_cast<size_t>(width * height), colour);
}

// The members' order matters: they are destroyed from the last to the first, so the server stops
// before anything it may still use, and the queue outlives the photos.
class ContactImageTest : public ::testing::Test {
 protected:
  ContactImageTest() {
    // Work meant for the main thread collects in this queue until a test runs it, so a finished
    // download changes no photo behind the test's back.
    VRQ::setMainActionQueue(&queue_);
    // A new folder for each test, so no picture cached by another test can answer in place of the
    // server.
    FileCacheManager::instance().setCacheFolder(VRQ::fromUtf8(cacheFolder_.path()));
    parent_.CreateEx(0, nullptr, L"photos", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr);
    for (ContactImage* photo : {&ann_, &bob_}) {
      photo->create(&parent_, 0);
      photo->imageUpdatedHandlers_.add(&sizes_);
    }
    // From here only ann_ reports to sizes_, so its list holds that photo's sizes alone.
    bob_.imageUpdatedHandlers_.remove(&sizes_);
  }
  ~ContactImageTest() override {
    // sizes_ is destroyed before ann_, so it has to be unregistered first.
    ann_.imageUpdatedHandlers_.remove(&sizes_);
    ann_.DestroyWindow();
    bob_.DestroyWindow();
    parent_.DestroyWindow();
    // What is still queued runs now, while the photo objects exist.
    queue_.runAll();
  }

  ScratchFolder cacheFolder_;
  ImageFolder images_;
  ManualActionQueue queue_;
  CWnd parent_;
  ContactImage ann_{nullptr, nullptr};
  ContactImage bob_{nullptr, nullptr};
  Sizes sizes_;
  // Before the server: a request still being served when the test ends
  // reads it until the server has stopped.
  std::string picture_;
  LoopbackHttpServer server_{[this](HttpExchange& exchange) { exchange.respond(200, picture_); }};
};

TEST_F(ContactImageTest, TheCacheIsAskedOnlyOnceTheKeyCameBeforeTheUrl) {
  std::ifstream in(VRQ::toUtf8(images_.writePng("ann.png", 12, 8, solid(12, 8, 0xFF3060C0))), std::ios::binary);
  picture_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const std::wstring url = VRQ::fromUtf8(server_.url("/ann.png"));

  // The URL comes first here, and setting the key afterwards does not make up for it: still no
  // request is sent.
  bob_.setUrlImage(url);
  bob_.setContactKey(L"sip:bob@one.example");
  EXPECT_TRUE(server_.requests().empty()) << "a URL without a key asks nothing";

  ann_.setContactKey(L"sip:ann@one.example");
  ann_.setUrlImage(url);
  // The download ends on the queue: the test waits for its one functor and then runs it here, and
  // only after that are the size and the local path set.
  ASSERT_TRUE(queue_.waitForFunctors(1));
  queue_.runAll();
  EXPECT_EQ(1u, server_.requests().size());
  EXPECT_EQ((std::vector<std::pair<int, int>>{{12, 8}}), sizes_.heard);
  EXPECT_EQ(12, ann_.getImageSize().cx);
  EXPECT_FALSE(ann_.getLocalPath().empty());
  EXPECT_EQ(0, bob_.getImageSize().cx) << "another contact's picture is not taken";

  ann_.setUrlImage(L"");
  EXPECT_EQ(0, ann_.getImageSize().cx) << "an empty URL clears the picture";
  EXPECT_TRUE(ann_.getLocalPath().empty());
}

TEST_F(ContactImageTest, NoLineCarriesTheLoginOfAPictureAddress) {
  ScopedCapture capture("*");
  std::string url = server_.url("/ann.png");
  // Puts the login right behind the two slashes, the place for it in a URL, so that the address
  // carries something that must not be logged.
  url.insert(url.find("//") + 2, "ann:s3cret@");
  ann_.setContactKey(L"sip:ann@one.example");
  ann_.setUrlImage(VRQ::fromUtf8(url));
  // Shows that the photo did log something; without this the next check would also pass on an
  // empty log.
  EXPECT_TRUE(capture.logger().contains("ContactImage"));
  EXPECT_FALSE(capture.logger().contains("s3cret"));
}

TEST_F(ContactImageTest, EveryReportOfTheSameFileReloadsItAndOnlyForItsOwnKey) {
  ann_.setContactKey(L"sip:ann@one.example");
  bob_.setContactKey(L"sip:bob@one.example");
  const std::wstring file = images_.writePng("cached.png", 10, 10, solid(10, 10, 0xFF20A040));
  // The report's key is "Directory" followed by the contact's key. Calling the handler directly
  // leaves the server out of this test.
  ann_.onCachedFileUpdated(L"Directorysip:ann@one.example", file);
  EXPECT_EQ(10, ann_.getImageSize().cy);

  // Written to the same path with another size, so a photo that kept its picture because the path
  // had not changed would still be 10 high.
  images_.writePng("cached.png", 20, 30, solid(20, 30, 0xFFC04020));
  ann_.onCachedFileUpdated(L"Directorysip:ann@one.example", file);
  bob_.onCachedFileUpdated(L"Directorysip:ann@one.example", file);
  EXPECT_EQ(30, ann_.getImageSize().cy) << "the rewritten file is decoded anew";
  EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 10}, {20, 30}}), sizes_.heard);
  EXPECT_EQ(0, bob_.getImageSize().cy);
  // The same contact under the GABDirectory prefix is a different key, so the 5 by 5 picture is
  // not taken.
  ann_.onCachedFileUpdated(L"GABDirectorysip:ann@one.example", images_.writePng("other.png", 5, 5, solid(5, 5, 0)));
  EXPECT_EQ(30, ann_.getImageSize().cy) << "another key";
}

TEST_F(ContactImageTest, AFileThatCannotBeDecodedLeavesThePictureAsItWas) {
  ann_.setContactKey(L"ann");
  const std::wstring good = images_.writePng("good.png", 16, 16, solid(16, 16, 0xFF000000));
  ann_.onCachedFileUpdated(L"Directoryann", good);
  ScopedCapture capture("ERROR");
  const std::wstring bad = images_.writeText("bad.png", "not a picture");
  ann_.onCachedFileUpdated(L"Directoryann", bad);
  EXPECT_TRUE(capture.logger().contains("Could not load image:" + VRQ::toUtf8(bad)));
  EXPECT_EQ(16, ann_.getImageSize().cx);
  EXPECT_EQ(good, ann_.getLocalPath());
  // Only the good file was reported: a failed decoding tells the handlers nothing.
  EXPECT_EQ(1u, sizes_.heard.size());
}

}  // namespace
}  // namespace VRQTest

// The party's picture address is the caller's choice: it is fetched only
// over the web, and nothing of the user's or the skin's credentials goes to
// the host it names.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DockedCallFixture.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/MessagePump.h"
#include "vrqdata/FileCacheManager.h"

namespace VRQTest {
namespace {

using VRQ::Data::FileCacheManager;
using VRQ::UI::ContactImage;
using VRQ::UI::DockableCall;

class DockedCallPhotoTest : public DockedCallTest {
 protected:
  DockedCallPhotoTest() { FileCacheManager::instance().setCacheFolder(VRQ::fromUtf8(cache.path())); }
  ~DockedCallPhotoTest() override { FileCacheManager::instance().setCacheFolder(L""); }

  static std::string picture() {
    std::ifstream in(std::string(QUENBY_UIDOCKABLECALL_DATA) + "/docked-call-notification.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ContactImage& photo() {
    return dynamic_cast<ContactImage&>(window->control(DockableCall::Id::dockableCallContactPhotoUrl));
  }

  ScratchFolder cache;
};

TEST_F(DockedCallPhotoTest, APictureOnAnotherHostIsFetchedWithoutAnyCredential) {
  const std::string bytes = picture();
  ASSERT_FALSE(bytes.empty());
  Gate asked;
  LoopbackHttpServer server([&](HttpExchange& exchange) {
    exchange.respond(200, bytes, "Content-Type: image/png\r\n");
    asked.open();
  });
  VRQ::Net::RemotePartyInfo party = carol();
  party.setPictureUrl(VRQ::fromUtf8(server.url("/carol.png")));
  open(0, party);
  ASSERT_TRUE(asked.wait());
  ASSERT_TRUE(waitUntil([&] {
    rig->run(1);
    pumpUntilIdle();
    return !photo().getLocalPath().empty();
  }));
  for (const HttpRequest& request : server.requests()) {
    EXPECT_EQ(request.header("authorization"), "");
    EXPECT_EQ(request.header("proxy-authorization"), "");
    EXPECT_EQ(request.header("cookie"), "");
  }
}

TEST_F(DockedCallPhotoTest, APictureAddressThatIsNoWebAddressIsNeverOpened) {
  for (const wchar_t* address : {L"file:///etc/passwd", L"\\\\server\\share\\carol.png", L"ftp://example.test/a.png"}) {
    SCOPED_TRACE(VRQ::toUtf8(address));
    VRQ::Net::RemotePartyInfo party = carol();
    party.setPictureUrl(address);
    open(0, party);
    rig->run(10);
    pumpUntilIdle();
    EXPECT_TRUE(photo().getLocalPath().empty());
    window.reset();
  }
}

TEST_F(DockedCallPhotoTest, NoLineCarriesTheLoginOfAPictureAddress) {
  VRQTest::ScopedCapture capture("*");
  VRQ::Net::RemotePartyInfo party = carol();
  party.setPictureUrl(L"https://carol:s3cret@127.0.0.1:9/carol.png");
  open(0, party);
  rig->run(10);
  pumpUntilIdle();
  EXPECT_TRUE(capture.logger().contains("Setting photo url to :https://127.0.0.1:9/carol.png"));
  EXPECT_FALSE(capture.logger().contains("s3cret"));
}

}  // namespace
}  // namespace VRQTest

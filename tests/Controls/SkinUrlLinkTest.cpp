#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "Misc/BaseStringInterpreter.h"
#include "Controls/SkinUrlLink.h"
#include "support/MessagePump.h"
#include "support/RecordingShellLauncher.h"
#include "support/ScopedQuenbyHome.h"

namespace {

// Resolves every link to the same text.
class FixedInterpreter : public VRQ::BaseStringInterpreter {
 public:
  std::wstring result;

 protected:
  std::wstring interpretStringImpl(const std::wstring&, VRQ::IUpperLayerProvHandler*,
                                   VRQ::NetProvAction) const override {
    return result;
  }
};

class SkinUrlLinkTest : public ::testing::Test {
 protected:
  SkinUrlLinkTest() {
    parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
    link.create(&parent, 78);
    link.setBounds(0, 0, 60, 20);
  }
  ~SkinUrlLinkTest() override { parent.DestroyWindow(); }

  void click() {
    link.SendMessage(BM_CLICK);
    VRQTest::pumpUntilIdle();
  }
  // The last argument of every start: where the address goes.
  std::vector<std::string> opened() const {
    std::vector<std::string> out;
    for (const auto& argv : launcher.started())
      if (!argv.empty()) out.push_back(argv.back());
    return out;
  }

  VRQTest::ScopedQuenbyHome home;
  VRQTest::RecordingShellLauncher launcher;
  CWnd parent;
  VRQ::UI::SkinUrlLink link;
};

TEST_F(SkinUrlLinkTest, UrlPropertyIsTheLinkAndAClickOpensIt) {
  link.setProperty(L"url", L"https://example.invalid/help page");
  std::wstring value;
  link.getProperty(L"url", value);
  EXPECT_EQ(L"https://example.invalid/help page", value);
  click();
  ASSERT_EQ(1u, opened().size());
  EXPECT_NE(std::string::npos, opened()[0].find("https://example.invalid/help")) << opened()[0];
}

TEST_F(SkinUrlLinkTest, OnlyWebAndMailAddressesAreOpened) {
  for (const wchar_t* refused : {L"file:///etc/passwd", L"javascript:alert(1)", L"/usr/bin/xterm"}) {
    link.setProperty(L"url", refused);
    click();
  }
  EXPECT_TRUE(opened().empty());
  link.setProperty(L"url", L"mailto:help@example.invalid");
  click();
  EXPECT_EQ(1u, opened().size());
}

TEST_F(SkinUrlLinkTest, ALinkResolvedToNothingOpensNothing) {
  FixedInterpreter nothing;
  link.setLinkInterpreter(&nothing);
  link.setProperty(L"url", L"http://{missing}");
  click();
  EXPECT_TRUE(launcher.started().empty());
}

TEST_F(SkinUrlLinkTest, ResetEmptiesTheUrl) {
  link.setProperty(L"url", L"http://example.invalid");
  link.resetProperties();
  std::wstring value = L"x";
  link.getProperty(L"url", value);
  EXPECT_TRUE(value.empty());
}

}  // namespace

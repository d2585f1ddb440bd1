#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "Misc/BaseStringInterpreter.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinRedirectionControl.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"

namespace {

const int kLinkId = 3100;

class RecordingLink : public VRQ::UI::SkinRedirectionControl {
 public:
  explicit RecordingLink(VRQ::BaseStringInterpreter* interpreter = nullptr) : SkinRedirectionControl(interpreter) {}
  void setLink(const std::wstring& link) { redirectionLink_ = link; }
  void OnActivate(std::wstring link) override { activated.push_back(link); }
  std::vector<std::wstring> activated;
};

// Resolves "{name}" to the value it knows; an unknown tag resolves the whole
// link to nothing, and the handler is kept for a later call.
class TagInterpreter : public VRQ::BaseStringInterpreter {
 public:
  std::wstring value;
  bool known = true;
  mutable VRQ::IUpperLayerProvHandler* handler = nullptr;
  mutable int calls = 0;

 protected:
  std::wstring interpretStringImpl(const std::wstring& text, VRQ::IUpperLayerProvHandler* h,
                                   VRQ::NetProvAction) const override {
    ++calls;
    handler = h;
    const std::wstring::size_type at = text.find(L"{name}");
    if (at == std::wstring::npos) return text;
    if (!known) return std::wstring();
    return text.substr(0, at) + value + text.substr(at + 6);
  }
};

// Takes the click over for the ids it is told, and records the clicked
// commands that reach it.
class LinkParent : public CWnd {
 public:
  LinkParent() { CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr); }
  ~LinkParent() override { DestroyWindow(); }
  int takeOverId = -1;
  int notifications = 0;
  int clickedCommands = 0;

 protected:
  LRESULT onVRQNotify(WPARAM wParam, LPARAM) {
    VRQ::UI::notifyHeader* header = VRQ::UI::notifyHeaderOf(wParam);
    if (header->code == VRQ::UI::NOTIFY_REDIRECTION_CLICK) {
      ++notifications;
      if (header->id == takeOverId) reinterpret_cast<VRQ::UI::notifyRedirectionClick*>(header)->handled = true;
    }
    return 0;
  }
  void onLinkClicked() { ++clickedCommands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LinkParent, CWnd)
  ON_MESSAGE(VRQ::UI::WM_VRQNOTIFY, &LinkParent::onVRQNotify)
  ON_BN_CLICKED(kLinkId, &LinkParent::onLinkClicked)
END_MESSAGE_MAP()

class RedirectionControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    link.create(&parent, kLinkId);
    link.setBounds(10, 10, 80, 20);
  }
  void click() {
    link.SendMessage(BM_CLICK);
    VRQTest::pumpUntilIdle();
  }

  LinkParent parent;
  RecordingLink link;
};

TEST_F(RedirectionControlTest, ParentThatTakesTheClickGetsTheCommandInstead) {
  link.setLink(L"http://example.invalid/a");
  parent.takeOverId = kLinkId;
  click();
  EXPECT_EQ(1, parent.notifications);
  EXPECT_EQ(1, parent.clickedCommands) << "handled as an ordinary command of that id";
  EXPECT_TRUE(link.activated.empty());
}

TEST_F(RedirectionControlTest, OtherwiseTheLinkRunsAndTheParentSeesNoCommand) {
  link.setLink(L"http://example.invalid/a");
  click();
  EXPECT_EQ(1, parent.notifications);
  EXPECT_EQ(0, parent.clickedCommands);
  EXPECT_EQ(std::vector<std::wstring>{L"http://example.invalid/a"}, link.activated);
}

TEST_F(RedirectionControlTest, EmptyLinkConsumesTheClickAndDoesNothing) {
  click();
  EXPECT_EQ(0, parent.clickedCommands);
  EXPECT_TRUE(link.activated.empty());
}

TEST_F(RedirectionControlTest, WithoutInterpreterTheLinkIsUsedVerbatim) {
  link.setLink(L"http://host/{name}");
  EXPECT_EQ(L"http://host/{name}", link.getInterpretedLink());
  click();
  EXPECT_EQ(std::vector<std::wstring>{L"http://host/{name}"}, link.activated);
}

TEST_F(RedirectionControlTest, TagsAreResolvedAtTheClickAndALaterCallBackRunsTheLink) {
  TagInterpreter tags;
  tags.known = false;
  link.setLinkInterpreter(&tags);
  link.setLink(L"http://host/{name}");
  click();
  EXPECT_TRUE(link.activated.empty()) << "nothing to run yet";
  ASSERT_EQ(static_cast<VRQ::IUpperLayerProvHandler*>(&link), tags.handler);

  tags.known = true;
  tags.value = L"alice";
  tags.handler->performAction(VRQ::NPA_ActivateSkinRedirectionControl);
  EXPECT_EQ(std::vector<std::wstring>{L"http://host/alice"}, link.activated);
  EXPECT_EQ(L"http://host/{name}", link.getRedirectionLink()) << "the link keeps its tags";
}

TEST_F(RedirectionControlTest, AnUnknownActionIsReportedAndActivatesAllTheSame) {
  VRQTest::ScopedCapture capture("ERROR");
  link.setLink(L"x");
  link.performAction(static_cast<VRQ::NetProvAction>(7));
  EXPECT_TRUE(capture.logger().contains("action == NPA_ActivateSkinRedirectionControl"));
  EXPECT_EQ(std::vector<std::wstring>{L"x"}, link.activated);
}

TEST_F(RedirectionControlTest, ResetEmptiesTheLinkButKeepsTheInterpreter) {
  TagInterpreter tags;
  tags.value = L"bob";
  link.setLinkInterpreter(&tags);
  link.setLink(L"old");
  link.resetProperties();
  EXPECT_TRUE(link.getRedirectionLink().empty());
  link.setLink(L"new/{name}");
  EXPECT_EQ(L"new/bob", link.getInterpretedLink());

  const int calls = tags.calls;
  link.setLinkInterpreter(nullptr);
  EXPECT_EQ(L"new/{name}", link.getInterpretedLink());
  EXPECT_EQ(calls, tags.calls);
}

}  // namespace

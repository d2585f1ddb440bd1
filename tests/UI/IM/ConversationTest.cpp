// The conversation view in a window standing for the session window: what a
// scripted party writes reaches the message window only cleaned (no script,
// no event attribute, nothing loaded from elsewhere), and the look of a
// conversation with both parties' lines and the composing line.

#include <gtest/gtest.h>
#include <html/HtmlDocument.h>
#include <html/HtmlView.h>

#include "Controls/SkinFrameWnd.h"
#include "Skin/SkinManager.h"
#include "UI/IM/InstantMessageView.h"
#include "WindowsFixture.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/EmoticonVector.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"

namespace {

using VRQ::Controller::InstantMessageController;
using VRQ::UI::InstantMessageView;
using VRQTest::Lines;

constexpr int kHostId = 99267;

// The session window's part: a frame holding the view as child 5267.
class ConversationHost : public VRQ::UI::SkinFrameWnd {
 public:
  // `view` is initialised before the body runs, because create() leads to OnCreate, which already
  // uses it. Inside the body the message map is ConversationHost's own, so this class's OnCreate
  // is the one reached.
  explicit ConversationHost(VRQ::Controller::InstantMessageController* controller) : view(controller) { create(); }
  ~ConversationHost() override {
    // Destroying the window here, in the body, means `view` still exists while its own window
    // goes; members are destroyed only after the body ends.
    if (::IsWindow(GetSafeHwnd())) DestroyWindow();
  }
  InstantMessageView view;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    // Returning -1 makes Windows abandon the window's creation, so the view is not created in a
    // frame whose base failed.
    if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
    view.create(this, InstantMessageView::Id::instantMessageID, 0);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ConversationHost, VRQ::UI::SkinFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class HostTheme : public VRQTest::ThemeListener {
 public:
  std::wstring onRetrieveSkinFilename(int id) override {
    // Only the host's id is answered with the test's own layout; other skin ids keep the answers
    // of the shared listener.
    if (id == kHostId) return VRQ::fromUtf8(QUENBY_UIIM_DATA "/conversationHost.xml");
    return ThemeListener::onRetrieveSkinFilename(id);
  }
};

class ConversationViewTest : public VRQTest::IMTest {
 protected:
  // `says` is spliced into the script unescaped, so it must be a complete JSON string with its
  // quotes: "Hi!" in quotes gives "text": "Hi!" due at 100.
  explicit ConversationViewTest(const std::string& says)
      : IMTest(R"json({"parties": [{"address": "sip:ann@example.test", "name": "Ann", "replyMs": 200,
                   "replies": ["Sure, see you at ten :-)"], "says": [{"at": 100, "text": )json" + says + "}]}]}") {}
  void SetUp() override {
    IMTest::SetUp();
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(folder.path()), true);
    VRQ::Data::EmoticonVector::instance().populate(
        VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/skins/Quenby/default/emoticons.txt"));
    VRQTest::useDefaultTheme(theme);
    services.features = VRQ::Data::ServicePackage::TypingIndication | VRQ::Data::ServicePackage::InstantMessaging;
  }
  void TearDown() override {
    // The host goes first and the queue is emptied next, so messages left by its destruction are
    // handled while the theme is still in place.
    host.reset();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
  }
  // Needs SetUp to have run: the view takes the controller from `im`, and the skin id is resolved
  // through the theme chosen there.
  void openHost() {
    host = std::make_unique<ConversationHost>(im.get());
    VRQ::Skin::SkinManager::instance().skinWindow(host.get(), kHostId);
    host->ShowWindow(SW_SHOW);
    VRQTest::pumpUntilIdle();
  }
  // Valid only after openHost, since both the host and the document lookup are dereferenced
  // unchecked.
  html::HtmlDocument& document() { return *html::htmlViewDocument(host->view.chatHtml().browserWindow()); }

  HostTheme theme;
  std::unique_ptr<ConversationHost> host;
};

// A party whose first message carries a script, an image with an event
// attribute and remote loads.
class ScriptedPartyTest : public ConversationViewTest {
 protected:
  // In the raw string the backslashes stay and act as JSON escapes, so the party really sends
  // src="x.png" with plain quotes.
  ScriptedPartyTest()
      : ConversationViewTest(R"json("Mind this: <script>steal()</script><img src=\"x.png\" onerror=\"steal()\" alt=\"x\"><link rel=\"stylesheet\" href=\"http://evil.example/x.css\"><b style=\"background:url(http://evil.example/t.png)\">done</b>")json") {}
};

class PlainPartyTest : public ConversationViewTest {
 protected:
  PlainPartyTest() : ConversationViewTest(R"json("Hi! Are we still on for the review today?")json") {}
};

TEST_F(ScriptedPartyTest, AScriptedPartysMarkupReachesTheWindowOnlyCleaned) {
  openHost();
  // The party's line is due at 100, so this step just reaches it; the pump then lets the window
  // take it in.
  s.advance(100);
  VRQTest::pumpUntilIdle();
  const std::string shown = document().cleanedSource();
  // These two finds keep the absence checks below honest, since an empty document would pass those
  // on its own.
  EXPECT_NE(shown.find("Mind this"), std::string::npos) << shown;
  EXPECT_NE(shown.find("done"), std::string::npos) << shown;
  // "steal" stands both in the script's body and in the event attribute, so dropping only the
  // script tags would still fail.
  for (const char* absent : {"script", "steal", "onerror", "evil.example", "stylesheet"})
    EXPECT_EQ(shown.find(absent), std::string::npos) << absent << " in " << shown;
}

TEST_F(PlainPartyTest, AConversationIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme);
  openHost();
  s.advance(100);
  host->view.setFocusOnMessageEdit();
  for (wchar_t c : std::wstring(L"Shall we meet at ten?"))
    host->view.messageEdit().SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
  host->view.onSend();
  // The reply comes 200 ms after the message, so 1000 is ample; its ":-)" brings an emoticon into
  // the picture.
  s.advance(1000);
  // The composing state is set by a direct call, so the picture does not depend on when the party
  // would type.
  host->view.onIsComposingChange(1);
  // This text is not sent, so the picture also shows a partly filled entry field.
  for (wchar_t c : std::wstring(L"Great"))
    host->view.messageEdit().SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
  ::UpdateWindow(host->GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(host->GetSafeHwnd(), QUENBY_UIIM_DATA, "conversation.png"));
}

}  // namespace

// The session window's conversation as a person sees it, drawn with the test
// font: a line each way, the party's with an emoticon, a reply being typed
// and the party seen composing.

#include "Controller/IM/InstantMessageController.h"
#include "Misc/FileUtils.h"
#include "SessionWindowFixture.h"
#include "UI/IM/InstantMessageView.h"
#include "support/MessagePump.h"
#include "vrqdata/EmoticonVector.h"
#include "vrqdata/IMLog.h"

namespace VRQTest {
namespace {

using VRQ::Controller::InSessionController;
using VRQ::UI::InSessionWindow;

// The lines' time stamps hold still for the picture.
VRQ::Data::IMLog::Time sessionConversationStamp() { return 1331111702; }

class SessionConversationPictureTest : public SessionWindowTest {
 protected:
  SessionConversationPictureTest() {
    VRQ::Data::IMLog::setClock(&sessionConversationStamp);
    VRQ::Data::EmoticonVector::instance().populate(VRQ::getInstallationPath() +
                                                   L"/skins/Quenby/default/emoticons.txt");
  }
  ~SessionConversationPictureTest() override { VRQ::Data::IMLog::setClock(nullptr); }
};

TEST_F(SessionConversationPictureTest, BothPartiesLinesAnEmoticonAndTheComposingLineAreDrawnAsTheirPicture) {
  InSessionWindow& w = open();
  w.onActivated(InSessionController::FeatureActivation{InSessionController::FeatureOutgoingIM, true, true, false});
  pumpUntilIdle();
  VRQ::UI::InstantMessageView* view = w.imView();
  ASSERT_NE(view, nullptr);
  auto* log = dynamic_cast<VRQ::Data::P2PLog*>(session->getInstantMessageController()->getLog());
  ASSERT_NE(log, nullptr);
  view->onNewMessage(log->addMessage(false, L"Shall we meet at ten?", true), false);
  view->onNewMessage(log->addMessage(true, L"Sure, see you at ten :-)", true), true);
  view->setFocusOnMessageEdit();
  for (wchar_t c : std::wstring(L"Great"))
    view->messageEdit().SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
  view->onIsComposingChange(1);
  pumpUntilIdle();
  EXPECT_TRUE(drawnAs(w.m_hWnd, "session-conversation.png"));
}

}  // namespace
}  // namespace VRQTest

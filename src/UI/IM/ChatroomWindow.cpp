/*
 * Shows a chat room in a window of its own: a frame with the topic line and a stop button around
 * the view, which adds the participant grid to the conversation view. Participant lists arrive in
 * onParticipantList(), which keeps flags in the user data of the rows; the grid reads them to
 * refuse clicks, and selectedRecipients() reads them when a message is sent. The frame attaches to
 * its controller in OnCreate(), run from the constructor, and detaches in the destructor. A new
 * message either brings the frame up or starts a timer that flashes it until the user turns to it.
 */
#include "UI/IM/ChatroomWindow.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Controller/Context/ClientContext.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/SessionRouting/ChatroomSessionData.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Skin/PropertyMarshaller.h"
#include "UI/IM/ConversationFrameShow.h"
#include "UI/IM/EmoticonPictures.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

using Controller::ChatroomController;
using Controller::ChatroomFrameController;

namespace {

const UINT kGridHeaderId = 0;

// The same address whatever scheme or case the server writes it with.
bool sameAddress(const std::wstring& a, const std::wstring& b) {
  // Only a leading sip: is cut, in upper or lower case, so SIP:ann and Ann compare as equal. A
  // sips: address keeps its scheme, as its fourth character is not the colon. The cut needs four
  // matching characters, so substr(4) never starts past the end.
  auto bare = [](const std::wstring& address) {
    return VRQ::stringCompareIgnoreCase(address, L"sip:", 4) == 0 ? address.substr(4) : address;
  };
  // An empty address matches nothing. A participant without one would otherwise be taken for the
  // user whenever the user's own address is empty too.
  return !a.empty() && VRQ::equalsIgnoreCase(bare(a), bare(b));
}

// Read once at program start, so a later change of the system colours does not reach the grid.
const COLORREF kGreyText = ::GetSysColor(COLOR_GRAYTEXT);

}  // namespace

// ---- The participant grid ----

BEGIN_MESSAGE_MAP(ParticipantGrid, SkinGrid)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONDBLCLK()
ON_NOTIFY_EX(HDN_ITEMCLICKW, kGridHeaderId, &ParticipantGrid::onHeaderItemClick)
END_MESSAGE_MAP()

ParticipantGrid::ParticipantGrid() = default;

// True only on the icon or text of a row that is not the user's own. The empty area below the rows
// gives false as well, so a click there is dropped and cannot clear the selection.
bool ParticipantGrid::hitTestProcessClick(CPoint point) {
  UINT flags = 0;
  const int row = HitTest(point, &flags);
  if (row < 0 || (flags & LVHT_ONITEM) == 0) return false;
  Item* item = getItem(row);
  if (item == nullptr) {
    VRQ_TRACE_ERROR("Invalid item index.");
    return false;
  }
  return (item->getUserData() & kOwnRow) == 0;
}

void ParticipantGrid::OnLButtonDown(UINT flags, CPoint point) {
  if (hitTestProcessClick(point)) SkinGrid::OnLButtonDown(flags, point);
}

void ParticipantGrid::OnLButtonDblClk(UINT flags, CPoint point) {
  if (hitTestProcessClick(point)) SkinGrid::OnLButtonDblClk(flags, point);
}

// Default() hands the message with its original arguments to the list control itself, so any
// right-button handling in SkinGrid's message map is bypassed.
void ParticipantGrid::OnRButtonDown(UINT, CPoint point) {
  if (hitTestProcessClick(point)) Default();
}

void ParticipantGrid::OnRButtonDblClk(UINT, CPoint point) {
  if (hitTestProcessClick(point)) Default();
}

// Column headers do not sort the participants.
BOOL ParticipantGrid::onHeaderItemClick(UINT, NMHDR*, LRESULT* result) {
  *result = 0;
  // TRUE ends the routing of the notification, so it does not go on to a handler of a base class.
  return TRUE;
}

// Takes columnautoresize for itself and leaves other properties to the base. The flag starts
// false, so sizeColumnsToText() does nothing until the property turns it on.
void ParticipantGrid::setProperty(const std::wstring& name, const std::wstring& value) {
  if (name == L"columnautoresize") {
    VRQ::Skin::PropertyMarshaller::unmarshalProperty(value, autoSize_);
    return;
  }
  SkinGrid::setProperty(name, value);
}

// Makes each column as wide as its widest text plus one average character: 120 pixels of text and
// an average of 7 give 127. Header captions are not measured, and an empty grid leaves just the 7.
// Call it after the rows are filled, as it reads their present texts.
void ParticipantGrid::sizeColumnsToText() {
  if (!autoSize_) return;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) {
    VRQ_TRACE_ERROR("Could not get header ctrl");
    return;
  }
  CClientDC dc(this);
  // A fresh DC has the system font selected, which would give wrong widths for the grid's text.
  // The old font goes back before the DC is released.
  CFont* old = dc.SelectObject(GetFont());
  TEXTMETRICW metrics = {};
  dc.GetTextMetrics(&metrics);
  const int columns = header->GetItemCount();
  CRect client;
  GetClientRect(&client);
  for (int headerColumn = 0; headerColumn < columns; ++headerColumn) {
    // Widths are set by header position but texts are read by column index, so the position is
    // translated first.
    const int column = getColumnIndexFromHeader(headerColumn);
    int width = 0;
    for (unsigned int row = 0; row < getItemCount(); ++row) {
      const std::wstring& text = getItem(static_cast<int>(row))->getSubItem(static_cast<unsigned int>(column))->text();
      width = std::max(width, static_cast<int>(dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx));
    }
    setColumnWidth(headerColumn, width + metrics.tmAveCharWidth, client.Width());
  }
  dc.SelectObject(old);
}

// ---- The chat-room view ----

BEGIN_MESSAGE_MAP(ChatroomView, InstantMessageView)
ON_WM_CREATE()
ON_BN_CLICKED(ChatroomView::Id::chatroomInviteButton, &ChatroomView::onInviteButtonClicked)
ON_BN_CLICKED(ChatroomView::Id::chatroomTopicButton, &ChatroomView::onTopicButtonClicked)
END_MESSAGE_MAP()

ChatroomView::ChatroomView(ChatroomController* controller) : InstantMessageViewAs(controller) {}

ChatroomView::~ChatroomView() {
  if (controller_ != nullptr) {
    controller_->viewDetached();
    controller_->setView(nullptr);
  }
}

// Null, after an assert, when there is no controller or it is of another class. The callers test
// for null, because a build without asserts carries on.
ChatroomController* ChatroomView::chatroomController() const {
  auto* chatroom = dynamic_cast<ChatroomController*>(controller_);
  VRQ_ASSERT(chatroom != 0);
  return chatroom;
}

int ChatroomView::OnCreate(LPCREATESTRUCT createStruct) {
  createOrFail<CreateChatroomViewException>("Chatroom View creation failed.", [this] {
    createChildren(this, child(inviteButton_, Id::chatroomInviteButton), child(topicButton_, Id::chatroomTopicButton),
                   child(participants_, Id::chatroomParticipantsListBox, 2, true));
  });
  return InstantMessageView::OnCreate(createStruct) == -1 ? -1 : 0;
}

void ChatroomView::onChatMessage(const std::wstring& html) {
  if (FAILED(chatHtml().appendHTML(withEmoticonPictures(html))))
    VRQ_TRACE_ERROR("Message could not be inserted into chat window.");
}

// Builds the rows anew each time, so the selection is saved as name and address texts before
// clear() removes the items. A row is selected again only if both texts match; a participant whose
// name has changed loses the selection.
void ChatroomView::onParticipantList(const std::list<VRQ::Net::ChatParticipantEntry>& participants) {
  std::vector<std::pair<std::wstring, std::wstring>> selected;
  for (SkinGrid::Item* item : participants_.getSelectedItems())
    selected.emplace_back(item->getSubItem(0)->getText(), item->getSubItem(1)->getText());
  participants_.clear();
  const std::wstring self = Controller::ClientContext::current().chat().userSipAddress();
  for (const VRQ::Net::ChatParticipantEntry& entry : participants) {
    SkinGrid::Item* item = participants_.addItem();
    if (item == nullptr) {
      VRQ_TRACE_ERROR("Could not add item to participant grid");
      continue;
    }
    item->getSubItem(0)->setText(entry.name);
    item->getSubItem(1)->setText(entry.address);
    // The flags come to 1 for the user's own row, 2 for a row without an address and 0 for the
    // others. They never come to 3, because sameAddress() refuses an empty address.
    unsigned int data = 0;
    if (sameAddress(entry.address, self)) {
      item->setTextColor(kGreyText);
      data |= ParticipantGrid::kOwnRow;
    }
    if (entry.address.empty()) data |= ParticipantGrid::kNoAddress;
    item->setUserData(data);
    if (std::find(selected.begin(), selected.end(), std::make_pair(entry.name, entry.address)) != selected.end())
      participants_.SetItemState(participants_.indexFromItem(item), LVIS_SELECTED, LVIS_SELECTED);
  }
  participants_.sizeColumnsToText();
  // With nobody left selected, the first row becomes the default. If it is the user's own,
  // selectedRecipients() still leaves it out.
  if (participants_.getSelectedItems().empty() && participants_.getItemCount() > 0) participants_.setSelected(0);
}

std::list<std::wstring> ChatroomView::selectedRecipients() const {
  std::list<std::wstring> recipients;
  for (SkinGrid::Item* item : participants_.getSelectedItems()) {
    const std::wstring address = item->getSubItem(1)->getText();
    // The own row may be reached by the keyboard; it is never a recipient.
    if ((item->getUserData() & (ParticipantGrid::kNoAddress | ParticipantGrid::kOwnRow)) == 0 && !address.empty())
      recipients.push_back(address);
  }
  return recipients;
}

void ChatroomView::onSend() {
  ChatroomController* chatroom = chatroomController();
  if (chatroom == nullptr) return;
  // The controller must have the recipients before the base sends. The list is replaced at each
  // send, and is empty when only the own row or rows without an address are selected.
  chatroom->setSelectedParticipants(selectedRecipients());
  InstantMessageView::onSend();
}

// Turns off the controls for writing, inviting and choosing recipients. The frame's stop button is
// not among them, so the window can still be closed.
void ChatroomView::onChatExpired() {
  for (int id : {Id::instantMessageTimestampButton, Id::instantMessageFontButton, Id::instantMessageEmoticonsButton,
                 Id::instantMessageSendButton, Id::instantMessageMessageRichEdit}) {
    if (CWnd* control = GetDescendantWindow(id)) control->EnableWindow(FALSE);
  }
  inviteButton_.EnableWindow(FALSE);
  topicButton_.EnableWindow(FALSE);
  participants_.EnableWindow(FALSE);
}

// The base goes first so that the disabling here has the last word. With the Chat feature present,
// whatever the base decided for the button stands.
void ChatroomView::onEnabledFeaturesChanged() {
  InstantMessageView::onEnabledFeaturesChanged();
  if (controller_ != nullptr && (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Chat) == 0)
    sendButton().EnableWindow(FALSE);
}

void ChatroomView::onInviteButtonClicked() {
  if (ChatroomController* chatroom = chatroomController()) chatroom->invite();
}

void ChatroomView::onTopicButtonClicked() {
  if (ChatroomController* chatroom = chatroomController()) chatroom->setTopic();
}

// ---- The frame ----

BEGIN_MESSAGE_MAP(ChatroomFrameWindow, SkinFrameWnd)
ON_WM_CLOSE()
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

ChatroomFrameWindow::ChatroomFrameWindow(int viewId, ChatroomFrameController* controller, ViewManager* views)
    : ManagedWindow(controller), viewId_(viewId), view_(controller->getChatroomController()), views_(views) {
  VRQ_ASSERT(controller_ != 0);
  // Without this style the ampersand in a topic such as R&D would vanish and underline the D.
  topicText_.changeStyle(0, SS_NOPREFIX, 0);
  // OnCreate() runs inside this call, so controller_, viewId_ and view_ must be set by now.
  create();
}

ChatroomFrameWindow::~ChatroomFrameWindow() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) {
    controller_->viewDetached(static_cast<unsigned long>(viewId_));
    controller_->setWindow(nullptr);
  }
  // Done in the destructor's body, while the member controls still exist, because their windows
  // are children of this one.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int ChatroomFrameWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateChatroomFrameWindowException>("Chatroom frame window creation failed.", [this] {
    createChildren(this,
                   child(stopButton_, Id::chatroomFrameStopButton).onClick(&ChatroomFrameWindow::onStopButtonClicked),
                   child(topicText_, Id::chatroomFrameTopicText, SkinStatic::TYPE_TEXT),
                   child(view_, ChatroomView::Id::chatroomViewID, 0));
  });
  // The child controls exist by now and the window is handed over before viewAttached(), so a
  // title or topic reported during the attachment has somewhere to go.
  controller_->setWindow(this);
  controller_->viewAttached(static_cast<unsigned long>(viewId_));
  return 0;
}

bool ChatroomFrameWindow::showView(int showState) {
  if (showState != IManagedView::SHOW) return showConversationFrameState(*this, showState);
  if (IsIconic()) ShowWindow(SW_RESTORE);
  SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  if (views_ != nullptr) views_->applyAlwaysOnTopToCWnd(this);
  // The flag starts true and is used up by one show: the first SHOW takes the foreground, and
  // later ones skip this step until setActivateOnShow(true).
  if (activateOnShow_) {
    SetForegroundWindow();
    activateOnShow_ = false;
    ShowWindow(SW_SHOW);
  }
  return false;
}

void ChatroomFrameWindow::onTopic(const std::wstring& text) { topicText_.SetWindowText(text.c_str()); }

void ChatroomFrameWindow::onChatroomTitle(const std::wstring& text) { SetWindowText(text.c_str()); }

void ChatroomFrameWindow::onNewChatMessage() {
  if (Controller::ClientContext::current().chat().popUpMode() != 0) {
    showView(IManagedView::SHOW);
    return;
  }
  // One timer serves any number of messages. A failed SetTimer leaves 0 here, so the next message
  // tries again.
  if (flashTimer_ == 0) flashTimer_ = SetTimer(kFlashTimer, kFlashPeriodMs, nullptr);
}

void ChatroomFrameWindow::stopFlashing() {
  FlashWindow(FALSE);
  KillTimer(flashTimer_);
  flashTimer_ = 0;
}

void ChatroomFrameWindow::OnTimer(UINT_PTR id) {
  // A WM_TIMER already queued when the timer was killed can still arrive. flashTimer_ is 0 by
  // then, so it does not flash the window again.
  if (id != kFlashTimer || flashTimer_ == 0) return;
  if (::GetForegroundWindow() == GetSafeHwnd() && !IsIconic())
    stopFlashing();
  else
    FlashWindow(TRUE);
}

// Stops the flashing at once rather than at the next tick, which may be 1500 ms away.
void ChatroomFrameWindow::OnSetFocus(CWnd* oldWindow) {
  if (flashTimer_ != 0) {
    stopFlashing();
    flashWindowEx(GetSafeHwnd(), false, 0);
  }
  SkinFrameWnd::OnSetFocus(oldWindow);
}

// The base is not called, so this does not itself destroy the window; as with the stop button, the
// controller decides what follows.
void ChatroomFrameWindow::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ != nullptr) controller_->close();
}

void ChatroomFrameWindow::onStopButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->close();
}

void registerChatroomView(ViewManager& views) {
  ViewKind kind;
  kind.many = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    const auto* data = static_cast<const Controller::ChatroomSessionData*>(creation.controllerData);
    if (data == nullptr || data->chatSession == nullptr) return nullptr;
    return new ChatroomFrameController(Controller::ClientContext::given(creation.context), data);
  };
  // The stored function keeps a reference to the manager, which must therefore outlive the
  // registered kind.
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    return new ChatroomFrameWindow(static_cast<int>(creation.newId),
                                   static_cast<ChatroomFrameController*>(creation.controller), &views);
  };
  views.registerViewKind(ChatroomFrameWindow::Id::chatroomFrameWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ

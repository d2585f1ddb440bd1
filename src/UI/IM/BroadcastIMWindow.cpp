/*
 * Puts a broadcast conversation on screen and passes what the user does on to its controllers.
 * Creating the frame creates its buttons, the topic text and the embedded view, and only then is
 * the frame attached to its controller. Participant lists and messages enter through the frame,
 * which hands them to the view. Add and Remove go to the broadcast controller; the handlers do not
 * edit the list box themselves, which is refilled when a new list arrives in onParticipantList.
 * Closing, by button or by window, is left to the frame's controller.
 */
#include "UI/IM/BroadcastIMWindow.h"

#include <algorithm>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Context/ClientContext.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"
#include "UI/Contacts/EditorFrame.h"
#include "UI/IM/EmoticonPictures.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

using Controller::BroadcastIMController;
using Controller::BroadcastIMFrameController;
using VRQ::Data::text;

BEGIN_MESSAGE_MAP(BroadcastIMView, InstantMessageView)
ON_WM_CREATE()
ON_BN_CLICKED(BroadcastIMView::kAddButton, &BroadcastIMView::onAddButtonClicked)
ON_BN_CLICKED(BroadcastIMView::kRemoveButton, &BroadcastIMView::onRemoveButtonClicked)
ON_LBN_SELCHANGE(BroadcastIMView::kParticipantsList, &BroadcastIMView::onParticipantSelectionChanged)
END_MESSAGE_MAP()

BroadcastIMView::BroadcastIMView(BroadcastIMController* controller) : InstantMessageViewAs(controller) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
}

// controller_ may already be null here, in which case there is nobody to tell. Otherwise the
// controller's pointer to this view is cleared, so that it is not used after the view is gone.
BroadcastIMView::~BroadcastIMView() {
  if (controller_ != nullptr) {
    controller_->viewDetached();
    controller_->setView(nullptr);
  }
}

// controller_ is held as a more general type, so the broadcast-only calls need this cast. The
// result is null when there is no controller or it is of another type, so callers have to test it.
BroadcastIMController* BroadcastIMView::broadcastController() {
  auto* broadcastIMController = dynamic_cast<BroadcastIMController*>(controller_);
  VRQ_ASSERT(broadcastIMController != 0);
  return broadcastIMController;
}

int BroadcastIMView::OnCreate(LPCREATESTRUCT createStruct) {
  createOrFail<CreateBroadcastIMViewException>("BroadcastIM View creation failed.", [this] {
    createChildren(this, child(addButton_, kAddButton), child(removeButton_, kRemoveButton));
    // No participant is listed yet, so there is nothing to remove.
    removeButton_.EnableWindow(FALSE);
    // The styles are changed before create() because the window is made with them. Without
    // LBS_SORT the addresses stay in the order in which the controller lists them.
    participantsList_.changeStyle(LBS_SORT, WS_HSCROLL | WS_VSCROLL);
    participantsList_.create(this, kParticipantsList, true);
  });
  return InstantMessageView::OnCreate(createStruct);
}

void BroadcastIMView::onParticipantList(const std::vector<std::wstring>& participants) {
  participantsList_.ResetContent();
  for (const std::wstring& address : participants) participantsList_.AddString(address.c_str());
  setListBoxExtent();
  // Selecting from code sends no LBN_SELCHANGE, so onParticipantSelectionChanged does not run
  // here. The Remove button gets its state from setListBoxExtent instead.
  if (participantsList_.GetCount() > 0 && participantsList_.SetSel(0, TRUE) == LB_ERR)
    VRQ_TRACE_ERROR("Error selecting first string in Broadcast IM participants list box.");
}

void BroadcastIMView::setListBoxExtent() {
  const int count = participantsList_.GetCount();
  if (count <= 0) {
    removeButton_.EnableWindow(FALSE);
    participantsList_.SetHorizontalExtent(0);
    return;
  }
  const std::wstring item = listItemText(participantsList_, count - 1);
  CClientDC dc(&participantsList_);
  // The text must be measured in the list's own font, as a fresh DC has the system font selected.
  // The old font is put back before the DC is released.
  CFont* old = dc.SelectObject(participantsList_.GetFont());
  const CSize size = dc.GetTextExtent(item.c_str(), static_cast<int>(item.size()));
  TEXTMETRICW metrics = {};
  dc.GetTextMetrics(&metrics);
  dc.SelectObject(old);
  // One average character is added as a margin: a text 150 wide with an average width of 6 gives
  // 156.
  const int extent = size.cx + metrics.tmAveCharWidth;
  // While there are participants the extent only grows: 180 stays when the next measurement gives
  // 120. An empty list sets it back to 0.
  if (participantsList_.GetHorizontalExtent() < extent) participantsList_.SetHorizontalExtent(extent);
  removeButton_.EnableWindow(TRUE);
}

void BroadcastIMView::onAddButtonClicked() {
  if (BroadcastIMController* controller = broadcastController()) controller->onAddButton();
}

void BroadcastIMView::onParticipantSelectionChanged() {
  // Room for one index is enough to learn whether anything is selected: with three rows selected
  // the call still returns 1, with none it returns 0.
  int first = 0;
  removeButton_.EnableWindow(participantsList_.GetSelItems(1, &first) > 0);
}

void BroadcastIMView::onRemoveButtonClicked() {
  BroadcastIMController* controller = broadcastController();
  if (controller == nullptr) return;
  const int count = participantsList_.GetSelCount();
  if (count <= 0) return;
  std::vector<int> indexes(static_cast<std::size_t>(count));
  participantsList_.GetSelItems(count, indexes.data());
  // The addresses are copied before the question is asked. Indexes would point at other rows if
  // onParticipantList refilled the list while the message box is open.
  std::vector<std::wstring> addresses;
  for (int index : indexes) {
    addresses.push_back(listItemText(participantsList_, index));
  }
  // One selected row is asked about by its address, several by their number, such as "3".
  const std::wstring question =
      count == 1 ? formatString(text(L"BROADCASTIM_REMOVEMSG_SINGLE"), addresses.front())
                 : formatString(text(L"BROADCASTIM_REMOVEMSG_MULTIPLE"), formatString(std::wstring(L"%d"), count));
  const int answer = Controller::ClientContext::current().buddyList().messageBox(
      controller->getFrameController(), question, L"BROADCASTIM_REMOVETITLE", 1, 2);
  // Only answer 0 goes on to the removal; every other answer leaves the participants as they are.
  if (answer != 0) return;
  controller->removeParticipants(addresses);
}

void BroadcastIMView::onInstantMessage(const std::wstring& html) {
  VRQ_TRACE(DbgMsg::EntryId, "message=" << html);
  if (FAILED(chatHtml().appendHTML(withEmoticonPictures(html))))
    VRQ_TRACE_ERROR("Message could not be inserted into Broadcast Message window.");
}

BEGIN_MESSAGE_MAP(BroadcastIMFrameWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

BroadcastIMFrameWindow::BroadcastIMFrameWindow(int viewId, BroadcastIMFrameController* controller)
    : ManagedWindow(controller), viewId_(viewId), view_(controller->getBroadcastIMController()) {
  VRQ_ASSERT(controller_ != 0);
  // Created last, since OnCreate uses viewId_ and view_.
  create();
}

BroadcastIMFrameWindow::~BroadcastIMFrameWindow() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) {
    controller_->viewDetached();
    controller_->setFrameWindow(nullptr);
  }
  // The window is destroyed here, while view_ and the other child controls still exist as members;
  // they are destructed only after this body.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int BroadcastIMFrameWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  SetWindowText(text(L"BROADCASTIM_TITLE").c_str());
  createOrFail<CreateBroadcastIMFrameWindowException>("BroadcastIM frame window creation failed.", [this] {
    createChildren(this, child(stopButton_, kStopButton).onClick(&BroadcastIMFrameWindow::onStopButtonClicked),
                   child(topicText_, kTopicText, SkinStatic::TYPE_TEXT),
                   child(view_, BroadcastIMView::broadcastIMViewID, 0));
  });
  // Attached only after the children exist, because lists and messages from the controller go
  // straight to the controls of view_.
  controller_->setFrameWindow(this);
  controller_->viewAttached(static_cast<unsigned long>(viewId_));
  return 0;
}

bool BroadcastIMFrameWindow::showView(int showState) {
  VRQ_TRACE(DbgMsg::EntryId, "state=" << showState);
  return showEditorFrame(*this, showState);
}

// The base class handler is not called, so the window is not destroyed at this point. The
// controller decides how the close proceeds, just as for the stop button.
void BroadcastIMFrameWindow::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ != nullptr) controller_->close();
}

void BroadcastIMFrameWindow::onStopButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->close();
}

void registerBroadcastIMView(ViewManager& views) {
  ViewKind kind;
  kind.many = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    // The creation data is the list of first participants. It may be null, and the broadcast then
    // starts with an empty list.
    const auto* addresses = static_cast<const std::vector<std::wstring>*>(creation.controllerData);
    return new BroadcastIMFrameController(Controller::ClientContext::given(creation.context),
                                          addresses != nullptr ? *addresses : std::vector<std::wstring>());
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new BroadcastIMFrameWindow(static_cast<int>(creation.newId),
                                      static_cast<BroadcastIMFrameController*>(creation.controller));
  };
  views.registerViewKind(BroadcastIMFrameWindow::broadcastIMFrameWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ

#include "UI/CallLogs/CallLogsWindow.h"

#include <afxdlgs.h>
#include <commctrl.h>
#include <kernel/utf8.h>

#include <algorithm>

#include "Controller/Contacts/FriendsOnlineController.h"
#include "Controller/Context/ClientContext.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ColumnPrefs.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

namespace {

using Controller::CallLogsController;
using VRQ::Data::SessionLog;

constexpr unsigned long kPresenceAuthorizationForListsWindow = Skin::ControlId::presenceAuthorizationForListsWindowID;

// The grids' column layout keys, by list.
struct ColumnKeys {
  const wchar_t* order;
  const wchar_t* width;
};
const ColumnKeys kColumnKeys[] = {{L"inboxColOrder", L"inboxColWidth"},
                                  {L"answeredColOrder", L"answeredColWidth"},
                                  {L"outboxColOrder", L"outboxColWidth"},
                                  {L"missedColOrder", L"missedColWidth"}};

}  // namespace

BEGIN_MESSAGE_MAP(CallLogsWindow, SkinDockClient)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsInboxButton, &CallLogsWindow::onInboxButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsAnsweredButton, &CallLogsWindow::onAnsweredButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsOutboxButton, &CallLogsWindow::onOutboxButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsMissedButton, &CallLogsWindow::onMissedButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsAddDirectoryButton, &CallLogsWindow::onAddToDirButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsAddNewContactButton, &CallLogsWindow::onAddToDirButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsEmailButton, &CallLogsWindow::onSendEmailButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsDeleteEntryButton, &CallLogsWindow::onDeleteEntryButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsSaveToFileButton, &CallLogsWindow::onSaveToFileButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsUnmarkEntriesButton, &CallLogsWindow::onUnmarkEntriesButton)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsMoreButton, &CallLogsWindow::onMoreButtonClicked)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsRefreshButton, &CallLogsWindow::onRefreshButtonClicked)
  ON_BN_CLICKED(CallLogsWindow::Id::callLogsContactRequestButton, &CallLogsWindow::onContactRequestButtonClicked)
  ON_NOTIFY_RANGE(NM_RCLICK, CallLogsWindow::Id::callLogsInboxListView, CallLogsWindow::Id::callLogsMissedListView,
                  &CallLogsWindow::onGridRClick)
  ON_NOTIFY_RANGE(LVN_ITEMACTIVATE, CallLogsWindow::Id::callLogsInboxListView,
                  CallLogsWindow::Id::callLogsMissedListView, &CallLogsWindow::onGridItemActivate)
  ON_NOTIFY_RANGE(LVN_ITEMCHANGED, CallLogsWindow::Id::callLogsInboxListView,
                  CallLogsWindow::Id::callLogsMissedListView, &CallLogsWindow::onGridItemChanged)
  ON_NOTIFY_RANGE(LVN_KEYDOWN, CallLogsWindow::Id::callLogsInboxListView, CallLogsWindow::Id::callLogsMissedListView,
                  &CallLogsWindow::onListViewKeyDown)
  ON_MESSAGE(CallLogsWindow::kSelectionChanged, &CallLogsWindow::onSelectionChanged)
END_MESSAGE_MAP()

CallLogsWindow::CallLogsWindow(CallLogsController* controller, IDockServer* dockServer)
    : ManagedWindow(controller, CallLogsController::VIEW_ID, dockServer) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create();
}

CallLogsWindow::~CallLogsWindow() {
  VRQ_TRACE_FUNCTION();
  if (listening_ && controller_ != nullptr) {
    controller_->viewDetached();
    controller_->callLogEventsHandlers_.remove(this);
    controller_->removeEnabledFeaturesListener(this);
    controller_->removeIXCAPUpdateHandler(this);
  }
  listening_ = false;
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int CallLogsWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinDockClient::OnCreate(cs) == -1) return -1;
  createOrFail<CreateCallLogsWindowException>("Call Logs Window creation failed.", [this] {
    const struct {
      SkinButton* button;
      int id;
    } buttons[] = {{&addDirectoryButton_, Id::callLogsAddDirectoryButton},
                   {&addNewContactButton_, Id::callLogsAddNewContactButton},
                   {&emailButton_, Id::callLogsEmailButton},
                   {&deleteEntryButton_, Id::callLogsDeleteEntryButton},
                   {&saveToFileButton_, Id::callLogsSaveToFileButton},
                   {&unmarkEntriesButton_, Id::callLogsUnmarkEntriesButton},
                   {&inboxButton_, Id::callLogsInboxButton},
                   {&answeredButton_, Id::callLogsAnsweredButton},
                   {&outboxButton_, Id::callLogsOutboxButton},
                   {&missedButton_, Id::callLogsMissedButton},
                   {&moreButton_, Id::callLogsMoreButton},
                   {&refreshButton_, Id::callLogsRefreshButton},
                   {&contactRequestButton_, Id::callLogsContactRequestButton}};
    for (const auto& b : buttons) {
      b.button->create(this, b.id);
      if (b.id == Id::callLogsUnmarkEntriesButton) b.button->EnableWindow(FALSE);
    }
    moreContainer_.create(this, Id::callLogsMoreContainer);
    for (int type = SessionLog::Received; type <= SessionLog::Missed; ++type) {
      SkinGrid& g = grid(type);
      g.create(this, Id::callLogsInboxListView + type, 4, true);
      g.setCompareSubItemsHandler(this);
      g.ShowWindow(SW_HIDE);
    }
    createChildren(this, child(contextMenu_, Id::callLogsContextMenu),
                   child(contextTaskList_, Id::callLogsContextTaskList));
  });
  contactRequestButton_.ShowWindow(SW_HIDE);
  refreshButton_.ShowWindow(SW_HIDE);
  if (controller_ != nullptr) {
    controller_->viewAttached();
    controller_->callLogEventsHandlers_.add(this);
    controller_->addEnabledFeaturesListener(this);
    controller_->addIXCAPUpdateHandler(this);
    listening_ = true;
  }
  return 0;
}

// ---- Skin ----

void CallLogsWindow::setProperty(const std::wstring& name, const std::wstring& value) {
  if (name != L"initiallist") {
    SkinDockClient::setProperty(name, value);
    return;
  }
  const wchar_t* const lists[] = {L"inbox", L"answered", L"outbox", L"missed"};
  for (int type = 0; type < 4; ++type) {
    if (equalsIgnoreCase(value, lists[type])) {
      activeLogType_ = type;
      return;
    }
  }
  VRQ_TRACE_ERROR("Throwing InvalidPropertyValueException(\"invalid initiallist value\") : " << toUtf8(value));
  VRQ_THROW(InvalidPropertyValueException("invalid initiallist value"));
}

void CallLogsWindow::resetProperties() {
  activeLogType_ = SessionLog::Received;
  SkinDockClient::resetProperties();
}

void CallLogsWindow::doneSkinning() {
  SkinDockClient::doneSkinning();
  initUI();
  showActiveList();
}

// ---- IManagedView ----

bool CallLogsWindow::showView(int showState) {
  if (refusesShowState(showState, ShowStates::All)) return true;
  const bool shown = !showDockView(showState);
  spreadSkinShares();
  onXCAPUpdate();
  return !shown;
}

void CallLogsWindow::tellView(void* what) {
  if (what == nullptr) return;
  activeLogType_ = *static_cast<int*>(what);
  showActiveList();
  if (getActiveGrid() == &missedGrid_) setMissedCallsViewed();
}

void CallLogsWindow::closeWindow() {
  VRQ_ASSERT(controller_ != 0);
  // Ends the view and the controller: nothing of this object after it.
  if (controller_ != nullptr) controller_->close();
}

void CallLogsWindow::OnClose() { SkinDockClient::OnClose(); }

void CallLogsWindow::OnDestroy() {
  saveColumnLayout();
  SkinDockClient::OnDestroy();
}

// ---- Helpers ----

SkinGrid& CallLogsWindow::grid(int logType) {
  switch (logType) {
    case SessionLog::Answered: return answeredGrid_;
    case SessionLog::Dialed: return outboxGrid_;
    case SessionLog::Missed: return missedGrid_;
    default: return inboxGrid_;
  }
}

SkinButton& CallLogsWindow::button(int id) {
  SkinButton* all[] = {&addDirectoryButton_, &addNewContactButton_, &emailButton_, nullptr, &deleteEntryButton_,
                       &saveToFileButton_,   &unmarkEntriesButton_, &inboxButton_, &answeredButton_,
                       &outboxButton_,       &missedButton_};
  if (id >= Id::callLogsAddDirectoryButton && id <= Id::callLogsMissedButton &&
      all[id - Id::callLogsAddDirectoryButton] != nullptr)
    return *all[id - Id::callLogsAddDirectoryButton];
  if (id == Id::callLogsRefreshButton) return refreshButton_;
  if (id == Id::callLogsContactRequestButton) return contactRequestButton_;
  return moreButton_;
}

SkinGrid* CallLogsWindow::getActiveGrid() {
  if (activeLogType_ < SessionLog::Received || activeLogType_ > SessionLog::Missed) {
    VRQ_TRACE_ERROR("unhandled activeLogType_: " << activeLogType_);
    return nullptr;
  }
  return &grid(activeLogType_);
}

bool CallLogsWindow::isAnyItemSelected() {
  SkinGrid* shown = getActiveGrid();
  return shown != nullptr && !shown->getSelectedItems().empty();
}

std::list<int> CallLogsWindow::getCurrentLogEntryIds() {
  std::list<int> ids;
  SkinGrid* shown = getActiveGrid();
  if (shown == nullptr) return ids;
  std::vector<std::pair<int, int>> rows;
  for (SkinGrid::Item* item : shown->getSelectedItems())
    rows.emplace_back(shown->indexFromItem(item), static_cast<int>(item->getUserData()));
  std::sort(rows.begin(), rows.end());
  for (const auto& row : rows) ids.push_back(row.second);
  return ids;
}

CallLogsWindow::ContactList CallLogsWindow::getCurrentContacts() {
  ContactList contacts;
  if (controller_ == nullptr) return contacts;
  for (int id : getCurrentLogEntryIds()) {
    Controller::CallLogsController::Contact contact;
    if (!controller_->buildContactData(id, isIncomingList_, contact)) continue;
    replaceAll(L"&", L"&&", contact.nickname);
    contacts.push_back(contact);
  }
  return contacts;
}

std::list<std::wstring> CallLogsWindow::getCurrentEmailAddresses() {
  std::list<std::wstring> addresses;
  for (const auto& contact : getCurrentContacts())
    if (!contact.emailAddress.empty()) addresses.push_back(contact.emailAddress);
  return addresses;
}

bool CallLogsWindow::isItemWithProtocolSelected(int protocol) {
  if (controller_ == nullptr) return false;
  try {
    return controller_->isItemWithProtocolInList(protocol, getCurrentLogEntryIds(), activeLogType_);
  } catch (const Controller::CallLogEntryNotFoundException&) {
    return false;
  }
}

void CallLogsWindow::updateTaskList() {
  if (controller_ == nullptr) return;
  try {
    contextTaskList_.setCommands(
        controller_->getPossibleCommands(getCurrentContacts(), activeLogType_, getCurrentLogEntryIds(), true));
    contextTaskList_.updateContextTaskList();
  } catch (const Controller::CallLogEntryNotFoundException&) {
    VRQ_TRACE_ERROR("Could not retrieve current log entry");
  }
}

void CallLogsWindow::updateButtons() {
  const bool selected = isAnyItemSelected();
  addDirectoryButton_.EnableWindow(selected && !isItemWithProtocolSelected(SipProtocol::Tel) ? TRUE : FALSE);
  deleteEntryButton_.EnableWindow(selected ? TRUE : FALSE);
  emailButton_.EnableWindow(selected && !getCurrentEmailAddresses().empty() ? TRUE : FALSE);
}

void CallLogsWindow::updateUnmarkEntriesButton() {
  const bool enable =
      activeLogType_ == SessionLog::Received && controller_ != nullptr && controller_->unAnsweredCallsPresent();
  unmarkEntriesButton_.EnableWindow(enable ? TRUE : FALSE);
}

// ---- The lists shown ----

void CallLogsWindow::showList(int logType) {
  SkinButton* buttons[] = {&inboxButton_, &answeredButton_, &outboxButton_, &missedButton_};
  for (int type = SessionLog::Received; type <= SessionLog::Missed; ++type) {
    buttons[type]->setCheck(type == logType);
    grid(type).ShowWindow(type == logType ? SW_SHOW : SW_HIDE);
  }
  isIncomingList_ = logType != SessionLog::Dialed;
  activeLogType_ = logType;
  updateButtons();
  if (logType == SessionLog::Received)
    updateUnmarkEntriesButton();
  else
    unmarkEntriesButton_.EnableWindow(FALSE);
  updateTaskList();
}

void CallLogsWindow::onInboxButton() { showList(SessionLog::Received); }
void CallLogsWindow::onAnsweredButton() { showList(SessionLog::Answered); }
void CallLogsWindow::onOutboxButton() { showList(SessionLog::Dialed); }
void CallLogsWindow::showMissedList() { showList(SessionLog::Missed); }

void CallLogsWindow::onMissedButton() {
  showMissedList();
  setMissedCallsViewed();
}

void CallLogsWindow::showActiveList() {
  if (activeLogType_ < SessionLog::Received || activeLogType_ > SessionLog::Missed) {
    VRQ_TRACE_ERROR("invalid activeLogType_: " << activeLogType_);
    showList(SessionLog::Received);
    return;
  }
  showList(activeLogType_);
}

// ---- Selection ----

void CallLogsWindow::onGridItemChanged(UINT id, NMHDR* notify, LRESULT* result) {
  *result = 0;
  const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(notify);
  if (change->uChanged != LVIF_STATE || ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) == 0) return;
  if (static_cast<int>(id) != Id::callLogsInboxListView + activeLogType_) return;
  if (id == Id::callLogsInboxListView && controller_ != nullptr) {
    SkinGrid::Item* first = inboxGrid_.getSelectedItem();
    if (first != nullptr && controller_->isMissedCall(static_cast<int>(first->getUserData()))) {
      // Seeing a missed call in the received list answers it.
      controller_->setCallAnswered(static_cast<int>(first->getUserData()), true);
      updateUnmarkEntriesButton();
    }
  }
  // A selection of many rows changes one row at a time: the buttons and the
  // tasks follow once, after the last change.
  if (selectionUpdatePending_) return;
  selectionUpdatePending_ = true;
  PostMessage(kSelectionChanged);
}

LRESULT CallLogsWindow::onSelectionChanged(WPARAM, LPARAM) {
  selectionUpdatePending_ = false;
  updateButtons();
  if (grid(activeLogType_).getSelectedItems().size() <= 1) updateTaskList();
  return 0;
}

void CallLogsWindow::onListViewKeyDown(UINT, NMHDR* notify, LRESULT* result) {
  *result = 0;
  if (reinterpret_cast<const NMLVKEYDOWN*>(notify)->wVKey == VK_DELETE) deleteCurrentEntries();
}

bool CallLogsWindow::confirmDelete() {
  Data::UserIntfPrefs& prefs = Data::PreferencesManager::instance().getUserIntfPrefs();
  if (prefs.getDontWarnOnDeleteCallLogsValue()) return true;
  const MessageBoxResult answer = messageBox(controller_, L"CALLLOGS_DELETEMSG", L"CALLLOGS_DELETEENTRIESTITLE", 2, 0,
                                             L"MAINWINDOW_DONTSHOWAGAIN", false, 0);
  prefs.setDontWarnOnDeleteCallLogs(answer.checkBoxValue);
  return answer.result == 2;
}

void CallLogsWindow::deleteCurrentEntries() {
  if (controller_ == nullptr || !confirmDelete()) return;
  const std::list<int> ids = getCurrentLogEntryIds();
  std::size_t left = ids.size();
  for (int id : ids) controller_->deleteLogEntry(id, isIncomingList_, --left == 0);
}

void CallLogsWindow::onDeleteEntryButton() {
  if (controller_ == nullptr || !confirmDelete()) return;
  // The ids are taken once: an entry the log no longer holds removes no row
  // and would otherwise keep the loop going.
  const std::list<int> ids = getCurrentLogEntryIds();
  for (int id : ids) controller_->deleteLogEntry(id, activeLogType_ != SessionLog::Dialed, false);
  if (!ids.empty()) controller_->serializeLogs();
  addDirectoryButton_.EnableWindow(FALSE);
  deleteEntryButton_.EnableWindow(FALSE);
}

void CallLogsWindow::onUnmarkEntriesButton() {
  if (activeLogType_ != SessionLog::Received) {
    VRQ_TRACE_ERROR("inbox is not the active view");
    return;
  }
  if (controller_ == nullptr) return;
  Data::UserIntfPrefs& prefs = Data::PreferencesManager::instance().getUserIntfPrefs();
  if (!prefs.getDontWarnOnUnmarkMissedCallLogsValue()) {
    const MessageBoxResult answer = messageBox(controller_, L"CALLLOGS_UNMARKCONFIRM", L"CALLLOGS_UNMARKCONFIRMTITLE",
                                               2, 0, L"MAINWINDOW_DONTSHOWAGAIN", false, 0);
    prefs.setDontWarnOnUnmarkMissedCallLogs(answer.checkBoxValue);
    if (answer.result != 2) return;
  }
  std::vector<int> ids;
  for (unsigned int row = 0; row < inboxGrid_.getItemCount(); ++row)
    ids.push_back(static_cast<int>(inboxGrid_.getItem(static_cast<int>(row))->getUserData()));
  bool changed = false;
  for (int id : ids)
    if (controller_->isMissedCall(id)) changed = controller_->setCallAnswered(id, false) || changed;
  if (changed) controller_->serializeLogs();
  updateUnmarkEntriesButton();
}

std::wstring CallLogsWindow::askSaveFileName(const std::wstring& proposed) {
  std::wstring path;
  if (fileDialog(controller_, path, false, L"txt", proposed, Data::text(L"CALLLOGS_FILEFILTER"), L"", 0, L"") != 0)
    return std::wstring();
  return path;
}

void CallLogsWindow::onSaveToFileButton() {
  if (controller_ == nullptr) return;
  const std::wstring path = askSaveFileName(controller_->generateSaveFileName());
  if (!path.empty()) controller_->saveToTextFile(path, activeLogType_);
}

void CallLogsWindow::onAddToDirButton() {
  if (controller_ != nullptr) controller_->addToDir(getCurrentLogEntryIds(), isIncomingList_);
}

void CallLogsWindow::onSendEmailButton() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->sendEmail(getCurrentEmailAddresses());
}

void CallLogsWindow::onMoreButtonClicked() { moreContainer_.popup(); }

void CallLogsWindow::onRefreshButtonClicked() {
  if (!Controller::FriendsOnlineController::refreshPresence()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId,
              "CallLogsWindow::onRefreshButtonClicked(): Presence Refresh Timer has not been expired yet: Ignoring "
              "the action");
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "CallLogsWindow::onRefreshButtonClicked(): Refreshing presence states in the Favorites window");
}

void CallLogsWindow::onContactRequestButtonClicked() {
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "FriendsOnlineWindow::onContactRequestButtonClicked(): opening the presence authorization for lists "
            "window");
  ViewManager& views = ViewManager::instance();
  const unsigned long id = views.createView(kPresenceAuthorizationForListsWindow, nullptr, true);
  if (id != ViewManager::INVALID_VIEW_ID) views.showView(id, IManagedView::SHOW);
}

bool CallLogsWindow::displayContactRequestButton() {
  return Data::KeswinIni::instance().getNewPresenceAlgorithm() &&
         Controller::FriendsOnlineController::hasUnansweredContactRequests();
}

void CallLogsWindow::onEnabledFeaturesChanged() {
  updateTaskList();
  const bool presence =
      controller_ != nullptr && (controller_->getEnabledFeatures() & Data::ServicePackage::Presence) != 0;
  refreshButton_.ShowWindow(Data::KeswinIni::instance().getNewPresenceAlgorithm() && presence ? SW_SHOW : SW_HIDE);
  contactRequestButton_.ShowWindow(displayContactRequestButton() ? SW_SHOW : SW_HIDE);
}

void CallLogsWindow::onXCAPUpdate() {
  const int state = Data::Directory::instance().getListState();
  if (state == 1 || state == 2) {
    contactRequestButton_.ShowWindow(SW_HIDE);
    refreshButton_.EnableWindow(FALSE);
    return;
  }
  contactRequestButton_.ShowWindow(displayContactRequestButton() ? SW_SHOW : SW_HIDE);
  refreshButton_.EnableWindow(TRUE);
}

// ---- Menus and activation ----

void CallLogsWindow::displayContextMenu(POINT point) {
  if (controller_ == nullptr) return;
  try {
    contextMenu_.setCommand(
        controller_->getPossibleCommands(getCurrentContacts(), activeLogType_, getCurrentLogEntryIds(), false));
  } catch (const Controller::CallLogEntryNotFoundException&) {
    VRQ_TRACE_ERROR("Could not retrieve current log entry");
    return;
  }
  contextMenu_.showContextMenu(point);
}

void CallLogsWindow::onGridRClick(UINT, NMHDR* notify, LRESULT* result) {
  *result = 0;
  if (reinterpret_cast<const NMITEMACTIVATE*>(notify)->iItem == -1) return;
  POINT cursor{};
  if (!::GetCursorPos(&cursor)) {
    VRQ_TRACE_ERROR("Unable to find cursor position " << ::GetLastError());
    return;
  }
  displayContextMenu(cursor);
}

void CallLogsWindow::OnContextMenu(CWnd*, CPoint point) {
  if (point.x >= 0 && point.y >= 0) return;
  SkinGrid* shown = getActiveGrid();
  if (shown == nullptr || ::GetFocus() != shown->GetSafeHwnd()) return;
  SkinGrid::Item* first = shown->getSelectedItem();
  if (first == nullptr) return;
  const int row = shown->indexFromItem(first);
  shown->EnsureVisible(row, FALSE);
  RECT bounds{};
  shown->GetItemRect(row, &bounds, LVIR_BOUNDS);
  POINT at{bounds.left, bounds.bottom};
  shown->ClientToScreen(&at);
  displayContextMenu(at);
}

void CallLogsWindow::onGridItemActivate(UINT, NMHDR* notify, LRESULT* result) {
  *result = 0;
  const NMITEMACTIVATE* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (activate->hdr.hwndFrom == nullptr || activate->iItem == -1 || controller_ == nullptr) return;
  if ((activate->uKeyFlags & (LVKF_CONTROL | LVKF_SHIFT)) != 0) {
    for (const auto& contact : getCurrentContacts()) controller_->activateContact(FullSipAddress(contact.primaryContact));
    return;
  }
  const std::list<int> ids = getCurrentLogEntryIds();
  try {
    controller_->activateContact(controller_->getCallLogEntry(ids.empty() ? -1 : ids.front(), isIncomingList_).callableUrl);
  } catch (const Controller::CallLogEntryNotFoundException&) {
    VRQ_TRACE_ERROR("Could not retrieve current log entry");
  }
}

// ---- Column layout ----

void CallLogsWindow::loadColumnLayout(int logType) {
  Data::ColumnPrefs& prefs = Data::PreferencesManager::instance().getColumnPrefs();
  SkinGrid& g = grid(logType);
  Data::ColOrder order;
  order.key = kColumnKeys[logType].order;
  if (prefs.getColOrder(order)) g.setColumnOrder(order.order);
  bool stored = false;
  for (unsigned int column = 0; column < g.getVisibleColumnCount(); ++column) {
    Data::ColData data;
    data.key = kColumnKeys[logType].width + std::to_wstring(column);
    if (prefs.getColData(data)) {
      g.setColumnWidth(static_cast<int>(column), data.width, data.gridWidth);
      stored = true;
    }
  }
  // Without widths of the user's, the skin's shares: left to the grid's
  // first size change, the columns came out even and cut the times.
  if (!stored) g.ResizeColumns(false);
  skinShares_[logType] = !stored;
}

void CallLogsWindow::spreadSkinShares() {
  for (int type = SessionLog::Received; type <= SessionLog::Missed; ++type) {
    if (!skinShares_[type]) continue;
    grid(type).ResizeColumns(false);
    skinShares_[type] = false;
  }
}

void CallLogsWindow::saveColumnLayout() {
  Data::ColumnPrefs& prefs = Data::PreferencesManager::instance().getColumnPrefs();
  const int order[] = {SessionLog::Received, SessionLog::Dialed, SessionLog::Missed, SessionLog::Answered};
  for (int type : order) {
    SkinGrid& g = grid(type);
    if (!::IsWindow(g.GetSafeHwnd())) continue;
    Data::ColOrder record;
    record.key = kColumnKeys[type].order;
    record.order = g.getColumnOrder();
    prefs.setColOrder(record);
  }
  for (int type : order) {
    SkinGrid& g = grid(type);
    if (!::IsWindow(g.GetSafeHwnd())) continue;
    RECT client{};
    g.GetClientRect(&client);
    if (client.right - client.left <= 0) continue;
    for (unsigned int column = 0; column < g.getVisibleColumnCount(); ++column) {
      Data::ColData data;
      data.key = kColumnKeys[type].width + std::to_wstring(column);
      data.width = g.GetColumnWidth(static_cast<int>(column));
      data.gridWidth = client.right - client.left;
      prefs.setColData(data);
    }
  }
}

void registerCallLogsView(ViewManager& views) {
  ViewKind kind;
  kind.needsMainWindow = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new CallLogsController(Controller::ClientContext::given(creation.context));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new CallLogsWindow(dynamic_cast<CallLogsController*>(creation.controller), creation.mainWindow);
  };
  views.registerViewKind(CallLogsController::VIEW_ID, kind);
}

}  // namespace UI
}  // namespace VRQ

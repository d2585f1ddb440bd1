#pragma once
// The call logs: one of four lists of the call log at a time (received,
// answered, dialed, missed), each in its own grid, with buttons that switch
// lists and act on the selected entries, a context menu and a task list.
// Docked in the main window or floating in its own frame.

#include <list>
#include <string>

#include "Controller/CallLogs/CallLogsController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinDynamicTaskList.h"
#include "Controls/SkinGrid.h"
#include "Controls/SkinPopupContainer.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class ViewManager;

class CallLogsWindow : public ManagedWindow<SkinDockClient, Controller::CallLogsController>,
                       public Controller::CallLogsController::ICallLogEvents,
                       public SkinGrid::ICompareSubItemsHandler,
                       public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                       public Controller::CallLogsController::IXCAPUpdate {
 public:
  typedef Controller::CallLogsController::SimpleCallLogEntry SimpleCallLogEntry;
  typedef Controller::CallLogsController::CallLogEntry CallLogEntry;
  typedef Controller::CallLogsController::ContactList ContactList;

  using Id = Skin::ControlId;
  // The grids' columns.
  enum { PartyColumn = 0, TimeColumn = 1, DurationColumn = 2, AddressColumn = 3 };

  CallLogsWindow(Controller::CallLogsController* controller, IDockServer* dockServer);
  ~CallLogsWindow() override;

  // IManagedView: show states 0 front, 1 hide, 2 minimise, 3 maximise.
  bool showView(int showState) override;
  // A pointer to a list (0 received, 1 answered, 2 dialed, 3 missed) to show.
  void tellView(void* what) override;

  // ISkinWindow
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void doneSkinning() override;

  // CallLogsController::ICallLogEvents
  void onLogChanged() override;
  void onSetAddress(const CallLogEntry& entry) override;
  void onSetCallableUrl(const CallLogEntry& entry) override;
  void onNewCallLogEntry(const SimpleCallLogEntry& entry) override;
  void onSetEndTime(const SimpleCallLogEntry& entry) override;
  void onSetCallDisplayName(const SimpleCallLogEntry& entry) override;
  void onSetCallAnswered(const SimpleCallLogEntry& entry) override;
  void onDeleteCallLogEntry(int id, bool incoming) override;
  std::wstring askSaveFileName(const std::wstring& proposed) override;

  // SkinGrid::ICompareSubItemsHandler: time chronologically, the rest by
  // text ignoring case.
  bool onCompareSubItems(SkinGrid::SubItem* first, SkinGrid::SubItem* second) override;
  void onEnabledFeaturesChanged() override;
  void onXCAPUpdate() override;

  void closeWindow() override;

  // Read by tests.
  int activeLogType() const { return activeLogType_; }
  SkinGrid& grid(int logType);
  SkinDynamicTaskList& taskList() { return contextTaskList_; }
  SkinButton& button(int id);
  // The party text of a duration in seconds, "%02d:%02d:%02d", hours unbounded.
  static std::wstring durationText(std::int64_t seconds);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void onInboxButton();
  afx_msg void onAnsweredButton();
  afx_msg void onOutboxButton();
  afx_msg void onMissedButton();
  afx_msg void onAddToDirButton();
  afx_msg void onSendEmailButton();
  afx_msg void onDeleteEntryButton();
  afx_msg void onSaveToFileButton();
  afx_msg void onUnmarkEntriesButton();
  afx_msg void onMoreButtonClicked();
  afx_msg void onRefreshButtonClicked();
  afx_msg void onContactRequestButtonClicked();
  afx_msg void onGridRClick(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void onGridItemActivate(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void onGridItemChanged(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void onListViewKeyDown(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg LRESULT onSelectionChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // ---- The window ----
  SkinGrid* getActiveGrid();
  bool isAnyItemSelected();
  std::list<int> getCurrentLogEntryIds();
  ContactList getCurrentContacts();
  std::list<std::wstring> getCurrentEmailAddresses();
  bool isItemWithProtocolSelected(int protocol);
  void updateTaskList();
  void updateButtons();
  void updateUnmarkEntriesButton();
  void showList(int logType);
  void showActiveList();
  void showMissedList();
  void deleteCurrentEntries();
  bool confirmDelete();
  void displayContextMenu(POINT point);
  bool displayContactRequestButton();
  void loadColumnLayout(int logType);
  void saveColumnLayout();
  // The lists whose columns take the skin's shares (no widths of the user's):
  // spread again once the window stands where it shows, docked or not.
  void spreadSkinShares();
  bool skinShares_[4] = {false, false, false, false};

  // ---- The lists ----
  void initUI();
  void initList(int logType);
  void addLogEntry(SkinGrid& grid, const SimpleCallLogEntry& entry, bool showDuration);
  void addEntryToLists(const SimpleCallLogEntry& entry, bool showDuration);
  void markItem(SkinGrid::Item* item, bool mark);
  void setEndTimeForEntry(SkinGrid& grid, const SimpleCallLogEntry& entry);
  void setCallDisplayNameForEntry(SkinGrid& grid, const SimpleCallLogEntry& entry);
  void setMissedCallsViewed();

  SkinButton addDirectoryButton_;
  SkinButton addNewContactButton_;
  SkinButton emailButton_;
  SkinButton deleteEntryButton_;
  SkinButton saveToFileButton_;
  SkinButton unmarkEntriesButton_;
  SkinButton inboxButton_;
  SkinButton answeredButton_;
  SkinButton outboxButton_;
  SkinButton missedButton_;
  SkinButton moreButton_;
  SkinButton refreshButton_;
  SkinButton contactRequestButton_;
  SkinGrid inboxGrid_;
  SkinGrid answeredGrid_;
  SkinGrid outboxGrid_;
  SkinGrid missedGrid_;
  SkinPopupContainer moreContainer_;
  bool isIncomingList_ = true;
  int activeLogType_ = 0;
  SkinDynamicMenu contextMenu_;
  SkinDynamicTaskList contextTaskList_;
  bool listening_ = false;
  // Posted once for a run of selection changes.
  static constexpr UINT kSelectionChanged = WM_APP + 40;
  bool selectionUpdatePending_ = false;
};

// The view manager's row for the call logs.
void registerCallLogsView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ

#pragma once
// The advanced-user window: the log store's SIP messages, log lines, system
// information and SOAP lines, live, in four tabs of plain controls inside
// the skinned frame. A tab is cleared, saved to a text file, or (the text
// tabs) held still while lines arrive; a SIP message opens in full in a
// panel of its own. Entries come on any thread: they are queued and handed
// to the window's own thread in posted messages, a bounded slice of work in
// each.

#include <afxwin.h>

#include <chrono>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Controls/OwnCaption.h"
#include "Controls/SkinFrameWnd.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/LogMessages.h"

namespace VRQ {
namespace Controller {
class AdvancedUserController;
}
namespace UI {

class ViewManager;

class AdvancedUserWindow : public ManagedWindow<SkinFrameWnd, Controller::AdvancedUserController>,
                           public Data::LogMessages::INewLogEntryHandler {
 public:
  using Id = Skin::ControlId;
  enum : int {
    kTabCtrl = 5002,
    kSipList = 5003,
    kSoapList = 5004,
    kLogEdit = 5005,
    kSysInfoEdit = 5006,
    kClearTabMenu = 5007,
    kCloseMenu = 5008,
    kSelectCodecsMenu = 5009,
    kSrvRecordsMenu = 5010,
    kEditPortMenu = 5011,
    kHideViaMenu = 5012,
    kReXmitMenu = 5013,
    kReduceNoiseMenu = 5014,
    kScrollButton = 5015,
    kClearButton = 5016,
    kSaveButton = 5017,
    kCloseButton = 5018,
    kClearHotKey = 100,
    kCloseHotKey = 200,
  };
  // The most lines each text tab keeps; the oldest lines go first.
  static constexpr int kMaxTextLines = 5000;
  // Entries are shown in slices of this many, as many slices to a message
  // as fit in this time; the rest come in the next message.
  static constexpr int kSliceEntries = 100;
  static constexpr std::chrono::milliseconds kSliceTime{3};

  explicit AdvancedUserWindow(Controller::AdvancedUserController* controller);
  ~AdvancedUserWindow() override;

  bool showView(int showState) override;
  // Any thread.
  void onNewLogEntry(int type, const std::wstring& message) override;

  void addNewSipMessage(const std::wstring& message);
  void addNewSoapMessage(const std::wstring& message);
  void addNewLog(const std::wstring& message);
  void addNewSysInfo(const std::wstring& message);

  void doneSkinning() override;

  CWnd& tabCtrl() { return tabCtrl_; }
  OwnCaption& ownCaption() { return ownCaption_; }
  CListBox& sipList() { return sipList_; }
  CListBox& soapList() { return soapList_; }
  CEdit& logEdit() { return logEdit_; }
  CEdit& sysInfoEdit() { return sysInfoEdit_; }
  CButton& scrollButton() { return scrollButton_; }
  CButton& clearButton() { return clearButton_; }
  CButton& saveButton() { return saveButton_; }
  CButton& closeButton() { return closeButton_; }
  CMenu& menuBar() { return menuBar_; }
  int maxMessages() const { return maxMessages_; }
  bool scrollLocked() const { return scrollLocked_; }
  // Selects a tab as the user's click does.
  void selectTab(int index);
  // The text of the panel a SIP message opens under.
  static std::wstring panelTitle(const std::wstring& message);

  afx_msg void onClearTab();
  afx_msg void onSelectCodecs();
  afx_msg void onSRVRecords();
  afx_msg void onEditPort();
  afx_msg void onHideVia();
  afx_msg void onReXmit();
  afx_msg void onReduceNoise();
  afx_msg void onBnClickedScrollButton();
  afx_msg void onBnClickedSaveButton();
  afx_msg void OnDoubleClickMsgListBox();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnEnterSizeMove();
  afx_msg void OnExitSizeMove();
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnTcnSelChangeTabCtrl(NMHDR* header, LRESULT* result);
  afx_msg LRESULT OnHotKey(WPARAM id, LPARAM keys);
  afx_msg LRESULT onQueuedEntries(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void createMenu();
  void layoutButtons(int width, int height);
  void layoutControls(int width, int height);
  // The tab control's place in a client area that size, below the caption
  // of its own where there is one.
  CRect tabRect(int width, int height) const;
  CRect pageRect();
  void showPage(int index);
  int currentTab();
  void showSlice();
  // The most entries of a type its page keeps.
  std::size_t keptOf(int type) const;
  // Entries of a type not yet shown, queued or taken, are dropped (its tab
  // was cleared).
  void dropPending(int type);
  void addToList(CListBox& list, std::deque<std::wstring>& messages, const std::wstring& message);
  void updateExtent(CListBox& list);
  void fillText(CEdit& edit, const std::list<std::wstring>& entries);
  void append(CEdit& edit, const std::wstring& text, bool keepPosition);
  void lockScrolling(bool lockIt);
  void registerHandlers();
  void unregisterHandlers();
  void registerHotKeys();
  void unregisterHotKeys();

  // Its title and close cross on a screen that gives the window no caption.
  OwnCaption ownCaption_;
  CWnd tabCtrl_;
  CListBox sipList_;
  CListBox soapList_;
  // The messages of each list as they came, line ends and all: what a save
  // writes and a panel shows. The lists show them on one line each.
  std::deque<std::wstring> sipMessages_;
  std::deque<std::wstring> soapMessages_;
  CEdit logEdit_;
  CEdit sysInfoEdit_;
  CButton scrollButton_;
  CButton clearButton_;
  CButton saveButton_;
  CButton closeButton_;
  CMenu menuBar_;
  CMenu fileMenu_;
  CMenu optionsMenu_;
  CMenu portMenu_;
  CMenu testingMenu_;
  bool scrollLocked_ = false;
  bool inSizeMove_ = false;
  CRect sizeMoveRect_;
  int maxMessages_ = 0;
  bool hotKeysRegistered_ = false;
  bool handlersRegistered_ = false;

  // Entries waiting for the window's thread, and whether a message for them
  // is on its way.
  std::mutex inboxMutex_;
  std::vector<std::pair<int, std::wstring>> inbox_;
  bool inboxPosted_ = false;
  HWND inboxTarget_ = nullptr;
  // Entries taken from the inbox and not yet shown, oldest first, and how
  // many of each type.
  std::deque<std::pair<int, std::wstring>> pending_;
  std::map<int, std::size_t> pendingCounts_;
};

// The window with its controller; a test may give controllers of its own.
void registerAdvancedUserViews(ViewManager& views,
                               std::function<Controller::AdvancedUserController*()> makeController = nullptr);

}  // namespace UI
}  // namespace VRQ

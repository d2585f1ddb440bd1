#pragma once
// The wizard's frame and the base of its pages. Every page lies inside the
// one frame; the page manager shows one at a time. The page base answers
// every message the installer sends to an external interface (the run pages
// override what moves their progress), holds the lock that serialises those
// messages with the frame's close request and the run pages' Cancel, and
// tells whether the user is cancelling.

#include <ace/Thread_Mutex.h>

#include <string>

#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinSubView.h"

namespace VRQ {
namespace Setup {

class PageManager;

namespace ProgressBarDirection {
// A factor: the installer's backward runs move the bar towards its start.
enum Enum { Forward = 1, Backward = -1 };
}  // namespace ProgressBarDirection

// What the page manager asks of every window of the wizard.
class ISkinSetupWindow {
 public:
  virtual std::wstring getSkinFileName() = 0;
  virtual void populateResourceNameValueMap(PageManager& pageManager) = 0;

 protected:
  ~ISkinSetupWindow() = default;
};

class PropertyPage : public UI::SkinSubView, public ISkinSetupWindow {
 public:
  PropertyPage();
  ~PropertyPage() override;

  // Shows the page for `pageManager`; the page itself.
  virtual PropertyPage* showView(PageManager* pageManager);
  void hideView();
  // The page manager's cancel flag.
  bool isCancelling();
  ACE_Thread_Mutex& getLock() { return lock_; }
  // Whether a cancel must wait for a running installation to stop.
  virtual bool needsToWaitOnCancel();
  // The page's Cancel button, which Escape presses; none by default.
  virtual CWnd* cancelButton() { return nullptr; }
  PageManager* getPageManager() const { return pageManager_; }

  // The installer's messages, on the installing thread with the lock held;
  // each result is the installer's answer.
  virtual int onInstallerInitialize();
  virtual int onInstallerActionStart(const std::wstring& time, const std::wstring& action,
                                     const std::wstring& description);
  virtual int onInstallerActionData(const std::wstring& text);
  virtual int onInstallerShowDialog(const std::wstring& dialog);
  virtual int onInstallerProgressReset(int total, ProgressBarDirection::Enum direction, bool executing);
  virtual int onInstallerProgressAction(int ticksPerStep, bool stepOnActionData);
  virtual int onInstallerProgressReport(int ticks);
  virtual int onInstallerProgressAddition(int ticks);
  virtual int onInstallerCommonDataLanguage(int languageId, int codePage);
  virtual int onInstallerCommonDataCaption(const std::wstring& caption);
  virtual int onInstallerCommonDataCancelShow(bool show);
  virtual int onInstallerTerminate();
  virtual int onInstallerFatalExit(int flags, const std::wstring& message);
  virtual int onInstallerError(int flags, const std::wstring& message);
  virtual int onInstallerWarning(int flags, const std::wstring& message);
  virtual int onInstallerUser(int flags, const std::wstring& message);
  virtual int onInstallerInfo(int flags, const std::wstring& message);
  virtual int onInstallerFilesInUse(int flags, const std::wstring& message);
  virtual int onInstallerOutOfDiskSpace(int flags, const std::wstring& message);

  int getProgressTotal() const { return progressTotal_; }
  ProgressBarDirection::Enum getDirection() const { return direction_; }
  int getTicksPerStep() const { return ticksPerStep_; }
  bool getStepOnActionData() const { return stepOnActionData_; }

 protected:
  // A box owned by the page, captioned by the text of `captionKey`.
  int showBox(int flags, const std::wstring& message, const std::wstring& caption);

  ACE_Thread_Mutex lock_;
  PageManager* pageManager_;
  bool stepOnActionData_;
  ProgressBarDirection::Enum direction_;
  int ticksPerStep_;
  int progressTotal_;
};

// The frame: fixed in size, centred; closing it ends the wizard, asks
// whether to cancel, or asks the running installation to stop.
class PropertySheetW : public UI::SkinFrameWnd, public ISkinSetupWindow {
 public:
  // Made by `owner`, whose pages it holds.
  PropertySheetW(int id, PageManager& owner);
  ~PropertySheetW() override;
  PageManager& getOwner() const { return owner_; }

  virtual void showView(PageManager* pageManager);
  std::wstring getSkinFileName() override;
  void populateResourceNameValueMap(PageManager& pageManager) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int getViewId() const { return viewId_; }
  // Return outside a button: the shown page's default button is clicked, so
  // that the page hears it as its own (nothing happens while it is
  // disabled).
  bool doDefaultAction() override;
  // Escape outside a control that takes it presses the shown page's Cancel,
  // which asks whether to cancel as a click does.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  int viewId_;
  PageManager& owner_;
  PageManager* pageManager_;
};

}  // namespace Setup
}  // namespace VRQ

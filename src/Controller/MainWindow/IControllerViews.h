#pragma once
// What the controller asks of the view manager and the message boxes: the
// sign-in dialog (run modally with a LoginRequest as its data), the question
// whether a view is open, aborting running modal dialogs, and the boxes.
// Texts are passed as string-table keys; the view side looks them up. The
// main controller runs the quick-start commands too, so these views are also
// the ones those commands ask for.

#include <string>

#include "Controller/MainWindow/QuickStartController.h"
#include "Skin/ControlIds.h"

namespace VRQ {
namespace Controller {

class IControllerViews : public IQuickStartViews {
 public:
  // The views the controller opens: the sign-in views, the views of the
  // account events and the dictionary dialog, over which the dictionaries'
  // download failures are told while it is open.
  using Id = Skin::ControlId;

  virtual ~IControllerViews();
  virtual bool hasView(int viewId) = 0;
  // Runs a dialog modally; `data` is the dialog's controller data. 0 OK, 1 Cancel.
  virtual int showModalDialog(int viewId, void* data) = 0;
  virtual void abortModalDialogs() = 0;
  // An information box; a non-zero `boxKey` allows one open box of that key.
  // `text` is already formatted when `textIsKey` is false.
  virtual void infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey,
                       bool textIsKey = true) = 0;
  // The same with a "don't show again" check box of the text key `checkKey`:
  // once the user has ticked it, no box of that key is shown again.
  virtual void infoBoxWithCheck(const std::wstring& textKey, const std::wstring& titleKey, int icon, int boxKey,
                                const std::wstring& checkKey) = 0;
  // A modal message box: types 0 OK ... 2 Yes/No; answers 0 OK, 1 Cancel, 2 Yes, 3 No; -1 not shown.
  virtual int messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) = 0;
  // The same box over the open view `viewId` (it is owned by that view and
  // centred on it); over the main window when that view is not open.
  virtual int messageBoxOver(int /*viewId*/, const std::wstring& textKey, const std::wstring& titleKey, int type,
                             int icon) {
    return messageBox(textKey, titleKey, type, icon);
  }
  // Closes the network connection error box when it is open.
  virtual void closeNetworkConnectionErrorDialog() {}
  // The sign-out progress view, while the library signs out.
  virtual void openLoggingOutDialog() {}
  virtual void closeLoggingOutDialog() {}

  // --- Main-window commands, exit and the security alert ---
  // createView opens a view with its controller data (an open one is reused;
  // `dock`: a dockable view docks into the main window); showView's states:
  // 0 in front, 1 hide, 4 in front and top-most (main window).
  virtual void destroyView(int /*viewId*/, bool /*savePlacement*/) {}
  // A modal message box with an optional check box ("" none) and a word-wrap
  // width (0 none). `result` as messageBox's; `checked` the box's state.
  struct BoxAnswer {
    int result = -1;
    bool checked = false;
  };
  // `checkedAtFirst`: the check box's state when the box opens.
  virtual BoxAnswer askBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon,
                           const std::wstring& checkKey, unsigned wordWrap, bool checkedAtFirst = false) {
    BoxAnswer answer;
    answer.result = messageBox(textKey, titleKey, type, icon);
    answer.checked = checkedAtFirst;
    (void)checkKey;
    (void)wordWrap;
    return answer;
  }
  // The same, whose answer the user may have asked to be remembered under
  // `rememberKey`: then nothing is shown and the stored answer returns.
  virtual int rememberedBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon,
                            int /*rememberKey*/, const std::wstring& checkKey, unsigned wordWrap) {
    return askBox(textKey, titleKey, type, icon, checkKey, wordWrap).result;
  }
  // The security alert about a server certificate that did not verify, run
  // modally over the window that owns modal dialogs: true when the user
  // accepted the certificate (for this connection only).
  virtual bool askSecurityAlert(const std::wstring& /*alertText*/, const unsigned char* const* /*certificates*/,
                                const int* /*sizes*/, int /*count*/) {
    return false;
  }
  // The exit: the process is marked as exiting, every view hidden, then
  // every view and controller destroyed; a session's end cleans up and ends
  // the process with status 0 at once.
  virtual void onExitCommence() {}
  virtual void hideAllViews() {}
  virtual void destroyAllViews() {}
  virtual void endProcessNow() {}
  // Closes the video configuration window when one is open: false when it
  // stays open.
  virtual bool closeVideoConfigurationWindow() { return true; }

  // ---- Account events: presence, notices, devices ----
  // Every open window but one is disabled (emergency call), and enabled again.
  virtual void disableAllViews(unsigned long viewIdToLeaveEnabled);
  virtual void enableAllViews();
  // The owner of system prompts (the main window); null when none.
  virtual void* mainWindowForModal();
  // The network-connection error box: a plain system box shown on a thread
  // of its own; true when one is open (it is brought to the front).
  virtual bool bringNetworkConnectionErrorBoxToFront();
  virtual void showNetworkConnectionErrorBox();
};

}  // namespace Controller
}  // namespace VRQ

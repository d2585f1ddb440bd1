#pragma once
// What the controller asks of the view manager and the message boxes: the
// sign-in dialog (run modally with a LoginRequest as its data), the question
// whether a view is open, aborting running modal dialogs, and the boxes.
// Texts are passed as string-table keys; the view side looks them up.

#include <string>

namespace VRQ {
namespace Controller {

class IControllerViews {
 public:
  // The views the controller opens.
  enum ViewId { loginOnlyDialogID = 5308, loginLocationDialogID = 5309, selectLocationDialogID = 5310 };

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
  // Closes the network connection error box when it is open.
  virtual void closeNetworkConnectionErrorDialog() {}
  // The sign-out progress view, while the library signs out.
  virtual void openLoggingOutDialog() {}
  virtual void closeLoggingOutDialog() {}
};

}  // namespace Controller
}  // namespace VRQ

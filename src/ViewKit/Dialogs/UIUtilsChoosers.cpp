// The choosers of UIUtils: the view manager's file and colour dialogs and
// the shell's folder browser.

#include <shlobj.h>

#include "Misc/DbgMsg.h"
#include "Misc/FolderPicker.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Dialogs/UIUtilsServices.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {

int fileDialog(Controller::IController* parent, std::wstring& path, bool openDlg, const std::wstring& defaultExt,
               const std::wstring& fileName, const std::wstring& filter, const std::wstring& initialDir, DWORD flags,
               const std::wstring& title) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << static_cast<void*>(parent) << " openDlg=" << openDlg << " path=" << path
                                    << " filter=" << filter << " flags=" << flags << "title=" << title
                                    << " initialDir=" << initialDir);
  UI::ViewManager* views = uiUtilsViewManager();
  // The -1 is also the chooser's failure value, so callers need no separate case for a program
  // that has not named its view manager yet. The error line has been written by then.
  if (views == nullptr) return -1;
  return views->showFileDialog(parent, path, openDlg, defaultExt, fileName, filter, initialDir, flags, title);
}

int colorDialog(Controller::IController* parent, COLORREF& color, COLORREF initColor, DWORD flags) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << static_cast<void*>(parent) << " color=" << color
                                    << " initColor=" << initColor << " flags=" << flags);
  UI::ViewManager* views = uiUtilsViewManager();
  // Here too a missing view manager ends the call early, and `color` keeps the caller's value.
  if (views == nullptr) return -1;
  return views->showColorDialog(parent, color, initColor, flags);
}

bool browseFolder(HWND owner, const std::wstring& title, const std::wstring& initialDir, std::wstring& folder) {
  // The flag limits the choice to folders of the file system, so that the result is a usable path.
  // This chooser does not use the view manager and therefore works before setUIUtilsServices has
  // been called.
  return pickFolder(owner, title, initialDir, BIF_RETURNONLYFSDIRS, folder);
}

}  // namespace VRQ

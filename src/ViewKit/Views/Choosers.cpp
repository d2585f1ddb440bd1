// The view manager's file and colour choosers: the framework's common
// dialogs run modally under the parent controller's window.

#include <afxdlgs.h>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/MFCModalDialog.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

namespace {

// Turns an empty text into null, which the common dialogs take as not given. The pointer leads
// into `text`, so that string must outlive the dialog's use of it.
LPCWSTR orNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

// Returns 0 with the chosen path in `path`, 1 on cancel with `path` emptied, and -1 on failure
// with `path` left as it was.
int ViewManager::showFileDialog(Controller::IController* parentController, std::wstring& path, bool openDlg,
                                const std::wstring& defaultExt, const std::wstring& fileName,
                                const std::wstring& filter, const std::wstring& initialDir, DWORD flags,
                                const std::wstring& title) {
  VRQ_TRACE_FUNCTION_ARGS("parentController=" << parentController << " openDlg=" << openDlg << " path=" << path
                                              << " filter=" << filter << " initDir=" << initialDir
                                              << " flags=" << flags);
  VRQ_ASSERT(parentController != NULL);
  VRQ_ASSERT_MSG(0 == (flags & (OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST)),
                 "These flags are not supported (OFN_FILEMUSTEXIST , OFN_OVERWRITEPROMPT , OFN_PATHMUSTEXIST)");
  // Masked out as well as asserted, so these flags do not reach the dialog even where an assertion
  // lets the program go on.
  flags &= ~static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
  flags |= OFN_ENABLESIZING;
  CWnd* parentView = nullptr;
  getWindowForModal(parentController, parentView);
  VRQ_ASSERT(parentView != NULL);

  // The default extension is passed as null because it is added by hand below.
  CFileDialog dialog(openDlg ? TRUE : FALSE, nullptr, orNull(fileName), flags, orNull(filter), parentView);
  dialog.m_ofn.lpstrInitialDir = orNull(initialDir);
  dialog.m_ofn.lpstrTitle = orNull(title);
  MFCModalDialog<CFileDialog> modal(&dialog);
  const int result = runModal(&modal, parentController);
  switch (result) {
    case IDOK: {
      path = dialog.GetPathName();
      // Only when saving, and only if the name has no extension: with "txt", "report" becomes
      // "report.txt" while "report.log" stays. `defaultExt` has to come without a dot, since one
      // is added here.
      if (!openDlg && !defaultExt.empty() && dialog.GetFileExt().empty()) path += L"." + defaultExt;
      return 0;
    }
    case IDCANCEL:
      path.clear();
      return 1;
    case -1:
      return -1;
    default:
      VRQ_TRACE_ERROR("CFileDialog::DoModal returned " << result);
      return -1;
  }
}

// Returns the same three values as showFileDialog.
int ViewManager::showColorDialog(Controller::IController* parentController, COLORREF& color, COLORREF initColor,
                                 DWORD flags) {
  VRQ_TRACE_FUNCTION_ARGS("parentController=" << parentController << " color=" << color
                                              << " initColor=" << initColor << " flags=" << flags);
  VRQ_ASSERT(parentController != NULL);
  CWnd* parentView = nullptr;
  getWindowForModal(parentController, parentView);
  VRQ_ASSERT(parentView != NULL);

  CColorDialog dialog(initColor, flags, parentView);
  MFCModalDialog<CColorDialog> modal(&dialog);
  const int result = runModal(&modal, parentController);
  // Whatever the caller had in `color` is lost, also on cancel or failure. Since 0 is black, a
  // colour that can be chosen, only the return value tells whether one was picked.
  color = 0;
  if (result == IDOK) {
    color = dialog.GetColor();
    return 0;
  }
  return result == IDCANCEL ? 1 : -1;
}

}  // namespace UI
}  // namespace VRQ

// The whiteboard window's file commands: saving to and restoring from a
// file the user chooses, by default the profile's "wb.txt".

#include <sys/stat.h>

#include "Controller/Whiteboard/WhiteboardController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Controls/ScopedCursor.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "UI/Whiteboard/WhiteboardWindow.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {
namespace UI {

namespace {

const wchar_t kDefaultFileName[] = L"wb.txt";

std::wstring whiteboardFilter() { return Data::text(L"WHITEBOARD_SAVED_WHITEBOARD_FILES") + L" (*.*)|*.*||"; }

// The profile's whiteboard folder, made when it is missing so that the
// chooser opens there and not wherever the program happens to run.
std::wstring whiteboardFolder() {
  const std::wstring folder = Data::ProfilesManager::instance().getWhiteboardPath();
  if (!folder.empty() && ::mkdir(toCurrentCodePage(folder).c_str(), 0700) != 0 && errno != EEXIST)
    VRQ_TRACE_ERROR("Could not make the whiteboard folder " << folder << ": errno=" << errno);
  return folder;
}

}  // namespace

std::wstring whiteboardCopyrightText() {
  return formatString(Data::text(L"WHITEBOARD_ABOUT_COPYRIGHT"), getCopyrightYear());
}

void WhiteboardWindow::save() {
  std::wstring path;
  if (fileDialog(controller_, path, false, L"", kDefaultFileName, whiteboardFilter(), whiteboardFolder(), 0,
                 Data::text(L"WHITEBOARD_SAVEDIALOGTITLE")) != 0)
    return;
  // A file that could not be opened is in the log; only read-only is the user's to fix.
  if (controller_->save(path) == Controller::WhiteboardController::SAVE_READ_ONLY)
    messageBox(controller_, L"WHITEBOARD_SAVE_READONLY", L"WHITEBOARD_SAVE_ERROR", kOk, kWarningIcon);
}

void WhiteboardWindow::restore() {
  std::wstring path;
  if (fileDialog(controller_, path, true, L"", kDefaultFileName, whiteboardFilter(), whiteboardFolder(), 0,
                 Data::text(L"WHITEBOARD_RESTOREDIALOGTITLE")) != 0)
    return;
  ScopedCursor wait(::LoadCursor(nullptr, IDC_WAIT));
  if (!getWhiteboardClearConfirmation()) return;
  switch (controller_->restore(path)) {
    case Controller::WhiteboardController::RESTORE_CANNOT_OPEN:
      messageBox(controller_, L"WHITEBOARD_RESTORE_NOTFOUND", L"WHITEBOARD_RESTORE_ERROR", kOk, kWarningIcon);
      break;
    case Controller::WhiteboardController::RESTORE_BAD_DATA:
      messageBox(controller_, L"WHITEBOARD_RESTORE_BADDATA", L"WHITEBOARD_RESTORE_ERROR", kOk, kWarningIcon);
      break;
    default:
      break;
  }
}

}  // namespace UI
}  // namespace VRQ

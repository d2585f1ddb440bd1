// Support log capture from the main window.
#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "ViewKit/Support/LogCapture.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {
namespace Controller {

namespace {

// The boxes' types and icons.

}  // namespace

void MainWindowController::captureLogs() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Capturing logs");
  Data::ResourcesManager& texts = *data_.resources;
  // Written before the question and removed whatever the answer; a removal
  // that fails is reported, as the dump holds the user's settings.
  PrefsDumpFile dump(prefs_);
  const std::wstring folder = data_.profiles->getSupportLogPath();
  const std::wstring question = texts.getString(L"MAINWINDOW_CAPTURELOGS_MSG") + L" " + folder;
  if (views_.messageBox(question, L"MAINWINDOW_CAPTURELOGS_TITLE", kOkCancel, kQuestionIcon) == kAnswerOk) {
    const std::wstring archive = dump.compress(kSupportLogsPrefix);
    if (!archive.empty()) {
      views_.messageBox(texts.getString(L"MAINWINDOW_CAPTURELOGS_MSG2") + L" " + archive,
                        L"MAINWINDOW_CAPTURELOGS_TITLE", kOk, kInformationIcon);
      displayFolder(folder);
    }
  }
  dump.remove();
}

}  // namespace Controller
}  // namespace VRQ

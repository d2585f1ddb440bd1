#include "Setup/AdditionalTasks.h"

#include <sstream>

#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Setup/MsiHelper.h"
#include "Setup/UserOptions.h"

namespace VRQ {
namespace Setup {

const wchar_t* const kOutlookAddinFileKey = L"quintar.dll";

namespace {

std::wstring summaryText(const wchar_t* key) { return Data::ResourcesManager::instance().getString(key); }

}  // namespace

void showAdditionalTaskBoxes(const UserOptions& options, MsiHelper& msi, const std::wstring& packagePath,
                             AdditionalTaskBoxes& boxes) {
  VRQ_TRACE_FUNCTION();
  if (options.getOutlookAddin()) {
    const bool canRegister = VRQ::canRegisterOutlookPlugin32() || VRQ::canRegisterOutlookPlugin64();
    boxes.outlookChecked = canRegister;
    if (!canRegister) boxes.outlookEnabled = false;
  } else {
    boxes.outlookChecked = false;
  }
  boxes.desktopChecked = options.getDesktopIcon();
  boxes.startupChecked = options.getLaunchAtStartup();
  if (!msi.fileExists(packagePath, kOutlookAddinFileKey)) {
    boxes.outlookChecked = false;
    boxes.outlookVisible = false;
  }
}

void storeAdditionalTaskBoxes(const AdditionalTaskBoxes& boxes, UserOptions& options) {
  VRQ_TRACE_FUNCTION();
  options.setOutlookAddin(boxes.outlookChecked);
  options.setDesktopIcon(boxes.desktopChecked);
  options.setLaunchAtStartup(boxes.startupChecked);
}

std::wstring buildReadyToInstallSummary(const UserOptions& options) {
  VRQ_TRACE_FUNCTION();
  std::wostringstream summary;
  summary << L"  " << summaryText(L"READYTOINSTALL_DESTINATIONFOLDER");
  summary << L"\r\n      " << options.getInstallFolder();
  summary << L"\r\n\r\n  " << summaryText(L"STARTFOLDER_STRING");
  summary << L"\r\n      " << summaryText(L"STARTFOLDER_TITLE");
  if (options.getOutlookAddin() || options.getDesktopIcon() || options.getLaunchAtStartup()) {
    summary << L"\r\n\r\n  " << summaryText(L"READYTOINSTALL_ADDITIONALTASKS");
    if (options.getOutlookAddin()) summary << L"\r\n      " << summaryText(L"READYTOINSTALL_INSTALLADDIN");
    if (options.getDesktopIcon()) summary << L"\r\n      " << summaryText(L"READYTOINSTALL_CREATEDESKTOPICON");
    if (options.getLaunchAtStartup()) summary << L"\r\n      " << summaryText(L"READYTOINSTALL_LAUNCHONSTARTUP");
  }
  return summary.str();
}

}  // namespace Setup
}  // namespace VRQ

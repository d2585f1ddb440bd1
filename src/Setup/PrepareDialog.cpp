#include "Setup/PrepareDialog.h"

#include <com/create.h>
#include <controls/trackbar.h>
#include <kernel/handles.h>
#include <kernel/process.h>
#include <kernel/registry.h>
#include <kernel/version.h>
#include <mfc/DialogTemplate.h>
#include <mfc/MessageBox.h>
#include <win/button.h>
#include <win/queue.h>
#include <win/static.h>
#include <win/styles.h>
#include <xml/sax.h>

#include <cwchar>

#include "Misc/ActionWindow.h"
#include "Misc/AsyncOpManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/StringUtils.h"
#include "Setup/ExtractionManager.h"
#include "Setup/MsiHelper.h"
#include "Setup/PageManager.h"
#include "Setup/SetupApplication.h"

namespace VRQ {
namespace Setup {
namespace {

std::wstring prepareText(const wchar_t* key) { return Data::ResourcesManager::instance().getString(key); }

// A registry failure traced as the failed check "0" with its error.
void traceRegistryFailure(LSTATUS status) {
  SetLastError(static_cast<DWORD>(status));
  VRQ_ASSERT(0);
}

}  // namespace

void PrepareDialog::registerTemplate() {
  static const bool registered = [] {
    mfc::DialogTemplate t(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME |
                              DS_SHELLFONT,
                          0, 0, 334, 220, L"PREPAREDIALOG_TITLE", WS_EX_APPWINDOW);
    t.add(L"Button", L"prepareNextButton", IdNext, WS_CHILD | WS_TABSTOP, 155, 198, 80, 16);
    t.add(L"Button", L"prepareCancelButton", IdCancel, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 243,
          198, 85, 16);
    t.add(PROGRESS_CLASSW, L"", IdProgress, WS_CHILD | WS_VISIBLE | WS_BORDER, 2, 89, 330, 14);
    t.add(L"Static", L"prepareProgressText", IdProgressText, WS_CHILD | WS_VISIBLE | SS_CENTER, 8, 75, 317, 8);
    t.add(L"Static", L"[PREPARE_TITLE]", IdTitle, WS_CHILD | WS_VISIBLE | SS_CENTER, 3, 4, 324, 23);
    t.add(L"Static", L"[PREPARE_SUBTEXT]", IdSubText, WS_CHILD | WS_VISIBLE | SS_LEFT, 4, 39, 326, 26);
    t.registerAs(IDD);
    return true;
  }();
  (void)registered;
}

PrepareDialog::PrepareDialog(CWnd* parent, PageManager& pages)
    : CDialog((registerTemplate(), IDD), parent),
      pages_(pages),
      servicePack_(0),
      windowsVersion_(0),
      // The check gives its verdict in its last step; until then there is none.
      executionMode_(0),
      uiQueue_(theSetupApp().getActionWindow()),
      operations_(uiQueue_ != nullptr ? new AsyncOpManager(*uiQueue_, 0) : nullptr),
      interactive_(true),
      preparing_(false),
      failed_(false),
      cancelled_(false),
      cancelling_(false),
      alive_(std::make_shared<std::atomic<bool>>(false)) {
  VRQ_TRACE_FUNCTION();
  populateResourceKeyMap();
}

PrepareDialog::~PrepareDialog() {
  VRQ_TRACE_FUNCTION();
  *alive_ = false;
  if (operations_) {
    operations_->terminate();
    operations_.reset();
  }
  resourceKeyMap_.clear();
}

void PrepareDialog::populateResourceKeyMap() {
  using namespace PrepareDialogProgressText;
  resourceKeyMap_ = {{Standby, L"PREPARE_STANDBY"},
                     {CheckWindowsVersion, L"PREPARE_CHECKWINDOWSVERSION"},
                     {CheckIEVersion, L"PREPARE_CHECKIEVERSION"},
                     {CheckMsiVersion, L"PREPARE_CHECKMSIVERSION"},
                     {InstallMsiTwoPointZero, L"PREPARE_INSTALLMSITWOPOINTZERO"},
                     {CheckXmlParserVersion, L"PREPARE_CHECKXMLPARSERVERSION"},
                     {InstallXmlParser, L"PREPARE_INSTALLXMLPARSER"},
                     {PrepareInstaller, L"PREPARE_PREPAREINSTALLER"},
                     {CheckProductState, L"PREPARE_CHECKPRODUCTSTATE"},
                     {Ready, L"PREPARE_READY"}};
}

BOOL PrepareDialog::OnInitDialog() {
  VRQ_TRACE_FUNCTION();
  CDialog::OnInitDialog();
  *alive_ = true;
  SendDlgItemMessage(IdProgress, PBM_SETRANGE, 0, MAKELPARAM(0, 9));
  setProgressText(PrepareDialogProgressText::Standby);
  SetWindowText(prepareText(L"INSTALLER_TITLE").c_str());
  SetDlgItemText(IdTitle, prepareText(L"PREPARE_TITLE").c_str());
  SetDlgItemText(IdSubText, prepareText(L"PREPARE_SUBTEXT").c_str());
  SetDlgItemText(IdCancel, prepareText(L"INSTALLER_CANCEL").c_str());
  VRQ_ASSERT(operations_);
  if (!operations_) return TRUE;
  preparing_ = true;
  operations_->startOp(makeFunctor(this, &PrepareDialog::prepare));
  return TRUE;
}

void PrepareDialog::OnCancel() {
  VRQ_TRACE_FUNCTION();
  cancelling_ = true;
  // The worker may be showing a failure box owned by this dialog: its
  // messages keep flowing until the checks have returned.
  while (preparing_) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      // The checks end on the worker, which posts nothing: look again soon.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }
  operations_->terminate();
  cancelled_ = true;
  *alive_ = false;
  EndDialog(IDCANCEL);
}

void PrepareDialog::beginPrepare() {
  VRQ_TRACE_FUNCTION();
  interactive_ = false;
  prepare();
}

void PrepareDialog::setProgressText(PrepareDialogProgressText::Enum message) {
  VRQ_TRACE_FUNCTION();
  if (!interactive_ || !*alive_) return;
  auto it = resourceKeyMap_.find(message);
  // clang-format off
  VRQ_ASSERT(resourceKeyMap_.find ( message ) != resourceKeyMap_.end ( ));
  // clang-format on
  if (it == resourceKeyMap_.end()) return;
  SetDlgItemText(IdProgressText, prepareText(it->second.c_str()).c_str());
  SendDlgItemMessage(IdProgress, PBM_SETPOS, static_cast<WPARAM>(message), 0);
}

void PrepareDialog::asyncSetProgressText(PrepareDialogProgressText::Enum message) {
  VRQ_TRACE_FUNCTION();
  if (!interactive_ || uiQueue_ == nullptr) return;
  // A text that arrives after the window has gone changes nothing.
  std::shared_ptr<std::atomic<bool>> alive = alive_;
  uiQueue_->push_back(makeFunctor(
                          [this, alive](PrepareDialogProgressText::Enum m) {
                            if (*alive) setProgressText(m);
                          },
                          message),
                      5);
}

void PrepareDialog::endWithCancel() {
  VRQ_TRACE_FUNCTION();
  if (cancelling_) return;
  *alive_ = false;
  EndDialog(IDCANCEL);
}

void PrepareDialog::failWithMessage(const std::wstring& message) {
  VRQ_TRACE_FUNCTION();
  failed_ = true;
  if (!logInsteadOfBox(message))
    MessageBoxW(interactive_ ? GetSafeHwnd() : nullptr, message.c_str(),
                prepareText(L"PREPARE_UNABLETOPROCEED").c_str(), MB_OK);
  // A silent run has no dialog to end: its caller reads the failure.
  if (interactive_) operations_->reportResult(bindToLife(life_, this, &PrepareDialog::endWithCancel));
}

void PrepareDialog::failSilently() {
  VRQ_TRACE_FUNCTION();
  failed_ = true;
  cancelled_ = true;
  if (interactive_) operations_->reportResult(bindToLife(life_, this, &PrepareDialog::endWithCancel));
}

void PrepareDialog::prepare() {
  VRQ_TRACE_FUNCTION();
  ScopedFunctor done(makeFunctor(Assign(), &preparing_, false));
  using namespace PrepareDialogProgressText;
  const std::wstring windowsText = prepareText(L"PREPARE_MINIMUMWINDOWSVERSIONS");
  const std::wstring ieText = prepareText(L"PREPARE_MINIMUMIEVERSION");

  asyncSetProgressText(CheckWindowsVersion);
  detectWindowsVersion();
  // Kept as shipped: 98, Me, 2000 and NT 4.0 with service pack 6 pass,
  // whatever the text names.
  if (windowsVersion_ == 0 || windowsVersion_ == 1 || (windowsVersion_ == 2 && servicePack_ < 6)) {
    failWithMessage(windowsText);
    return;
  }

  asyncSetProgressText(CheckIEVersion);
  if (!isInternetExplorerSufficient()) {
    failWithMessage(ieText);
    return;
  }

  asyncSetProgressText(CheckMsiVersion);
  try {
    pages_.getMsiHelper().initialize(L"");
  } catch (const MsiNeedsToBeInstalledException&) {
    if (!installWindowsInstaller()) return;
  }

  asyncSetProgressText(CheckXmlParserVersion);
  if (!isSaxParserAvailable() && !installXmlParser()) return;

  asyncSetProgressText(PrepareInstaller);
  if (interactive_ && uiQueue_ != nullptr)
    uiQueue_->push_back(makeFunctor(&pages_, &PageManager::skinAllWindows), 5);

  asyncSetProgressText(CheckProductState);
  std::wstring productCode;
  try {
    productCode = pages_.getMsiHelper().determineProductCode(theSetupApp().getPathToMsi());
  } catch (const MsiCouldNotBeQueriedException&) {
    failWithMessage(prepareText(L"PREPARE_MISSINGORCORRUPTEDFILES"));
    return;
  }
  productCode_ = productCode;
  switch (pages_.getMsiHelper().queryProductState(productCode.c_str())) {
    case INSTALLSTATE_UNKNOWN:
    case INSTALLSTATE_ADVERTISED:
      executionMode_ = 1;
      break;
    case INSTALLSTATE_ABSENT:
    case INSTALLSTATE_DEFAULT:
      executionMode_ = 2;
      break;
    case INSTALLSTATE_INVALIDARG:
      executionMode_ = 0;
      break;
    default:
      break;
  }

  asyncSetProgressText(Ready);
  if (interactive_) operations_->reportResult(bindToLife(life_, this, &PrepareDialog::finishPreparation));
}

bool PrepareDialog::installWindowsInstaller() {
  VRQ_TRACE_FUNCTION();
  asyncSetProgressText(PrepareDialogProgressText::InstallMsiTwoPointZero);
  const std::wstring otherError = prepareText(L"PREPARE_OTHERMSIERROR");
  std::wstring redistributable;
  try {
    redistributable = ExtractionManager::instance().extractInstMsi(windowsVersion_);
  } catch (const ExtractBinaryException&) {
    // No redistributable for this Windows: the installer cannot be brought up to date.
    failWithMessage(formatString(otherError, static_cast<int>(ERROR_INSTALL_FAILURE)));
    return false;
  }
  // The program is named as the application and its path quoted, so that
  // a temporary folder with blanks starts this program and no other.
  const std::wstring commandLine = formatString(L"\"%s\" /q /c:\"msiinst /delayrebootq\"", redistributable);
  const int exitCode = executeProcess(redistributable, commandLine);
  switch (exitCode) {
    case ERROR_SUCCESS:
    case ERROR_SUCCESS_REBOOT_REQUIRED:
      break;
    case ERROR_INSTALL_USEREXIT:
      failSilently();
      return false;
    case ERROR_ACCESS_DENIED:
      failWithMessage(prepareText(L"PREPARE_ACCESSDENIEDINSTALLINGMSI"));
      return false;
    default:
      failWithMessage(formatString(otherError, exitCode));
      return false;
  }
  std::wstring pathToMsiDll = determinePathToMsiDll();
  ensureTrailingPathSeparator(pathToMsiDll);
  // clang-format off
  VRQ_ASSERT(pathToMsiDll.length ( ) > 0);
  // clang-format on
  try {
    pages_.getMsiHelper().initialize(pathToMsiDll);
  } catch (const MsiNeedsToBeInstalledException&) {
    // The redistributable ran and the installer is still unusable.
    failWithMessage(formatString(otherError, exitCode));
    return false;
  }
  pages_.updateRequestedRebootState(exitCode == ERROR_SUCCESS_REBOOT_REQUIRED);
  return true;
}

bool PrepareDialog::installXmlParser() {
  VRQ_TRACE_FUNCTION();
  asyncSetProgressText(PrepareDialogProgressText::InstallXmlParser);
  const std::wstring xmlError = prepareText(L"PREPARE_MSXML3ERROR");
  std::wstring package;
  try {
    package = ExtractionManager::instance().extractMsXml3();
  } catch (const ExtractBinaryException&) {
    failWithMessage(formatString(xmlError, static_cast<int>(ERROR_INSTALL_FAILURE)));
    return false;
  }
  const UINT result = pages_.getMsiHelper().installProduct(package.c_str(), L"ACTION=INSTALL REBOOT=REALLYSUPPRESS");
  if (result == ERROR_SUCCESS || result == ERROR_SUCCESS_REBOOT_REQUIRED) {
    if (isSaxParserAvailable()) {
      pages_.updateRequestedRebootState(result == ERROR_SUCCESS_REBOOT_REQUIRED);
      return true;
    }
    failWithMessage(formatString(xmlError, 0));
    return false;
  }
  if (result == ERROR_INSTALL_USEREXIT) {
    failSilently();
    return false;
  }
  failWithMessage(formatString(xmlError, static_cast<int>(result)));
  return false;
}

void PrepareDialog::finishPreparation() {
  VRQ_TRACE_FUNCTION();
  if (cancelling_) return;
  const std::vector<std::wstring>& errors = pages_.getSkinningErrors();
  if (errors.empty()) {
    *alive_ = false;
    EndDialog(IDOK);
    return;
  }
  std::wstring message = prepareText(L"PREPARE_SKINNINGERROR");
  for (const std::wstring& error : errors) message += L"\r\n    " + error;
  const int answer = MessageBoxW(GetSafeHwnd(), message.c_str(), prepareText(L"INSTALLER_WARNING").c_str(), MB_OKCANCEL);
  if (answer == IDCANCEL) cancelled_ = true;
  *alive_ = false;
  EndDialog(answer == IDOK ? IDOK : IDCANCEL);
}

void PrepareDialog::detectWindowsVersion() {
  VRQ_TRACE_FUNCTION();
  windowsVersion_ = 0;
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExW(&info)) return;
  servicePack_ = parseServicePack(info.szCSDVersion);
  const DWORD major = info.dwMajorVersion;
  const DWORD minor = info.dwMinorVersion;
  const DWORD platform = info.dwPlatformId;
  if (major == 0 || major > 5) {
    windowsVersion_ = 8;
  } else if (major == 5) {
    windowsVersion_ = minor == 0 ? 5 : minor == 1 ? 6 : minor == 2 ? 7 : 8;
  } else if (major == 4) {
    if (platform == VER_PLATFORM_WIN32_WINDOWS) {
      windowsVersion_ = minor == 0 ? 1 : minor == 10 ? 3 : minor == 90 ? 4 : 0;
    } else if (platform == VER_PLATFORM_WIN32_NT) {
      windowsVersion_ = minor == 0 ? 2 : 0;
    } else if (platform > VER_PLATFORM_WIN32_NT) {
      windowsVersion_ = 8;
    }
  }
}

int PrepareDialog::parseServicePack(const std::wstring& text) {
  if (text.size() < 14 || text.find(L"Service Pack ") == std::wstring::npos) return 0;
  return static_cast<int>(std::wcstol(text.c_str() + 13, nullptr, 10));
}

bool PrepareDialog::isInternetExplorerSufficient() {
  VRQ_TRACE_FUNCTION();
  HKEY key = nullptr;
  const LSTATUS opened =
      RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Internet Explorer", 0, KEY_QUERY_VALUE, &key);
  if (opened != ERROR_SUCCESS) {
    traceRegistryFailure(opened);
    return false;
  }
  ScopedFunctor closeKey(makeFunctor(&RegCloseKey, key));
  wchar_t version[260] = {};
  DWORD size = sizeof version - sizeof(wchar_t);
  if (RegQueryValueExW(key, L"Version", nullptr, nullptr, reinterpret_cast<LPBYTE>(version), &size) != ERROR_SUCCESS)
    return false;
  const std::vector<std::wstring> parts = tokenizeString(std::wstring(version), L".");
  if (parts.size() != 4) return false;
  const long major = std::wcstol(parts[0].c_str(), nullptr, 10);
  const long minor = std::wcstol(parts[1].c_str(), nullptr, 10);
  return major > 5 || (major == 5 && minor >= 5);
}

bool PrepareDialog::isSaxParserAvailable() {
  VRQ_TRACE_FUNCTION();
  CoInitialize(nullptr);
  ScopedFunctor uninitialize(makeFunctor(&CoUninitialize));
  IUnknown* reader = nullptr;
  if (FAILED(CoCreateInstance(CLSID_SAXXMLReader, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                              reinterpret_cast<void**>(&reader))))
    return false;
  reader->Release();
  return true;
}

std::wstring PrepareDialog::determinePathToMsiDll() {
  VRQ_TRACE_FUNCTION();
  HKEY key = nullptr;
  const LSTATUS opened = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Installer",
                                       0, KEY_QUERY_VALUE, &key);
  if (opened != ERROR_SUCCESS) {
    traceRegistryFailure(opened);
    return std::wstring();
  }
  ScopedFunctor closeKey(makeFunctor(&RegCloseKey, key));
  wchar_t location[260] = {};
  DWORD size = sizeof location - sizeof(wchar_t);
  const LSTATUS read =
      RegQueryValueExW(key, L"InstallerLocation", nullptr, nullptr, reinterpret_cast<LPBYTE>(location), &size);
  if (read != ERROR_SUCCESS) {
    traceRegistryFailure(read);
    return std::wstring();
  }
  return location;
}

int PrepareDialog::executeProcess(const std::wstring& application, const std::wstring& commandLine) {
  VRQ_TRACE_FUNCTION();
  std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back(0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(application.c_str(), buffer.data(), static_cast<SECURITY_ATTRIBUTES*>(nullptr), static_cast<SECURITY_ATTRIBUTES*>(nullptr), FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    VRQ_ASSERT(0);
    // Nothing ran: as a failure of the redistributable itself.
    return -1;
  }
  ScopedFunctor closeProcess(makeFunctor(&CloseHandle, process.hProcess));
  ScopedFunctor closeThread(makeFunctor(&CloseHandle, process.hThread));
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process.hProcess, &exitCode)) {
    VRQ_ASSERT(0);
    exitCode = 0;
  }
  return static_cast<int>(exitCode);
}

}  // namespace Setup
}  // namespace VRQ

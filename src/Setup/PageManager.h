#pragma once
// The wizard controller of Setup and the run-wide state that its pages and
// the install run share: the user options, the cancel and reboot flags,
// whether a user interface is shown, the prerequisite check's verdict and
// the skinning errors. The install run is its operation `install`.

#include <kernel/base.h>
#include <msi.h>

#include <atomic>
#include <string>
#include <vector>

#include "Setup/UserOptions.h"

class CWnd;

namespace VRQ {
namespace Setup {

class PropertyPage;

class PageManager {
 public:
  // The installer product code of the InstallScript engine.
  static const wchar_t* const kIsScriptProductCode;

  static PageManager& instance();

  // Starts the wizard, or in a silent run installs at once; the window that
  // becomes the main window, or none.
  CWnd* execute(int executionMode);

  // The install run; true when the product was installed.
  bool install(PropertyPage* invokingPage);
  bool extractAndUnzipVrqFiles(PropertyPage* invokingPage);
  bool verifyInstallScriptInstallation();
  std::wstring buildMsiCommandLine(const std::wstring& extraProperty, DWORD logMode);
  std::wstring processMsiCmdLineParameters(DWORD logMode);
  // The last installer result of the run (0 before any).
  UINT getLastInstallerResult() const { return lastInstallerResult_; }

  // The state of a new run (what construction gives).
  void resetRun();

  void initializeUserOptions();
  bool getCanDisplaySelectUsersDialog();
  UserOptions& getUserOptions() { return userOptions_; }

  bool getCancel() const { return cancel_; }
  void setCancel(bool cancel) { cancel_ = cancel; }
  void updateRequestedRebootState(bool requested);
  bool getRequestedRebootState() const { return rebootRequested_; }
  const std::vector<std::wstring>& getSkinningErrors() const { return skinningErrors_; }
  void addSkinningError(const std::wstring& error) { skinningErrors_.push_back(error); }
  bool getDisplayUI() const { return displayUI_; }
  void setDisplayUI(bool display) { displayUI_ = display; }
  int getExecutionMode() const { return executionMode_; }
  void setExecutionMode(int mode) { executionMode_ = mode; }
  // Skins every window of the wizard; the wizard's pages do the work.
  void skinAllWindows();

  PageManager(const PageManager&) = delete;
  PageManager& operator=(const PageManager&) = delete;

 private:
  PageManager();
  ~PageManager();
  // One installer run of the product with its command line.
  UINT runProduct(const std::wstring& extraProperty, DWORD logMode);

  std::atomic<bool> cancel_;
  bool displayUI_;
  UserOptions userOptions_;
  std::vector<std::wstring> skinningErrors_;
  bool rebootRequested_;
  int executionMode_;
  UINT lastInstallerResult_;
};

// The installer's external handler; its context is the invoking page.
int WINAPI MsiEventHandlerWrapper(LPVOID context, UINT messageType, LPCWSTR message);

}  // namespace Setup
}  // namespace VRQ

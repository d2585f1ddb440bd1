#pragma once
// The prerequisite check before the wizard opens: a sufficient Windows,
// Internet Explorer 5.5, Windows Installer 2.0 (installed on the way when
// missing) and the MSXML 3 SAX reader (likewise); then the product's state,
// which tells whether the wizard installs or maintains. The checks run on a
// worker while the dialog shows their progress, or, in a silent run, on the
// caller's thread without a dialog.

#include <afxwin.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "Misc/Liveness.h"

namespace VRQ {

class ActionQueue;
class AsyncOpManager;

namespace Setup {

class PageManager;

namespace PrepareDialogProgressText {
enum Enum {
  Standby = 0,
  CheckWindowsVersion = 1,
  CheckIEVersion = 2,
  CheckMsiVersion = 3,
  InstallMsiTwoPointZero = 4,
  CheckXmlParserVersion = 5,
  InstallXmlParser = 6,
  PrepareInstaller = 7,
  CheckProductState = 8,
  Ready = 9
};
}  // namespace PrepareDialogProgressText

class PrepareDialog : public CDialog {
 public:
  enum { IDD = 135 };
  // Control ids of the template.
  enum { IdNext = 1, IdCancel = 2, IdProgress = 1000, IdProgressText = 1002, IdSubText = 1003, IdTitle = 1004 };

  // The checks' installer and their outcome (the reboot, the skinning
  // errors) are the page manager's of the run.
  PrepareDialog(CWnd* parent, PageManager& pages);
  ~PrepareDialog() override;

  BOOL OnInitDialog() override;
  void OnCancel() override;

  void beginPrepare();
  void prepare();
  int getExecutionMode() const { return executionMode_; }
  // The product code of the package, once the check has read it.
  std::wstring getProductCode() const { return productCode_; }
  // Whether a check failed (with a message or without, as a user's cancel).
  bool hasFailed() const { return failed_; }
  bool wasCancelled() const { return cancelled_; }

  void setProgressText(PrepareDialogProgressText::Enum message);
  void asyncSetProgressText(PrepareDialogProgressText::Enum message);
  void failWithMessage(const std::wstring& message);
  void failSilently();
  void finishPreparation();

  // The checks.
  void detectWindowsVersion();
  static int parseServicePack(const std::wstring& text);
  bool isInternetExplorerSufficient();
  bool isSaxParserAvailable();
  std::wstring determinePathToMsiDll();
  // Starts `application` with the command line (which names it first,
  // quoted) and waits for its exit code; -1 when it could not be started.
  int executeProcess(const std::wstring& application, const std::wstring& commandLine);

  int getWindowsVersion() const { return windowsVersion_; }
  int getServicePack() const { return servicePack_; }

  // The template, registered as resource 135.
  static void registerTemplate();

 private:
  void populateResourceKeyMap();
  // The Windows Installer sub-sequence; false when the check failed.
  bool installWindowsInstaller();
  bool installXmlParser();
  void endWithCancel();

  PageManager& pages_;
  int servicePack_;
  int windowsVersion_;
  std::map<PrepareDialogProgressText::Enum, std::wstring> resourceKeyMap_;
  int executionMode_;
  std::wstring productCode_;
  ActionQueue* uiQueue_;
  std::unique_ptr<AsyncOpManager> operations_;
  bool interactive_;
  std::atomic<bool> preparing_;
  std::atomic<bool> failed_;
  std::atomic<bool> cancelled_;
  // Set while OnCancel waits: what the checks report meanwhile is dropped.
  std::atomic<bool> cancelling_;
  // Whether the window still exists, for the texts queued before it ended.
  std::shared_ptr<std::atomic<bool>> alive_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Setup
}  // namespace VRQ

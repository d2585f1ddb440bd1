#pragma once
// The wizard controller of Setup and the run-wide state that its pages and
// the install run share: the user options, the cancel and reboot flags,
// whether a user interface is shown, the prerequisite check's verdict and
// the skinning errors. The install run is its operation `install`.

#include <kernel/base.h>
#include <msi.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Misc/Liveness.h"
#include "Setup/Dialogs.h"
#include "Setup/UserOptions.h"
#include "Skin/ISkinManagerEventListener.h"

class CWnd;

namespace VRQ {
namespace Setup {

class MsiHelper;
class PropertyPage;
class PropertySheetW;
class ScreenSettings;

class PageManager final : public Skin::ISkinManagerEventListener {
 public:
  // The installer product code of the InstallScript engine.
  static const wchar_t* const kIsScriptProductCode;

  static PageManager& instance();
  // The wizard's windows go with it (the program's end calls it).
  static void destroyInstance();
  static bool hasInstance();
  ~PageManager();

  // ---- the wizard ----
  // The registered page, or none (the failed lookup is traced).
  PropertyPage* getDialog(Dialogs::Enum dialog);
  // Hides the current page and shows `page`; with none the wizard ends with
  // its finish actions. The shown page, or none.
  PropertyPage* setCurrentState(PropertyPage* page);
  PropertyPage* setCurrentState(Dialogs::Enum dialog);
  // Queues the switch on the UI thread's action window (for workers).
  void queueCurrentState(Dialogs::Enum dialog);
  PropertyPage* getCurrentState() const { return currentPage_; }
  PropertySheetW* getPropertySheet() const { return propertySheet_.get(); }
  // True when the user answers Yes to the cancel question.
  bool confirmCancel();
  void addResourceNameValuePair(const std::wstring& name, int id);
  // The repair and the removal of the installed product, on the run page's
  // worker with the page receiving the installer's messages.
  bool repair(PropertyPage* invokingPage);
  bool remove(PropertyPage* invokingPage);

  // The installer the run, its pages and its preparation work through.
  MsiHelper& getMsiHelper() const { return msi_; }

  // The screen switches the pages follow ("Screens.ini" unless set).
  const ScreenSettings& getScreenSettings() const;
  void setScreenSettings(const ScreenSettings* settings) { screenSettings_ = settings; }
  // Tests decide whether the all-users page may be shown (-1: the system does).
  void setCanDisplaySelectUsersDialogForTests(int can) { canDisplaySelectUsers_ = can; }

  // ---- the skin manager's listener ----
  int onRetrieveComponentId(const std::wstring& idName) override;
  std::wstring onRetrieveSkinFilename(int id) override;
  void onParseError(const Skin::ParseLocationInfo& location, Skin::ParseErrorType::Enum errorType) override;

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
  // The frame and its pages, once.
  void createPages();
  void populateDialogRegistry();
  // Ends the wizard: readme, launcher, restart question, quit.
  void finishWizard();
  // One installer operation with `invokingPage` as its handler's context.
  UINT runWithPage(PropertyPage* invokingPage, const std::function<UINT(DWORD filter)>& operation);
  // One installer run of the product with its command line.
  UINT runProduct(const std::wstring& extraProperty, DWORD logMode);
  // The installer's removal of the product, and after it what only the
  // product's updates knew of in its folder.
  UINT removeProduct(DWORD logMode);
  // A line of Setup's own in the installer log the parameters ask for,
  // for a reason told when no installer run writes the log.
  void writeToRequestedLog(const std::wstring& text);

  MsiHelper& msi_;
  // The installer log this operation has begun: each later installer run
  // of the operation adds to it, so that the log tells the whole operation
  // (a removal and the installation after it).
  std::wstring logBegun_;
  // Set on the UI thread, read on the installer's: atomic, no lock.
  std::atomic<bool> cancel_;
  bool displayUI_;
  UserOptions userOptions_;
  std::vector<std::wstring> skinningErrors_;
  bool rebootRequested_;
  int executionMode_;
  UINT lastInstallerResult_;
  PropertyPage* currentPage_;
  std::unique_ptr<PropertySheetW> propertySheet_;
  std::map<Dialogs::Enum, PropertyPage*> pageRegistry_;
  std::map<std::wstring, int> resourceNameMap_;
  const ScreenSettings* screenSettings_;
  int canDisplaySelectUsers_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

// The installer's external handler; its context is the invoking page.
int WINAPI MsiEventHandlerWrapper(LPVOID context, UINT messageType, LPCWSTR message);

}  // namespace Setup
}  // namespace VRQ

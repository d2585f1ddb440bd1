#pragma once
// The twenty pages of the wizard. Each page knows its controls (ids from
// 1000 + 10 x (page - 100): Back, the forward button, Cancel, then the rest
// in order), its skin file and the skin names of its controls, and decides
// itself which page follows a click. The installation pages before the run
// (101, 102, 103, 104, 120, 105, 106) form a sequence whose optional pages
// the screen switches turn on.

#include <functional>
#include <string>
#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinProgressBar.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SkinRichEdit.h"
#include "Controls/SkinStatic.h"
#include "Setup/Dialogs.h"
#include "Setup/ProgressDialogBase.h"
#include "Setup/PropertyPage.h"
#include "Setup/SetupExceptions.h"

namespace VRQ {
namespace Setup {

// What a page needs to be created: its id, skin file, its own skin name and
// the skin names of its controls in id order (Back, forward, Cancel first).
struct PageDescription {
  Dialogs::Enum id;
  const wchar_t* skinFile;
  const wchar_t* skinName;
  std::vector<const wchar_t*> controls;
};

// The first enabled page of the installation sequence after (forward) or
// before `from`; `from` itself when there is none.
Dialogs::Enum neighbourInSequence(PageManager& pages, Dialogs::Enum from, bool forward);

// Shared by every page: the three buttons, creation, skin names, clicks.
template <class Base>
class SetupPage : public Base {
 public:
  UI::SkinButton backButton_;
  UI::SkinButton nextButton_;
  UI::SkinButton cancelButton_;

  Dialogs::Enum getId() const { return description_.id; }
  int controlId(int index) const { return 1000 + 10 * (description_.id - 100) + index; }
  std::wstring getSkinFileName() override { return description_.skinFile; }
  void populateResourceNameValueMap(PageManager& pageManager) override;
  // Shown, the page makes its forward button (Next, Install or Finish) the
  // frame's default: Return presses it wherever the keyboard is on the page,
  // unless on another button, which Return presses instead.
  PropertyPage* showView(PageManager* pageManager) override;
  CWnd* cancelButton() override { return &cancelButton_; }

 protected:
  explicit SetupPage(PageDescription description) : description_(std::move(description)) {}
  // The derived constructor's last step: its members exist by then. The
  // page belongs to the frame's owner from then on.
  void createOn(PropertySheetW* frame);
  // After the three buttons, in id order.
  virtual void createControls() {}
  virtual void setStartingStates() {}
  [[noreturn]] virtual void throwCreationFailure() = 0;
  virtual void onBack() {}
  virtual void onNext() {}
  virtual void onCancel() {}
  // A click on control `index` (3 and up).
  virtual void onControl(int index) { (void)index; }

  // Switches the wizard (the page manager shows the page).
  void go(Dialogs::Enum page);
  // Ends the wizard with the finish actions.
  void finish();
  // The shared Cancel: confirmed, then `endPage`.
  void confirmAndEndOn(Dialogs::Enum endPage);
  PageManager& manager();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int handleCreate(LPCREATESTRUCT cs);
  PageDescription description_;
  PageManager* owner_ = nullptr;
};

using Page = SetupPage<PropertyPage>;
using RunPage = SetupPage<ProgressDialogBase>;

// A page of the installation sequence: Back, Next and Cancel as the
// sequence and the shared Cancel say.
class SequencePage : public Page {
 protected:
  using Page::Page;
  void onBack() override { go(neighbourInSequence(manager(), getId(), false)); }
  void onNext() override { go(neighbourInSequence(manager(), getId(), true)); }
  void onCancel() override { confirmAndEndOn(Dialogs::Failed); }
};

class WelcomeDialog : public SequencePage {
 public:
  explicit WelcomeDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;

 protected:
  void setStartingStates() override;
  void throwCreationFailure() override;
};

class LicenseDialog : public SequencePage {
 public:
  explicit LicenseDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;
  // Loads the document into the licence text, at every showing.
  void streamDocument(const std::wstring& path);

  UI::SkinRichEdit licenseRichEdit_;
  UI::SkinRadioButton acceptRadioButton_;
  UI::SkinRadioButton declineRadioButton_;

 protected:
  void createControls() override;
  void setStartingStates() override;
  void throwCreationFailure() override;
  void onBack() override { go(Dialogs::Welcome); }
  void onControl(int index) override;
};

class ReadmeDialog : public SequencePage {
 public:
  explicit ReadmeDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;
  // Loads the document into the readme text, at every showing.
  void streamDocument(const std::wstring& path);

  UI::SkinRichEdit readMeRichEdit_;

 protected:
  void createControls() override;
  void setStartingStates() override;
  void throwCreationFailure() override;
};

class DestFolderDialog : public SequencePage {
 public:
  explicit DestFolderDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;
  // Whether the folder may be installed to.
  bool isValidInstallFolder(const std::wstring& folder);

  UI::SkinButton changeButton_;
  UI::SkinEdit destinationEdit_;

 protected:
  void createControls() override;
  void throwCreationFailure() override;
  void onNext() override;
  void onControl(int index) override;

 private:
  std::wstring typedFolder();
};

class SelectUsersDialog : public SequencePage {
 public:
  explicit SelectUsersDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;

  UI::SkinRadioButton currentRadioButton_;
  UI::SkinRadioButton allRadioButton_;

 protected:
  void createControls() override;
  void setStartingStates() override;
  void throwCreationFailure() override;
  void onControl(int index) override;
};

class AdditionalTasksDialog : public SequencePage {
 public:
  explicit AdditionalTasksDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;

  UI::SkinCheckbox outlookAddinCheckbox_;
  UI::SkinCheckbox desktopIconCheckbox_;
  UI::SkinCheckbox launchAtStartupCheckbox_;
  // "Optional components:", shown only with the Outlook box under it.
  UI::SkinStatic optionalHeading_;

 protected:
  void createControls() override;
  void throwCreationFailure() override;
  void onNext() override;
};

class ReadyToInstallDialog : public SequencePage {
 public:
  explicit ReadyToInstallDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;
  // Puts the summary of the choices into the info text.
  void buildSummary();

  UI::SkinStatic infoEdit_;

 protected:
  void createControls() override;
  void throwCreationFailure() override;
  void onNext() override { go(Dialogs::InstallProgress); }
};

// The three run pages: a progress bar and a status line; Back and Next stay
// disabled; the run starts when the page is shown and ends on its result page.
class RunProgressDialog : public RunPage {
 public:
  UI::SkinButton* getCancelButton() override { return &cancelButton_; }
  UI::SkinProgressBar* getProgressBar() override { return &progressBar_; }
  CWnd* getStatusText() override { return &statusText_; }

  UI::SkinProgressBar progressBar_;
  UI::SkinStatic statusText_;

  // The Cancel of a run: confirmed, it asks the running installer to stop.
  void onCancelButtonClicked();

 protected:
  using RunPage::RunPage;
  void createControls() override;
  void setStartingStates() override;
  void onCancel() override { onCancelButtonClicked(); }
  // The installer's run on the worker, then `complete` or `failed` shown
  // on the UI thread; the cancel flag is cleared after the run.
  void runAndReport(const std::function<bool()>& run, Dialogs::Enum complete, Dialogs::Enum failed);
};

class InstallProgressDialog : public RunProgressDialog {
 public:
  explicit InstallProgressDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;
  // The whole installation through the page manager; the result page follows.
  virtual void install();

 protected:
  void throwCreationFailure() override;
  // Records the chosen language under the product's key.
  void writeLanguage();
};

class RepairProgressDialog : public RunProgressDialog {
 public:
  explicit RepairProgressDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;
  // Reinstalls the product; 114 or 115 follows.
  void repair();

 protected:
  void throwCreationFailure() override;
  bool runRepair();
};

class RemoveProgressDialog : public RunProgressDialog {
 public:
  explicit RemoveProgressDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;
  // Removes the product; 118 or 119 follows.
  void remove();

 protected:
  void throwCreationFailure() override;
  bool runRemove();
};

// A result page: Back and Cancel disabled; Finish ends the wizard.
class ResultPage : public Page {
 protected:
  using Page::Page;
  void setStartingStates() override;
  void onNext() override { finish(); }
};

class CompleteDialog : public ResultPage {
 public:
  explicit CompleteDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;
  void onLaunchCheckboxClicked();
  void onReadmeCheckboxClicked();

  UI::SkinCheckbox launchCheckbox_;
  UI::SkinCheckbox readmeCheckbox_;

 protected:
  void createControls() override;
  void throwCreationFailure() override;
  void onControl(int index) override;
};

class FailedDialog : public ResultPage {
 public:
  explicit FailedDialog(PropertySheetW* frame);
  PropertyPage* showView(PageManager* pageManager) override;

 protected:
  void throwCreationFailure() override;
};

class MaintenanceWelcomeDialog : public Page {
 public:
  explicit MaintenanceWelcomeDialog(PropertySheetW* frame);

 protected:
  void setStartingStates() override;
  void throwCreationFailure() override;
  void onNext() override { go(Dialogs::MaintenanceChoice); }
  void onCancel() override { confirmAndEndOn(Dialogs::Failed); }
};

class MaintenanceChoiceDialog : public Page {
 public:
  explicit MaintenanceChoiceDialog(PropertySheetW* frame);

  UI::SkinRadioButton repairRadioButton_;
  UI::SkinRadioButton removeRadioButton_;

 protected:
  void createControls() override;
  void setStartingStates() override;
  void throwCreationFailure() override;
  void onBack() override { go(Dialogs::MaintenanceWelcome); }
  void onNext() override;
  void onCancel() override { confirmAndEndOn(Dialogs::Failed); }
  void onControl(int index) override;
};

class ReadyToRepairDialog : public Page {
 public:
  explicit ReadyToRepairDialog(PropertySheetW* frame);

  UI::SkinEdit infoEdit_;

 protected:
  void createControls() override;
  void throwCreationFailure() override;
  void onBack() override { go(Dialogs::MaintenanceChoice); }
  void onNext() override { go(Dialogs::RepairProgress); }
  void onCancel() override { confirmAndEndOn(Dialogs::RepairFailed); }
};

class RepairCompleteDialog : public ResultPage {
 public:
  explicit RepairCompleteDialog(PropertySheetW* frame);

 protected:
  void throwCreationFailure() override;
};

class RepairFailedDialog : public ResultPage {
 public:
  explicit RepairFailedDialog(PropertySheetW* frame);

 protected:
  void throwCreationFailure() override;
};

class ReadyToRemoveDialog : public Page {
 public:
  explicit ReadyToRemoveDialog(PropertySheetW* frame);

 protected:
  void setStartingStates() override;
  void throwCreationFailure() override;
  void onNext() override { go(Dialogs::RemoveProgress); }
  void onCancel() override { confirmAndEndOn(Dialogs::RemoveFailed); }
};

class RemoveCompleteDialog : public ResultPage {
 public:
  explicit RemoveCompleteDialog(PropertySheetW* frame);

 protected:
  void throwCreationFailure() override;
};

class RemoveFailedDialog : public ResultPage {
 public:
  explicit RemoveFailedDialog(PropertySheetW* frame);

 protected:
  void throwCreationFailure() override;
};

}  // namespace Setup
}  // namespace VRQ

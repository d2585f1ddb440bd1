#include "UI/Wizards/ConfigWizardDialog.h"

#include "Controller/Wizards/ConfigWizardController.h"
#include "Controls/CreateChildren.h"
#include "Controls/PreTranslateHelper.h"
#include "Misc/DbgMsg.h"
#include "UI/Wizards/AudioTestPage.h"
#include "UI/Wizards/NetworkInfoPage.h"
#include "UI/Wizards/UserInfoPage.h"
#include "UI/Wizards/VideoTestPage.h"
#include "UI/Wizards/WizardPage.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using Controller::ConfigWizardController;

namespace {

std::vector<std::pair<WizardPage*, int>> wizardPages(int viewId, ConfigWizardController* controller) {
  std::vector<std::pair<WizardPage*, int>> pages;
  if (viewId == ConfigWizardDialog::Id::configWizardDialogID) {
    pages.emplace_back(new WelcomePage(controller), WelcomePage::Id::welcomePageID);
    pages.emplace_back(new UserInfoPage(controller), UserInfoPage::Id::userInfoPageID);
    pages.emplace_back(new NetworkInfoPage(controller), NetworkInfoPage::networkInfoPageID);
    pages.emplace_back(new ConnectionPage(controller), ConnectionPage::connectionPageID);
    pages.emplace_back(new AudioTestPage(controller), AudioTestPage::Id::audioTestPageID);
    pages.emplace_back(new AudioFinishPage(controller), AudioFinishPage::Id::audioFinishPageID);
    if (Data::KeswinIni::instance().showVideoTestInConfigWizard())
      pages.emplace_back(new VideoTestPage(controller), VideoTestPage::videoTestPageID);
  } else {
    pages.emplace_back(new WelcomePage(controller), WelcomePage::Id::audioWelcomePageID);
    pages.emplace_back(new AudioTestPage(controller), AudioTestPage::Id::audioTestPageID);
    pages.emplace_back(new AudioFinishPage(controller), AudioFinishPage::Id::audioFinishPageID);
  }
  return pages;
}

}  // namespace

BEGIN_MESSAGE_MAP(ConfigWizardDialog, SkinDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

ConfigWizardDialog::ConfigWizardDialog(int viewId, ConfigWizardController* controller, CWnd* parent,
                                       PageMaker makePages)
    : ManagedWindow(controller, viewId), viewId_(viewId), makePages_(std::move(makePages)) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
  VRQ_ASSERT(controller_ != 0);
  create(parent);
  // The skin draws the title band: no system caption above it.
  dropSystemCaption();
}

ConfigWizardDialog::~ConfigWizardDialog() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) controller_->viewDetached();
  for (WizardPage* page : pages_) {
    if (::IsWindow(page->GetSafeHwnd())) page->DestroyWindow();
    delete page;
  }
  pages_.clear();
  if (unofferedPage_ && ::IsWindow(unofferedPage_->GetSafeHwnd())) unofferedPage_->DestroyWindow();
  unofferedPage_.reset();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int ConfigWizardDialog::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  try {
    createChildren(
        this, child(backButton_, Id::configWizardBackButton).onClick(&ConfigWizardDialog::onBackButtonClicked),
        child(nextButton_, Id::configWizardNextButton).onClick(&ConfigWizardDialog::onNextButtonClicked),
        child(finishButton_, Id::configWizardFinishButton).onClick(&ConfigWizardDialog::onFinishButtonClicked),
        child(cancelButton_, Id::configWizardCancelButton).onClick(&ConfigWizardDialog::onCancelButtonClicked));
    createPages();
    if (controller_ != nullptr) controller_->viewAttached();
  } catch (const VRQException& e) {
    VRQ_TRACE_ERROR("Throwing CreateConfigWizardDialogException( \"Config Wizard creation failed.\") : " << e.what());
    VRQ_THROW(CreateConfigWizardDialogException("Config Wizard creation failed."));
  }
  return 0;
}

void ConfigWizardDialog::createPages() {
  VRQ_TRACE_FUNCTION();
  const auto made = makePages_ ? makePages_(controller_) : wizardPages(viewId_, controller_);
  // Every page is owned from here on, also when a later one fails.
  for (const auto& entry : made) pages_.push_back(entry.first);
  for (size_t i = 0; i < made.size(); ++i) {
    WizardPage* page = made[i].first;
    page->create(this, made[i].second, 0);
    if (i > 0) page->showPage(false);
  }
  if (!makePages_ && viewId_ == Id::configWizardDialogID &&
      !Data::KeswinIni::instance().showVideoTestInConfigWizard()) {
    unofferedPage_ = std::make_unique<VideoTestPage>(controller_);
    unofferedPage_->create(this, VideoTestPage::videoTestPageID, 0);
    unofferedPage_->ShowWindow(SW_HIDE);
  }
}

void ConfigWizardDialog::doneSkinning() {
  SkinDialog::doneSkinning();
  updateNavButtons();
  for (WizardPage* page : pages_) page->init();
}

bool ConfigWizardDialog::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("showState=" << showState);
  VRQ_TRACE_ERROR("Invalid show state:" << showState);
  return true;
}

void ConfigWizardDialog::updateNavButtons() {
  nextButton_.EnableWindow(TRUE);
  backButton_.EnableWindow(TRUE);
  finishButton_.EnableWindow(FALSE);
  cancelButton_.EnableWindow(TRUE);
  const int last = static_cast<int>(pages_.size()) - 1;
  if (currentPage_ == 0) {
    backButton_.EnableWindow(FALSE);
    nextButton_.SetFocus();
  }
  if (currentPage_ == last) {
    nextButton_.EnableWindow(FALSE);
    finishButton_.EnableWindow(TRUE);
    finishButton_.SetFocus();
  }
  // Return in a field goes on as Next does, and finishes on the last page.
  SendMessage(DM_SETDEFID, currentPage_ == last ? Id::configWizardFinishButton : Id::configWizardNextButton);
}

void ConfigWizardDialog::navigatePage(bool forward) {
  VRQ_TRACE_FUNCTION_ARGS("forward=" << forward);
  if (pages_.empty()) return;
  if (!pages_[currentPage_]->canLeavePage()) return;
  pages_[currentPage_]->showPage(false);
  const int last = static_cast<int>(pages_.size()) - 1;
  currentPage_ += forward ? 1 : -1;
  if (currentPage_ > last) currentPage_ = last;
  if (currentPage_ < 0) currentPage_ = 0;
  updateNavButtons();
  pages_[currentPage_]->showPage(true);
  // A page between the first and the last takes the keyboard into its first
  // field, where a person goes on typing; Tab then runs through the page
  // before the buttons. The first field is the first in the page's tab
  // order: the z-order puts the field the skin placed last on top.
  if (currentPage_ > 0 && currentPage_ < last) {
    if (HWND first = PreTranslateHelper::findFirstField(pages_[currentPage_]->GetSafeHwnd(), 0)) ::SetFocus(first);
  }
}

void ConfigWizardDialog::onBackButtonClicked() { navigatePage(false); }

void ConfigWizardDialog::onNextButtonClicked() { navigatePage(true); }

void ConfigWizardDialog::onFinishButtonClicked() {
  VRQ_TRACE_FUNCTION();
  if (!pages_.empty()) pages_[currentPage_]->showPage(false);
  {
    // The pages' settings reach the profile whole or not at all; a caller
    // that stores more with them holds its own batch around the wizard.
    Data::PreferencesManager& prefs = Data::PreferencesManager::instance();
    const bool own = !prefs.inBatch();
    if (own) prefs.beginBatch();
    for (WizardPage* page : pages_) page->saveData();
    if (own) prefs.endBatch();
  }
  endDialog(Finished);
}

void ConfigWizardDialog::onCancelButtonClicked() {
  VRQ_TRACE_FUNCTION();
  // Hiding the page stops a running audio test.
  if (!pages_.empty()) pages_[currentPage_]->showPage(false);
  endDialog(Cancelled);
}

void ConfigWizardDialog::OnClose() { onCancelButtonClicked(); }

void registerConfigWizardViews(ViewManager& views, std::function<ConfigWizardController*()> makeController) {
  for (const int id : {ConfigWizardDialog::Id::configWizardDialogID, ConfigWizardDialog::Id::audioWizardDialogID}) {
    ViewKind kind;
    kind.makeController = [makeController](const ViewCreation&) -> Controller::IController* {
      return makeController ? makeController() : new ConfigWizardController;
    };
    kind.makeView = [id](const ViewCreation& creation) -> IManagedView* {
      return new ConfigWizardDialog(id, static_cast<ConfigWizardController*>(creation.controller),
                                    creation.parentWindow);
    };
    views.registerViewKind(id, kind);
  }
}

}  // namespace UI
}  // namespace VRQ

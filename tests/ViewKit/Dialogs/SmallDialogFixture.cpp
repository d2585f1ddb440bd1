#include "SmallDialogFixture.h"

#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Dialogs/SmallDialogViews.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "support/MessagePump.h"

namespace dialogtest {

SmallDialogFixture::SmallDialogFixture() {
  VRQ::Skin::SkinManager& skins = VRQ::Skin::SkinManager::instance();
  VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
  VRQTest::useDefaultTheme(names_);
  views_.reset(new VRQ::UI::ViewManager(&host_, skins));
  views_->setRememberedAnswerStore(&answers_);
  VRQ::UI::registerSmallDialogViews(*views_);
  VRQ::setUIUtilsServices(views_.get(), &recursiveQueue_);
  answerBox_ = [](win::ModalLoop& loop) { loop.end(IDOK); };
  modalAnswer_.reset(new win::ScopedModalAnswer([this](win::ModalLoop& loop) {
    shown_.push_back(loop.description);
    if (loop.kind() == win::ModalKind::MessageBox || !drive_) {
      answerBox_(loop);
      return;
    }
    const std::function<void(HWND)> drive = drive_;
    drive(loop.window());
    // A dialog the test left running ends as aborted.
    if (!loop.hasEnded()) loop.end(-1);
  }));
}

SmallDialogFixture::~SmallDialogFixture() {
  VRQ::setUIUtilsServices(nullptr, nullptr);
  views_->destroyAllViews();
  views_->destroyAllControllers();
  views_.reset();
  VRQTest::pumpUntilIdle();
  VRQTest::leaveDefaultTheme();
}

int SmallDialogFixture::runDialog(unsigned long dialogId, void* data, const std::function<void(HWND)>& drive) {
  drive_ = drive;
  const int result = views_->showModalDialog(dialogId, &asker_, data);
  drive_ = nullptr;
  return result;
}

void typeChars(HWND edit, const std::wstring& text) {
  for (wchar_t c : text) ::SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
}

HWND item(HWND dialog, int id) {
  // The skin puts the controls into the window's main container.
  CWnd* found = CWnd::FromHandle(dialog)->GetDescendantWindow(id);
  HWND control = found ? found->m_hWnd : nullptr;
  EXPECT_NE(nullptr, control) << "control " << id;
  return control;
}

void click(HWND button) { ::SendMessageW(button, BM_CLICK, 0, 0); }

}  // namespace dialogtest

// The language chooser and every page of the wizard, drawn with the test
// font, as their reference pictures. The run pages are drawn halfway
// through a run (their runs are left out).

#include <gtest/gtest.h>

#include <win/modal.h>
#include <win/testing.h>

#include <string>

#include "Setup/SelectCulture.h"
#include "WizardWorld.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"

namespace {

using namespace VRQ::Setup;
using SetupTest::click;

// drawn() repaints the frame with all its children, drains the message queue and compares the
// frame's window with the named picture under SETUP_TEST_DATA. It hands the outcome back as an
// assertion result, so that the failure is reported in the calling test, under its trace of the
// page.
struct WizardPictures : SetupTest::WizardWorld {
  ::testing::AssertionResult drawn(const std::string& name) {
    // Made before the repaint and alive until the comparison, so that the windows are drawn under
    // it.
    VRQTest::ReferenceLook look;
    ::RedrawWindow(pages.getPropertySheet()->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    VRQTest::pumpUntilIdle();
    return look.drawnAsReference(pages.getPropertySheet()->GetSafeHwnd(), SETUP_TEST_DATA, name);
  }
};

TEST_F(WizardPictures, EveryPageIsDrawnAsItsReference) {
  for (int id = 101; id <= 120; ++id) {
    const auto page = static_cast<Dialogs::Enum>(id);
    // The ids 101 to 120 are twenty pages, so seventeen are compared here.
    if (page == Dialogs::InstallProgress || page == Dialogs::RepairProgress || page == Dialogs::RemoveProgress) continue;
    SCOPED_TRACE(id);
    pages.setCurrentState(page);
    // The licence accepted, as a user about to go on sees it.
    if (page == Dialogs::License) click(this->page<LicenseDialog>(page).acceptRadioButton_);
    EXPECT_TRUE(drawn("wizard-" + std::to_string(id) + ".png"));
  }
  takeQuit();
}

TEST_F(WizardPictures, TheRunPagesAreDrawnHalfwayThroughARun) {
  for (Dialogs::Enum id : {Dialogs::InstallProgress, Dialogs::RepairProgress, Dialogs::RemoveProgress}) {
    SCOPED_TRACE(id);
    pages.setCurrentState(Dialogs::Welcome);
    // The page manager still holds Welcome as its current page. Only its view is hidden, so that
    // the run page can be shown without a switch to it.
    pages.getCurrentState()->hideView();
    auto& run = page<RunProgressDialog>(id);
    run.ShowWindow(SW_SHOW);
    run.resetProgress(100, ProgressBarDirection::Forward);
    run.updateProgress(40);
    run.setProgressText(L"Copying new files");
    run.backButton_.EnableWindow(FALSE);
    run.nextButton_.EnableWindow(FALSE);
    EXPECT_TRUE(drawn("wizard-" + std::to_string(id) + ".png"));
    run.ShowWindow(SW_HIDE);
  }
}

TEST_F(WizardPictures, TheLanguageChooserIsDrawnAsItsReference) {
  SelectCulture chooser(nullptr);
  ::testing::AssertionResult same = ::testing::AssertionFailure() << "the chooser did not come up";
  // DoModal returns only once the dialog has ended, so the picture is taken from inside its loop.
  // The result starts as a failure: a chooser that never appears cannot pass.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    VRQTest::ReferenceLook look;
    ::UpdateWindow(loop.window());
    VRQTest::pumpUntilIdle();
    same = look.drawnAsReference(loop.window(), SETUP_TEST_DATA, "select-culture.png");
    ::SendMessageW(loop.window(), WM_COMMAND, IDOK, 0);
    // Should IDOK not have ended the dialog, the loop is ended here so that DoModal still returns.
    if (!loop.hasEnded()) loop.end(-1);
  });
  chooser.DoModal();
  EXPECT_TRUE(same);
}

}  // namespace

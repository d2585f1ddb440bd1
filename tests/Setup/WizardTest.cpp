// The page manager, the wizard frame and the pages: their registry, the
// skin names, the finish, the close request, the installer's message boxes
// and the navigation over the screen switches.

#include <gtest/gtest.h>

#include <kernel/shellapi.h>
#include <kernel/shutdown.h>
#include <kernel/utf8.h>
#include <msi.h>
#include <shlobj.h>
#include <win/dialogs.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "Setup/ExtractionManager.h"
#include "Skin/ParseLocationInfo.h"
#include "WizardWorld.h"
#include "platform/msi/MsiPackages.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"

namespace {

using namespace VRQ::Setup;
using SetupTest::checked;
using SetupTest::click;
using SetupTest::enabled;
using SetupTest::windowText;

// The order in which the frame makes its pages, which is not the order of their ids: the users
// page stands fifth here, while the skin SelectUsersDialog.xml belongs to id 120. Several tests
// also use the table to look up every page once.
const Dialogs::Enum kTableOrder[] = {
    Dialogs::Welcome,         Dialogs::License,       Dialogs::Readme,         Dialogs::DestFolder,
    Dialogs::SelectUsers,     Dialogs::AdditionalTasks, Dialogs::ReadyToInstall, Dialogs::InstallProgress,
    Dialogs::Complete,        Dialogs::Failed,        Dialogs::MaintenanceWelcome, Dialogs::MaintenanceChoice,
    Dialogs::ReadyToRepair,   Dialogs::RepairProgress, Dialogs::RepairComplete, Dialogs::RepairFailed,
    Dialogs::ReadyToRemove,   Dialogs::RemoveProgress, Dialogs::RemoveComplete, Dialogs::RemoveFailed};

// The fixture puts a recorder in place of the shell launcher, so that a finish starts no program.
// Each launch becomes one line, the arguments joined by blanks and then the folder: {"open",
// "a.rtf"} in /tmp is kept as "open a.rtf in /tmp". Close requests and keys are sent as window
// messages, so that they pass through the frame's and the pages' own handlers.
struct Wizard : SetupTest::WizardWorld {
  // What shell execute would have started, and in which folder.
  std::vector<std::string> started;
  // Initialising the member installs the recorder and keeps the launcher it replaced. The recorder
  // writes into started through this, so started has to be declared before it and the recorder
  // must not outlive the fixture.
  win::ShellLauncher previous = win::setShellLauncher([this](const std::vector<std::string>& argv,
                                                             const std::string& directory) {
    std::string line;
    for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
    started.push_back(line + " in " + directory);
    return true;
  });
  ~Wizard() override {
    // The old launcher goes back before the members are destroyed, since the recorder would
    // otherwise write into a vector that is gone. Exit requests left by a test are then taken, so
    // that they do not reach the next one.
    win::setShellLauncher(previous);
    win::takeExitWindowsRequests();
  }
  // SendMessage returns only when the request has been handled, so a test can look at the page and
  // the boxes straight after the call.
  void close() { ::SendMessageW(pages.getPropertySheet()->GetSafeHwnd(), WM_CLOSE, 0, 0); }
  // A key pressed where the keyboard is, handed on as the program's message
  // loop does: first to the windows from the focus up to the frame.
  void press(UINT key, bool shift = false) {
    // A key-down message does not say whether Shift is held. Shift is therefore injected as a key
    // of its own, and the queue drained, before the key itself is handed on.
    if (shift) {
      win::InjectKey(VK_SHIFT, true);
      VRQTest::pumpUntilIdle();
    }
    MSG msg{};
    msg.hwnd = ::GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    // A message taken by the pre-translation must not be dispatched as well, or the focused
    // control would act on the same key a second time.
    if (!app_->PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    if (shift) win::InjectKey(VK_SHIFT, false);
    VRQTest::pumpUntilIdle();
  }
};

// Carries two things through the single LPARAM of EnumChildWindows: the frame to check against and
// the list to fill. It can live on the caller's stack, because the enumeration is over when
// EnumChildWindows returns.
struct Children {
  HWND frame;
  std::vector<int> ids;
};

// Called for every descendant of the frame, so the pages' controls come by as well. The id range
// keeps 101 and 120 and drops a control such as 1024; the root check drops a window that does not
// lie in this frame.
BOOL CALLBACK addPage(HWND child, LPARAM list) {
  auto* children = reinterpret_cast<Children*>(list);
  const int id = ::GetDlgCtrlID(child);
  // The pages lie in the frame's main container.
  if (id >= 101 && id <= 120 &&
      ::GetAncestor(child, GA_ROOT) == children->frame)
    children->ids.push_back(id);
  // TRUE goes on to the next window; FALSE would end the enumeration at the first one.
  return TRUE;
}

// The frame's pages in the order they were made.
std::vector<int> pageChildren(HWND frame) {
  Children children{frame, {}};
  ::EnumChildWindows(frame, &addPage, reinterpret_cast<LPARAM>(&children));
  return children.ids;
}

// Compares the windows themselves with the table, then the registry with the windows: the page
// registered under an id must have a window with that same control id.
TEST_F(Wizard, TheFrameHoldsTheTwentyPagesInTheTablesOrder) {
  std::vector<int> expected(std::begin(kTableOrder), std::end(kTableOrder));
  std::vector<int> ids = pageChildren(pages.getPropertySheet()->GetSafeHwnd());
  // The window list runs from the top of the pile, the last page made.
  std::reverse(ids.begin(), ids.end());
  EXPECT_EQ(ids, expected);
  for (Dialogs::Enum id : kTableOrder) {
    ASSERT_NE(pages.getDialog(id), nullptr) << id;
    EXPECT_EQ(::GetDlgCtrlID(pages.getDialog(id)->GetSafeHwnd()), id);
  }
  EXPECT_EQ(pages.getPropertySheet()->getSkinFileName(), L"PropertySheet.xml");
  EXPECT_EQ(pages.getUserOptions().getInstallFolder(), L"c:\\Program Files\\Corvane Orvelle\\");
  // One failure for each recorded line, so that the report gives the text of each skin error
  // rather than a bare count.
  for (const std::wstring& error : pages.getSkinningErrors()) ADD_FAILURE() << win::toUtf8(error);
}

// PropertySheet is a value of the same enumeration but has no entry in the page registry. The
// lookup answers null and logs the failed condition as an error; the loop at the end shows that
// the twenty real pages are still found.
TEST_F(Wizard, TheFramesViewIdFindsNoPageAndChangesNothing) {
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_EQ(pages.getDialog(Dialogs::PropertySheet), nullptr);
  EXPECT_TRUE(capture.logger().contains("pageRegistry_.find ( dialog ) != pageRegistry_.end ( )"));
  for (Dialogs::Enum id : kTableOrder) EXPECT_NE(pages.getDialog(id), nullptr);
}

// Names are asked for in lower case, and registering folds them too: SomeNewControl is added and
// found as somenewcontrol. An unknown name gives -1. Skin files go by number, where 100 is the
// frame and 101 to 120 are the pages.
TEST_F(Wizard, ComponentIdsAreFoundByTheirLowerCaseNames) {
  EXPECT_EQ(pages.onRetrieveComponentId(L"welcomepage"), 101);
  EXPECT_EQ(pages.onRetrieveComponentId(L"licenseacceptradiobutton"), 1024);
  EXPECT_EQ(pages.onRetrieveComponentId(L"selectusersallradiobutton"), 1204);
  EXPECT_EQ(pages.onRetrieveComponentId(L"addtaskslaunchatstartupcheckbox"), 1055);
  EXPECT_EQ(pages.onRetrieveComponentId(L"nosuchcontrol"), -1);
  pages.addResourceNameValuePair(L"SomeNewControl", 4242);
  EXPECT_EQ(pages.onRetrieveComponentId(L"somenewcontrol"), 4242);
  EXPECT_EQ(pages.onRetrieveSkinFilename(100), L"PropertySheet.xml");
  EXPECT_EQ(pages.onRetrieveSkinFilename(105), L"AddTasksDialog.xml");
  EXPECT_EQ(pages.onRetrieveSkinFilename(120), L"SelectUsersDialog.xml");
}

TEST_F(Wizard, ParseErrorsAreRecordedOneLineEach) {
  // Only the lines added from here on are compared, so that whatever was recorded while the wizard
  // was set up does not count.
  const std::size_t before = pages.getSkinningErrors().size();
  VRQ::Skin::ParseLocationInfo at;
  at.valid = true;
  at.fileName = L"PropertySheet.xml";
  at.line = 12;
  at.column = 4;
  pages.onParseError(at, VRQ::Skin::ParseErrorType::Recoverable);
  pages.onParseError(VRQ::Skin::ParseLocationInfo(), VRQ::Skin::ParseErrorType::General);
  pages.onParseError(at, VRQ::Skin::ParseErrorType::Fatal);
  const std::vector<std::wstring> lines(pages.getSkinningErrors().begin() + static_cast<long>(before),
                                        pages.getSkinningErrors().end());
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"PropertySheet.xml(12, 4) : Recoverable", L"n/a(0, 0) : General",
                                              L"PropertySheet.xml(12, 4) : Fatal"}));
}

// Mode 0 returns null and leaves the wizard without a current page. Modes 1 and 2 both return the
// frame and begin at Welcome, so mode 2 does not open the maintenance welcome page; what differs
// here is the mode read back afterwards.
TEST_F(Wizard, ExecuteShowsTheWelcomePageInBothModesAndNothingOtherwise) {
  // Hidden beforehand, so that mode 0 is seen to leave the frame hidden and mode 1 to bring it up.
  pages.getPropertySheet()->ShowWindow(SW_HIDE);
  EXPECT_EQ(pages.execute(0), nullptr);
  EXPECT_FALSE(pages.getPropertySheet()->IsWindowVisible());
  EXPECT_EQ(pages.getCurrentState(), nullptr);
  for (int mode : {1, 2}) {
    EXPECT_EQ(pages.execute(mode), pages.getPropertySheet()) << mode;
    EXPECT_EQ(current(), Dialogs::Welcome) << mode;
    EXPECT_TRUE(pages.getPropertySheet()->IsWindowVisible());
    EXPECT_TRUE(pages.getDialog(Dialogs::Welcome)->IsWindowVisible());
    EXPECT_FALSE(pages.getDialog(Dialogs::MaintenanceWelcome)->IsWindowVisible());
    EXPECT_EQ(pages.getExecutionMode(), mode);
  }
}

// A page knows its page manager only while it is shown: showing sets the pointer and the switch to
// License clears it on Welcome. Code in a page cannot count on getPageManager() once the page has
// been left.
TEST_F(Wizard, SwitchingToTheCurrentPageShowsItAgain) {
  PropertyPage* welcome = pages.setCurrentState(Dialogs::Welcome);
  ASSERT_EQ(welcome, pages.getDialog(Dialogs::Welcome));
  // Old and new page are the same here. Hiding the old one after showing the new one would leave
  // the wizard empty, so the page must end up visible.
  EXPECT_EQ(pages.setCurrentState(welcome), welcome);
  EXPECT_TRUE(welcome->IsWindowVisible());
  EXPECT_EQ(welcome->getPageManager(), &pages);
  EXPECT_EQ(pages.getCurrentState(), welcome);
  pages.setCurrentState(Dialogs::License);
  EXPECT_FALSE(welcome->IsWindowVisible());
  EXPECT_EQ(welcome->getPageManager(), nullptr) << "hidden, it forgets the page manager";
}

TEST_F(Wizard, AWorkerQueuesTheSwitchForTheUiThread) {
  pages.setCurrentState(Dialogs::Welcome);
  std::thread worker([this] { pages.queueCurrentState(Dialogs::License); });
  // After join() the switch has certainly been queued, so finding Welcome still current proves
  // that it waits for the UI thread rather than being carried out by the worker.
  worker.join();
  EXPECT_EQ(current(), Dialogs::Welcome) << "not before the UI thread runs its queue";
  EXPECT_TRUE(runUntil([this] { return current() == Dialogs::License; }));
}

// Switching to a null page finishes the wizard. The readme is started before the launcher, both in
// the install folder, and the paths get exactly one separator: /x and /x/ both lead to
// /x/INFORMATION.rtf. As no restart was requested, no box and no exit request follow, but the quit
// does.
TEST_F(Wizard, FinishingOpensTheReadmeThenStartsTheLauncherAndAsksNothing) {
  const std::string folder = prefix() + "/";
  VRQTest::writeFile(folder + "INFORMATION.rtf", "{\\rtf1 read me}");
  ::mkdir((folder + "bin").c_str(), 0755);
  VRQTest::writeFile(folder + "bin/Olvaran", "#!/bin/sh\n");
  ::chmod((folder + "bin/Olvaran").c_str(), 0755);
  // The folder page takes a folder as typed, with or without its separator.
  for (const std::string& typed : {folder, prefix()}) {
    SCOPED_TRACE(typed);
    started.clear();
    pages.getUserOptions().setInstallFolder(win::fromUtf8(typed));
    pages.getUserOptions().setShowReadme(true);
    pages.getUserOptions().setLaunchAfterInstall(true);
    pages.setCurrentState(Dialogs::Complete);
    EXPECT_EQ(pages.setCurrentState(static_cast<PropertyPage*>(nullptr)), nullptr);
    ASSERT_EQ(started.size(), 2u);
    // The path is searched for within the line, so that arguments in front of it do not matter.
    EXPECT_NE(started[0].find(folder + "INFORMATION.rtf in " + typed), std::string::npos) << started[0];
    EXPECT_NE(started[1].find(folder + "bin/Olvaran in " + typed), std::string::npos) << started[1];
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(takeQuit());
    EXPECT_TRUE(win::takeExitWindowsRequests().empty());
  }
}

// The restart request latches: false after true leaves it true, so a later step that needs no
// restart cannot undo an earlier one that does. It also outlives the first finish, which is why
// the second one asks again. No ends the wizard without an exit request, Yes ends it with exactly
// one.
TEST_F(Wizard, ARestartIsAskedForAndOnlyYesRequestsIt) {
  pages.updateRequestedRebootState(true);
  pages.updateRequestedRebootState(false);
  EXPECT_TRUE(pages.getRequestedRebootState()) << "never cleared";
  buttons = {IDNO};
  pages.setCurrentState(static_cast<PropertyPage*>(nullptr));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, VRQ::Data::ResourcesManager::instance().getString(L"COMPLETE_REBOOT_REQUEST"));
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(win::takeExitWindowsRequests().empty());
  EXPECT_TRUE(takeQuit());
  buttons = {IDYES};
  pages.setCurrentState(static_cast<PropertyPage*>(nullptr));
  const auto requests = win::takeExitWindowsRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].flags, static_cast<UINT>(EWX_REBOOT));
  EXPECT_EQ(requests[0].reason, SHTDN_REASON_FLAG_PLANNED | SHTDN_REASON_MAJOR_SOFTWARE | SHTDN_REASON_MINOR_INSTALLATION);
  EXPECT_TRUE(takeQuit());
}

// The missing main window is logged as an error but must not swallow the question: confirmCancel()
// still returns true for Yes and false for No.
TEST_F(Wizard, TheCancelQuestionWithoutAMainWindowIsAskedAllTheSame) {
  app_->m_pMainWnd = nullptr;
  VRQTest::ScopedCapture capture("ERROR");
  // The answers are used up in order, Yes for the first question and No for the second.
  buttons = {IDYES, IDNO};
  EXPECT_TRUE(pages.confirmCancel());
  EXPECT_FALSE(pages.confirmCancel());
  EXPECT_TRUE(capture.logger().contains("theApp.m_pMainWnd != NULL"));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, L"Are you sure you want to cancel the installation?");
  EXPECT_EQ(boxes[0].caption, L"Corvane Orvelle - Installation Wizard");
  EXPECT_EQ(pages.getCancel(), false) << "the caller sets the flag";
}

// ---- the frame ----

TEST_F(Wizard, TheFrameCannotBeResizedAndOpensCentred) {
  pages.execute(1);
  CWnd* frame = pages.getPropertySheet();
  const LONG style = ::GetWindowLongW(frame->GetSafeHwnd(), GWL_STYLE);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  RECT window{};
  frame->GetWindowRect(&window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(frame->GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  // Centres are compared, with one pixel allowed for integer division. A window 501 wide in a work
  // area from 0 to 1000 lies from 249 to 750; its centre comes out as 499 and that of the work
  // area as 500.
  EXPECT_LE(std::abs((window.left + window.right) / 2 - (work.left + work.right) / 2), 1);
  EXPECT_LE(std::abs((window.top + window.bottom) / 2 - (work.top + work.bottom) / 2), 1);
  RECT client{};
  frame->GetClientRect(&client);
  // Measured on the client area, which leaves out the borders and the title bar, so the numbers
  // hold however wide those are.
  EXPECT_EQ(client.right - client.left, 499);
  EXPECT_EQ(client.bottom - client.top, 346);
}

// On the six end pages the close request finishes the wizard at once. The second round sets the
// cancel flag to show that the end page counts first: during a run the same flag makes a close
// request do nothing, and here that would leave the user unable to close the window.
TEST_F(Wizard, ClosingOnAnEndPageEndsWithoutAQuestionEvenWhileCancelling) {
  for (bool cancelling : {false, true}) {
    for (Dialogs::Enum end : {Dialogs::Complete, Dialogs::Failed, Dialogs::RepairComplete, Dialogs::RepairFailed,
                              Dialogs::RemoveComplete, Dialogs::RemoveFailed}) {
      SCOPED_TRACE(std::to_string(end) + (cancelling ? " cancelling" : ""));
      pages.setCurrentState(end);
      pages.setCancel(cancelling);
      close();
      EXPECT_EQ(pages.getCurrentState(), nullptr);
      EXPECT_TRUE(takeQuit());
    }
  }
  EXPECT_TRUE(boxes.empty());
  pages.setCancel(false);
}

// No leaves the page as it was and posts no quit. Yes finishes directly, without passing through
// the Failed page as the page's own Cancel button does. The cancel flag stays clear, since there
// is no run to be told.
TEST_F(Wizard, ClosingElsewhereAsksAndYesEndsTheWizardNoChangesNothing) {
  pages.setCurrentState(Dialogs::DestFolder);
  buttons = {IDNO};
  close();
  EXPECT_EQ(current(), Dialogs::DestFolder);
  EXPECT_FALSE(takeQuit());
  buttons = {IDYES};
  close();
  EXPECT_EQ(pages.getCurrentState(), nullptr);
  EXPECT_TRUE(takeQuit());
  EXPECT_FALSE(pages.getCancel());
  EXPECT_EQ(boxes.size(), 2u);
}

// A run page whose run the test leaves out: the close request's answer
// alone is looked at.
struct IdleRunPage : ProgressDialogBase {
  // Calls PropertyPage's version directly and so passes over what ProgressDialogBase does when it
  // is shown. The page has no controls, hence the null pointers below.
  PropertyPage* showView(PageManager* pageManager) override { return PropertyPage::showView(pageManager); }
  std::wstring getSkinFileName() override { return L""; }
  void populateResourceNameValueMap(PageManager&) override {}
  VRQ::UI::SkinButton* getCancelButton() override { return nullptr; }
  VRQ::UI::SkinProgressBar* getProgressBar() override { return nullptr; }
  CWnd* getStatusText() override { return nullptr; }
};

// During a run Yes only sets the cancel flag. The page stays current and no quit is posted, so
// that the run can notice the flag and come to its own end. While the flag is set, further close
// requests are dropped without a question.
TEST_F(Wizard, ClosingDuringARunAndAnsweringYesOnlyAsksTheRunToStop) {
  IdleRunPage running;
  pages.setCurrentState(&running);
  buttons = {IDYES};
  close();
  EXPECT_TRUE(pages.getCancel());
  EXPECT_EQ(pages.getCurrentState(), &running) << "the page stays";
  close();
  EXPECT_EQ(boxes.size(), 1u) << "the flag is set: a second close asks nothing";
  EXPECT_FALSE(takeQuit());
  pages.setCancel(false);
  // The run page lives on this test's stack. The manager has to be moved to one of its own pages
  // before that object is destroyed, or its current page would be a dangling pointer.
  pages.setCurrentState(Dialogs::Welcome);
}

TEST_F(Wizard, AClosePendingOnAnOpenBoxOfThePageIsDropped) {
  // The installer's thread is inside a handler of the page (it holds the
  // lock, say for a box): the close request does not wait for it.
  pages.setCurrentState(Dialogs::DestFolder);
  PropertyPage* page = pages.getCurrentState();
  // Two promises set the order of the threads: held says that the lock is taken, so that close()
  // is sure to meet it, and answered lets the other thread give it back. If close() waited for the
  // lock, answered would never be set and the test would hang.
  std::promise<void> held;
  std::promise<void> answered;
  std::thread handler([page, &held, &answered] {
    page->getLock().acquire();
    held.set_value();
    answered.get_future().wait();
    page->getLock().release();
  });
  held.get_future().wait();
  close();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(current(), Dialogs::DestFolder);
  answered.set_value();
  // Joined before the second close request, so that the lock is certainly free by then.
  handler.join();
  buttons = {IDYES};
  close();
  EXPECT_EQ(boxes.size(), 1u) << "once the box is answered the close request works";
  EXPECT_TRUE(takeQuit());
}

// The button pressed is the return value, so that Retry and Cancel reach the installer as they
// are. Error, warning and disk space boxes take their caption from the kind of message, whereas a
// user message is its own caption. Five answers are laid out for the five boxes.
TEST_F(Wizard, TheInstallersBoxesAreOwnedByThePageAndCaptionedByKey) {
  PropertyPage* page = pages.setCurrentState(Dialogs::Welcome);
  buttons = {IDRETRY, IDCANCEL, IDOK, IDOK, IDOK};
  EXPECT_EQ(page->onInstallerError(MB_RETRYCANCEL | MB_ICONERROR, L"Disk full"), IDRETRY);
  EXPECT_EQ(page->onInstallerError(MB_RETRYCANCEL | MB_ICONERROR, L"Disk full"), IDCANCEL);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, L"Error");
  EXPECT_EQ(boxes[0].text, L"Disk full");
  // Owned by the page, so by the frame it lies in (an owner is a top-level window).
  EXPECT_EQ(boxes[0].owner, ::GetAncestor(page->GetSafeHwnd(), GA_ROOT));
  EXPECT_EQ(page->onInstallerUser(MB_OK, L"Own words"), IDOK);
  EXPECT_EQ(boxes[2].caption, L"Own words");
  page->onInstallerWarning(MB_OK, L"w");
  EXPECT_EQ(boxes[3].caption, L"Warning");
  page->onInstallerOutOfDiskSpace(MB_OK, L"o");
  EXPECT_EQ(boxes[4].caption, L"Out of disk space");
  // The rest is answered 1 and shows nothing.
  EXPECT_EQ(page->onInstallerInfo(0, L"i"), 1);
  EXPECT_EQ(page->onInstallerFilesInUse(0, L"f"), 1);
  EXPECT_EQ(page->onInstallerActionStart(L"t", L"a", L"d"), 1);
  EXPECT_EQ(page->onInstallerActionData(L"d"), 1);
  EXPECT_EQ(page->onInstallerCommonDataLanguage(1033, 1252), 1);
  EXPECT_EQ(page->onInstallerCommonDataCaption(L"c"), 1);
  EXPECT_EQ(page->onInstallerCommonDataCancelShow(true), 1);
  EXPECT_EQ(page->onInstallerInitialize(), 1);
  EXPECT_EQ(page->onInstallerTerminate(), 1);
  EXPECT_EQ(page->onInstallerShowDialog(L"x"), 1);
  // Still five: none of the ten calls above has opened a box.
  EXPECT_EQ(boxes.size(), 5u);
}

// A reset sets the total and the direction, while an addition only raises the total: 100 and 50
// give 150, still Backward. The next reset puts 30 in its place and does not arrive at 180.
TEST_F(Wizard, AnAdditionAfterAResetGrowsTheTotalAndALaterResetReplacesIt) {
  PropertyPage* page = pages.getDialog(Dialogs::Welcome);
  EXPECT_EQ(page->onInstallerProgressReset(100, ProgressBarDirection::Backward, true), 1);
  EXPECT_EQ(page->onInstallerProgressAddition(50), 1);
  EXPECT_EQ(page->getProgressTotal(), 150);
  EXPECT_EQ(page->getDirection(), ProgressBarDirection::Backward);
  // Stores the step size and whether a step is taken on action data; neither is part of the total.
  page->onInstallerProgressAction(12, true);
  EXPECT_EQ(page->getTicksPerStep(), 12);
  EXPECT_TRUE(page->getStepOnActionData());
  page->onInstallerProgressReset(30, ProgressBarDirection::Forward, false);
  EXPECT_EQ(page->getProgressTotal(), 30);
}

// ---- the pages ----

TEST_F(Wizard, WithEverySwitchOffNextOnWelcomeGoesToReadyAndBackComesHome) {
  // A page switched off is left out in both directions, so with all five off Welcome and
  // ReadyToInstall become neighbours. Back on Welcome is disabled, as no page lies before it.
  useScreens("[Screens]\nshowLicense=0\nshowReadMe=0\nshowDestinationFolder=0\nshowAdditionalTasks=0\n"
             "showSelectUsersDialog=0\n");
  pages.setCurrentState(Dialogs::Welcome);
  click(page<WelcomeDialog>(Dialogs::Welcome).nextButton_);
  EXPECT_EQ(current(), Dialogs::ReadyToInstall);
  click(page<ReadyToInstallDialog>(Dialogs::ReadyToInstall).backButton_);
  EXPECT_EQ(current(), Dialogs::Welcome);
  EXPECT_FALSE(enabled(page<WelcomeDialog>(Dialogs::Welcome).backButton_));
}

TEST_F(Wizard, EveryPageOfTheSequenceIsVisitedWithEverySwitchOn) {
  // Only the users page has to be switched on by name; the other screens are shown when the
  // settings do not mention them.
  useScreens("[Screens]\nshowSelectUsersDialog=1\n");
  // The users page needs the page manager's consent besides its switch, so both are set for it to
  // appear.
  pages.setCanDisplaySelectUsersDialogForTests(1);
  pages.setCurrentState(Dialogs::Welcome);
  const Dialogs::Enum forward[] = {Dialogs::License, Dialogs::Readme, Dialogs::DestFolder, Dialogs::SelectUsers,
                                   Dialogs::AdditionalTasks, Dialogs::ReadyToInstall};
  // Accepted while the licence page is still hidden. Its Next is disabled until then, and the loop
  // below would stay on that page.
  click(page<LicenseDialog>(Dialogs::License).acceptRadioButton_);
  for (Dialogs::Enum next : forward) {
    PropertyPage* shown = pages.getCurrentState();
    // The cast is not checked at run time; it holds because the pages of this sequence derive from
    // Page.
    click(static_cast<Page*>(shown)->nextButton_);
    EXPECT_EQ(current(), next);
  }
  // The wizard stands on the last entry, so the walk back begins at the one before it: the first
  // Back leads to AdditionalTasks, the last one in the loop to License. Welcome is not in the list
  // and is checked on its own.
  for (auto it = std::rbegin(forward) + 1; it != std::rend(forward); ++it) {
    click(static_cast<Page*>(pages.getCurrentState())->backButton_);
    EXPECT_EQ(current(), *it);
  }
  click(page<LicenseDialog>(Dialogs::License).backButton_);
  EXPECT_EQ(current(), Dialogs::Welcome);
}

// The manager's refusal outweighs the switch. Next on the folder page and Back on the tasks page
// have to decide alike, or Back would land on a page that Next had never shown.
TEST_F(Wizard, TheUsersPageIsSkippedBothWaysWhenThePageManagerRefusesIt) {
  useScreens("[Screens]\nshowLicense=0\nshowReadMe=0\nshowSelectUsersDialog=1\n");
  pages.setCanDisplaySelectUsersDialogForTests(0);
  pages.setCurrentState(Dialogs::DestFolder);
  click(page<DestFolderDialog>(Dialogs::DestFolder).nextButton_);
  EXPECT_EQ(current(), Dialogs::AdditionalTasks);
  click(page<AdditionalTasksDialog>(Dialogs::AdditionalTasks).backButton_);
  EXPECT_EQ(current(), Dialogs::DestFolder);
}

// The first showing has decline chosen and Next disabled, so the licence cannot be passed without
// a deliberate click. Each click updates Next at once. The focus goes to whichever button is
// chosen: decline at first, accept on the return from the folder page.
TEST_F(Wizard, TheLicenceStartsDeclinedAndKeepsTheChoiceOverBackAndNext) {
  // Without the readme page, Next on the licence leads straight to the folder page and Back from
  // there straight home.
  useScreens("[Screens]\nshowReadMe=0\n");
  LicenseDialog& licence = page<LicenseDialog>(Dialogs::License);
  pages.setCurrentState(Dialogs::License);
  EXPECT_TRUE(checked(licence.declineRadioButton_));
  EXPECT_FALSE(checked(licence.acceptRadioButton_));
  EXPECT_FALSE(enabled(licence.nextButton_));
  EXPECT_EQ(::GetFocus(), licence.declineRadioButton_.GetSafeHwnd());
  click(licence.acceptRadioButton_);
  EXPECT_TRUE(enabled(licence.nextButton_));
  EXPECT_FALSE(checked(licence.declineRadioButton_));
  click(licence.declineRadioButton_);
  EXPECT_FALSE(enabled(licence.nextButton_));
  click(licence.acceptRadioButton_);
  click(licence.nextButton_);
  EXPECT_EQ(current(), Dialogs::DestFolder);
  click(page<DestFolderDialog>(Dialogs::DestFolder).backButton_);
  EXPECT_EQ(current(), Dialogs::License);
  EXPECT_TRUE(checked(licence.acceptRadioButton_));
  EXPECT_TRUE(enabled(licence.nextButton_));
  EXPECT_EQ(::GetFocus(), licence.acceptRadioButton_.GetSafeHwnd());
}

// No choice is made in advance, so Next stays disabled until repair or remove is clicked, and the
// button clicked decides which ready page follows.
TEST_F(Wizard, TheMaintenanceChoiceNeedsAClickAndLeadsToItsReadyPage) {
  MaintenanceChoiceDialog& choice = page<MaintenanceChoiceDialog>(Dialogs::MaintenanceChoice);
  pages.setCurrentState(Dialogs::MaintenanceWelcome);
  click(page<MaintenanceWelcomeDialog>(Dialogs::MaintenanceWelcome).nextButton_);
  EXPECT_EQ(current(), Dialogs::MaintenanceChoice);
  EXPECT_FALSE(enabled(choice.nextButton_));
  EXPECT_FALSE(checked(choice.repairRadioButton_) || checked(choice.removeRadioButton_));
  click(choice.repairRadioButton_);
  EXPECT_TRUE(enabled(choice.nextButton_));
  click(choice.nextButton_);
  EXPECT_EQ(current(), Dialogs::ReadyToRepair);
  // Back leads from the repair page to the choice again, where remove now has to clear repair. The
  // way to removal is one-way: Back is disabled on ReadyToRemove.
  click(page<ReadyToRepairDialog>(Dialogs::ReadyToRepair).backButton_);
  click(choice.removeRadioButton_);
  EXPECT_FALSE(checked(choice.repairRadioButton_));
  click(choice.nextButton_);
  EXPECT_EQ(current(), Dialogs::ReadyToRemove);
  EXPECT_FALSE(enabled(page<ReadyToRemoveDialog>(Dialogs::ReadyToRemove).backButton_));
}

// Where a confirmed Cancel ends depends on the page: ReadyToRepair and ReadyToRemove have the
// failed page of their own action, the other pages listed share Failed.
TEST_F(Wizard, CancelEndsOnThePagesOwnEndPageOnceConfirmed) {
  const struct {
    Dialogs::Enum from;
    Dialogs::Enum end;
  } cases[] = {{Dialogs::Welcome, Dialogs::Failed},          {Dialogs::DestFolder, Dialogs::Failed},
               {Dialogs::SelectUsers, Dialogs::Failed},      {Dialogs::MaintenanceWelcome, Dialogs::Failed},
               {Dialogs::MaintenanceChoice, Dialogs::Failed}, {Dialogs::ReadyToRepair, Dialogs::RepairFailed},
               {Dialogs::ReadyToRemove, Dialogs::RemoveFailed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    pages.setCurrentState(c.from);
    // The first click is declined and must leave the page alone; the second, on the same page, is
    // confirmed.
    buttons = {IDNO, IDYES};
    click(static_cast<Page*>(pages.getCurrentState())->cancelButton_);
    EXPECT_EQ(current(), c.from) << "declined";
    click(static_cast<Page*>(pages.getCurrentState())->cancelButton_);
    EXPECT_EQ(current(), c.end);
  }
  // The end pages are looked up and not switched to. Complete has not been shown in this test at
  // all, so its Back and Cancel are disabled even before it appears.
  for (Dialogs::Enum end : {Dialogs::Complete, Dialogs::Failed, Dialogs::RepairComplete, Dialogs::RepairFailed,
                            Dialogs::RemoveComplete, Dialogs::RemoveFailed}) {
    auto& result = page<Page>(end);
    EXPECT_FALSE(enabled(result.backButton_)) << end;
    EXPECT_FALSE(enabled(result.cancelButton_)) << end;
  }
}

// The page takes its ticks from the options when it is shown, here launch on and readme off, and
// each click writes its option back at once. The finish reads the options, so after both clicks
// have turned them round it starts the readme and no launcher.
TEST_F(Wizard, TheCompletePagesBoxesWriteTheOptionsAtTheClick) {
  CompleteDialog& complete = page<CompleteDialog>(Dialogs::Complete);
  const std::string folder = prefix() + "/";
  VRQTest::writeFile(folder + "INFORMATION.rtf", "{\\rtf1 read me}");
  pages.getUserOptions().setInstallFolder(win::fromUtf8(folder));
  pages.getUserOptions().setLaunchAfterInstall(true);
  pages.getUserOptions().setShowReadme(false);
  pages.setCurrentState(Dialogs::Complete);
  EXPECT_TRUE(complete.launchCheckbox_.isChecked());
  EXPECT_FALSE(complete.readmeCheckbox_.isChecked());
  EXPECT_EQ(::GetFocus(), complete.nextButton_.GetSafeHwnd());
  click(complete.launchCheckbox_);
  click(complete.readmeCheckbox_);
  EXPECT_FALSE(pages.getUserOptions().getLaunchAfterInstall());
  EXPECT_TRUE(pages.getUserOptions().getShowReadme());
  click(complete.nextButton_);
  EXPECT_EQ(pages.getCurrentState(), nullptr);
  EXPECT_EQ(started.size(), 1u) << "the readme only";
  EXPECT_TRUE(takeQuit());
}

// The click writes the option and the page reads it again when shown, so the choice survives Back
// and Next. The focus follows the stored choice as well: it lies on the all-users button when the
// page returns.
TEST_F(Wizard, AllUsersIsWrittenAtTheClickAndShownAgainAfterBackAndNext) {
  useScreens("[Screens]\nshowLicense=0\nshowReadMe=0\nshowSelectUsersDialog=1\n");
  pages.setCanDisplaySelectUsersDialogForTests(1);
  SelectUsersDialog& users = page<SelectUsersDialog>(Dialogs::SelectUsers);
  pages.setCurrentState(Dialogs::SelectUsers);
  EXPECT_TRUE(checked(users.currentRadioButton_));
  EXPECT_FALSE(checked(users.allRadioButton_));
  click(users.allRadioButton_);
  EXPECT_TRUE(pages.getUserOptions().getAllUsers()) << "at the click, not at Next";
  click(users.backButton_);
  EXPECT_EQ(current(), Dialogs::DestFolder);
  EXPECT_TRUE(pages.getUserOptions().getAllUsers());
  click(page<DestFolderDialog>(Dialogs::DestFolder).nextButton_);
  EXPECT_EQ(current(), Dialogs::SelectUsers);
  EXPECT_TRUE(checked(users.allRadioButton_));
  EXPECT_FALSE(checked(users.currentRadioButton_));
  EXPECT_EQ(::GetFocus(), users.allRadioButton_.GetSafeHwnd());
  click(users.currentRadioButton_);
  EXPECT_FALSE(pages.getUserOptions().getAllUsers());
  click(users.nextButton_);
  EXPECT_EQ(current(), Dialogs::AdditionalTasks);
}

TEST_F(Wizard, TheFolderPageShowsTheFolderAndNextStoresIt) {
  useScreens("[Screens]\nshowLicense=0\nshowReadMe=0\n");
  DestFolderDialog& folder = page<DestFolderDialog>(Dialogs::DestFolder);
  pages.getUserOptions().setInstallFolder(L"C:\\Apps\\Corvane\\");
  pages.setCurrentState(Dialogs::DestFolder);
  EXPECT_EQ(windowText(folder.destinationEdit_), L"C:\\Apps\\Corvane\\");
  folder.destinationEdit_.SetWindowText(L"D:\\Other\\");
  click(folder.nextButton_);
  EXPECT_EQ(pages.getUserOptions().getInstallFolder(), L"D:\\Other\\");
  EXPECT_EQ(current(), Dialogs::AdditionalTasks);
}

// The folder picker's choice goes into the field only: the option changes
// when Next accepts the field, and Back or a refused folder leave it.
TEST_F(Wizard, AFolderPickedInTheBrowserIsKeptOnlyWhenNextAcceptsIt) {
  VRQTest::ScratchFolder root;
  // The picker lists folders that exist, and writing a file into each one creates it. The file
  // system accepts a colon in a:b, yet the page refuses such a folder.
  root.write("prefix/keep", "k");
  root.write("a:b/keep", "k");
  const std::string base = root.path();
  // picked is the name in the picker's list, next chooses between Next and Back, and stored says
  // whether the option should have changed. Only the first case changes it.
  struct Case {
    const char* picked;
    bool next;
    bool stored;
  } cases[] = {{"prefix", true, true}, {"prefix", false, false}, {"a:b", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picked) + (c.next ? " then Next" : " then Back"));
    useScreens("[Screens]\nshowLicense=0\nshowReadMe=0\n");
    DestFolderDialog& folder = page<DestFolderDialog>(Dialogs::DestFolder);
    pages.getUserOptions().setInstallFolder(win::fromUtf8(base));
    pages.setCurrentState(Dialogs::DestFolder);
    boxes.clear();
    buttons = {IDOK};
    // The click on Change returns only when the picker has ended, so what to do inside it must be
    // laid down beforehand.
    onDialog = [&](win::ModalLoop& loop) {
      HWND list = ::GetDlgItem(loop.window(), IDC_BROWSE_LIST);
      const std::wstring name = win::fromUtf8(c.picked);
      // Starting at -1 searches the list from its top, and the exact search does not settle for a
      // longer name that merely begins alike.
      const LRESULT index = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(name.c_str()));
      ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
      ::SendMessageW(::GetDlgItem(loop.window(), IDOK), BM_CLICK, 0, 0);
    };
    click(folder.changeButton_);
    const std::wstring picked = win::fromUtf8(base + "/" + c.picked);
    EXPECT_EQ(windowText(folder.destinationEdit_), picked);
    // The text after the check names the mistake that a failure would mean, not the expected
    // result.
    EXPECT_EQ(pages.getUserOptions().getInstallFolder(), win::fromUtf8(base)) << "stored at the pick";
    click(c.next ? folder.nextButton_ : folder.backButton_);
    EXPECT_EQ(pages.getUserOptions().getInstallFolder(), c.stored ? picked : win::fromUtf8(base));
    // The warning comes only when Next meets the refused folder: one box for a:b, none for prefix
    // with either button.
    EXPECT_EQ(boxes.size(), c.next && !c.stored ? 1u : 0u);
    // Shown again, the page shows what is stored.
    pages.setCurrentState(Dialogs::DestFolder);
    EXPECT_EQ(windowText(folder.destinationEdit_), pages.getUserOptions().getInstallFolder());
  }
}

// A refused folder: the warning over the frame, the page and the option as
// they were, and the keyboard in the field so that the folder can be mended
// at once (the page had put it on Next).
TEST_F(Wizard, AnInvalidFolderIsWarnedOfAndTheFieldTakesTheFocus) {
  useScreens("[Screens]\nshowLicense=0\nshowReadMe=0\n");
  DestFolderDialog& folder = page<DestFolderDialog>(Dialogs::DestFolder);
  // The first has no root, the next two are a root and nothing more; then come a path with a step
  // upwards, one with a character that is not allowed, and an empty field.
  for (const wchar_t* typed : {L"relative/folder", L"/", L"C:\\", L"/opt/../etc", L"/opt/a|b", L""}) {
    SCOPED_TRACE(win::toUtf8(typed));
    // A valid folder is stored anew for each round, so that a refused text slipping into the
    // option would show.
    pages.getUserOptions().setInstallFolder(L"/opt/corvane");
    pages.setCurrentState(Dialogs::DestFolder);
    ASSERT_EQ(::GetFocus(), folder.nextButton_.GetSafeHwnd());
    folder.destinationEdit_.SetWindowText(typed);
    boxes.clear();
    buttons = {IDOK};
    click(folder.nextButton_);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Warning");
    EXPECT_EQ(boxes[0].text,
              L"The destination folder is not valid. Please type the full path of a local folder.");
    EXPECT_EQ(boxes[0].owner, pages.getPropertySheet()->GetSafeHwnd());
    EXPECT_EQ(current(), Dialogs::DestFolder);
    EXPECT_EQ(pages.getUserOptions().getInstallFolder(), L"/opt/corvane");
    EXPECT_EQ(windowText(folder.destinationEdit_), typed);
    EXPECT_EQ(::GetFocus(), folder.destinationEdit_.GetSafeHwnd());
  }
}

// After Next the two clicked options have turned round, the desktop icon from true to false and
// the start at logon from false to true.
TEST_F(Wizard, TheTasksPageShowsTheOptionsAndNextStoresThem) {
  AdditionalTasksDialog& tasks = page<AdditionalTasksDialog>(Dialogs::AdditionalTasks);
  UserOptions& options = pages.getUserOptions();
  options.setOutlookAddin(false);
  options.setDesktopIcon(true);
  options.setLaunchAtStartup(false);
  pages.setCurrentState(Dialogs::AdditionalTasks);
  EXPECT_FALSE(tasks.outlookAddinCheckbox_.isChecked());
  EXPECT_TRUE(tasks.desktopIconCheckbox_.isChecked());
  click(tasks.desktopIconCheckbox_);
  click(tasks.launchAtStartupCheckbox_);
  click(tasks.nextButton_);
  EXPECT_EQ(current(), Dialogs::ReadyToInstall);
  EXPECT_FALSE(options.getDesktopIcon());
  EXPECT_TRUE(options.getLaunchAtStartup());
  // With the focus on Cancel, a Return pressed once too often brings up a question instead of
  // starting the installation.
  EXPECT_EQ(::GetFocus(), page<ReadyToInstallDialog>(Dialogs::ReadyToInstall).cancelButton_.GetSafeHwnd())
      << "not on Install";
}

// A package without the Outlook add-in has no optional component: the page
// hides their heading with the box rather than leave it over nothing.
TEST_F(Wizard, TheOptionalComponentsHeadingShowsOnlyWithTheComponentUnderIt) {
  AdditionalTasksDialog& tasks = page<AdditionalTasksDialog>(Dialogs::AdditionalTasks);
  const std::string package = win::toUtf8(VRQ::Setup::theSetupApp().getPathToMsi());
  // files holds the rows of the package's File table and is spliced into the JSON below. The two
  // cases differ only in the row for quintar.dll, so that row alone decides whether the box and
  // its heading are shown.
  const struct {
    const char* what;
    const char* files;
    bool shown;
  } cases[] = {
      {"with the add-in", R"(["quintar.dll", "Main", "quintar.dll"], ["tool", "Main", "tool.dat"])", true},
      {"without it", R"(["tool", "Main", "tool.dat"])", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(package.c_str());
    MsiTest::writePackage(package, std::string(R"({"tables": {"Property": [["ProductName", "x"]], "File": [)") +
                                       c.files + "]}}");
    // In the second round the page is already the current one. Switching to it shows it anew, and
    // it has to look at the rewritten package again rather than keep what it found the first time.
    pages.setCurrentState(Dialogs::AdditionalTasks);
    EXPECT_EQ(tasks.outlookAddinCheckbox_.IsWindowVisible() != FALSE, c.shown);
    EXPECT_EQ(tasks.optionalHeading_.IsWindowVisible() != FALSE, c.shown);
    EXPECT_EQ(windowText(tasks.optionalHeading_), L"Optional components:");
    EXPECT_TRUE(tasks.desktopIconCheckbox_.IsWindowVisible());
  }
}

// Return presses the shown page's forward button wherever the keyboard is
// on the page (a field, a text, a radio button, a check box), nothing while
// that button is disabled, and the button the keyboard is on instead.
TEST_F(Wizard, ReturnPressesThePagesForwardButtonUnlessTheKeyboardIsOnAnotherButton) {
  useScreens("[Screens]\nshowSelectUsersDialog=1\n");
  pages.setCanDisplaySelectUsersDialogForTests(1);
  LicenseDialog& licence = page<LicenseDialog>(Dialogs::License);
  DestFolderDialog& folder = page<DestFolderDialog>(Dialogs::DestFolder);
  AdditionalTasksDialog& tasks = page<AdditionalTasksDialog>(Dialogs::AdditionalTasks);
  MaintenanceChoiceDialog& choice = page<MaintenanceChoiceDialog>(Dialogs::MaintenanceChoice);
  // keyboard is a function because some cases must click or type on the page before the focus is
  // set, and that has to happen after the switch. Where then equals on, Return leaves the page
  // where it is.
  const struct {
    const char* what;
    Dialogs::Enum on;
    std::function<CWnd&()> keyboard;
    Dialogs::Enum then;  // PropertySheet: the wizard has ended
  } cases[] = {
      {"welcome, on Next", Dialogs::Welcome, [&]() -> CWnd& { return page<Page>(Dialogs::Welcome).nextButton_; },
       Dialogs::License},
      {"licence declined, on its choice", Dialogs::License, [&]() -> CWnd& { return licence.declineRadioButton_; },
       Dialogs::License},
      {"licence accepted, on its choice", Dialogs::License,
       [&]() -> CWnd& {
         // The acceptance stays on the page and the next case, with the keyboard in the licence
         // text, depends on it. The declined case has to come before this one for the same reason.
         click(licence.acceptRadioButton_);
         return licence.acceptRadioButton_;
       },
       Dialogs::Readme},
      {"licence accepted, in its text", Dialogs::License, [&]() -> CWnd& { return licence.licenseRichEdit_; },
       Dialogs::Readme},
      {"readme, in its text", Dialogs::Readme,
       [&]() -> CWnd& { return page<ReadmeDialog>(Dialogs::Readme).readMeRichEdit_; }, Dialogs::DestFolder},
      {"folder, in the field", Dialogs::DestFolder,
       [&]() -> CWnd& {
         // Typed and not stored: Return has to take the text over as a click on Next would, which
         // is checked after the loop.
         folder.destinationEdit_.SetWindowText(L"/opt/typed/");
         return folder.destinationEdit_;
       },
       Dialogs::SelectUsers},
      {"folder, on Back", Dialogs::DestFolder, [&]() -> CWnd& { return folder.backButton_; }, Dialogs::Readme},
      {"users, on a choice", Dialogs::SelectUsers,
       [&]() -> CWnd& { return page<SelectUsersDialog>(Dialogs::SelectUsers).allRadioButton_; },
       Dialogs::AdditionalTasks},
      {"tasks, on a box", Dialogs::AdditionalTasks, [&]() -> CWnd& { return tasks.desktopIconCheckbox_; },
       Dialogs::ReadyToInstall},
      {"ready, on Cancel", Dialogs::ReadyToInstall,
       [&]() -> CWnd& { return page<Page>(Dialogs::ReadyToInstall).cancelButton_; }, Dialogs::ReadyToInstall},
      {"maintenance, on the chosen repair", Dialogs::MaintenanceChoice,
       [&]() -> CWnd& {
         click(choice.repairRadioButton_);
         return choice.repairRadioButton_;
       },
       Dialogs::ReadyToRepair},
      {"complete, on a box", Dialogs::Complete,
       [&]() -> CWnd& { return page<CompleteDialog>(Dialogs::Complete).launchCheckbox_; }, Dialogs::PropertySheet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pages.setCurrentState(c.on);
    CWnd& keyboard = c.keyboard();
    keyboard.SetFocus();
    ASSERT_EQ(::GetFocus(), keyboard.GetSafeHwnd());
    // Read after the page has been prepared and just before the key, so that a difference can only
    // come from Return.
    const bool desktopIcon = tasks.desktopIconCheckbox_.isChecked();
    buttons = {IDNO};
    boxes.clear();
    press(VK_RETURN);
    EXPECT_EQ(current(), c.then);
    EXPECT_EQ(tasks.desktopIconCheckbox_.isChecked(), desktopIcon) << "a box is not ticked by Return";
    // On Cancel, Return asks whether to cancel (and No keeps the page).
    EXPECT_EQ(boxes.size(), c.on == Dialogs::ReadyToInstall ? 1u : 0u);
  }
  // The folder typed in one case was stored by Return, and the following case on the Back button
  // did not disturb it.
  EXPECT_EQ(pages.getUserOptions().getInstallFolder(), L"/opt/typed/");
  // Only the last case, on the complete page, has ended the wizard and left a quit to take.
  EXPECT_TRUE(takeQuit());
}

// A page's radio buttons as a dialog's: the arrow keys move between them,
// wrapping round, and choose the one they reach; Tab reaches the choice
// even before one is made.
TEST_F(Wizard, TheArrowKeysChooseAmongThePagesRadioButtons) {
  LicenseDialog& licence = page<LicenseDialog>(Dialogs::License);
  pages.setCurrentState(Dialogs::License);
  ASSERT_EQ(::GetFocus(), licence.declineRadioButton_.GetSafeHwnd());
  // An arrow key does what a click does: the button it reaches is checked, the other cleared, and
  // Next follows, enabled on accept and disabled again on decline.
  press(VK_UP);
  EXPECT_EQ(::GetFocus(), licence.acceptRadioButton_.GetSafeHwnd());
  EXPECT_TRUE(checked(licence.acceptRadioButton_));
  EXPECT_FALSE(checked(licence.declineRadioButton_));
  EXPECT_TRUE(enabled(licence.nextButton_));
  press(VK_UP);
  EXPECT_EQ(::GetFocus(), licence.declineRadioButton_.GetSafeHwnd()) << "round, not into the licence text";
  EXPECT_TRUE(checked(licence.declineRadioButton_));
  EXPECT_FALSE(enabled(licence.nextButton_));

  useScreens("[Screens]\nshowSelectUsersDialog=1\n");
  pages.setCanDisplaySelectUsersDialogForTests(1);
  SelectUsersDialog& users = page<SelectUsersDialog>(Dialogs::SelectUsers);
  pages.setCurrentState(Dialogs::SelectUsers);
  ASSERT_EQ(::GetFocus(), users.currentRadioButton_.GetSafeHwnd());
  // Reaching a button by an arrow also writes the option: Down turns all users on, and Right,
  // going round to the other button, turns it off again.
  press(VK_DOWN);
  EXPECT_EQ(::GetFocus(), users.allRadioButton_.GetSafeHwnd());
  EXPECT_TRUE(pages.getUserOptions().getAllUsers());
  press(VK_RIGHT);
  EXPECT_EQ(::GetFocus(), users.currentRadioButton_.GetSafeHwnd());
  EXPECT_FALSE(pages.getUserOptions().getAllUsers());

  // The maintenance choice starts with neither chosen.
  MaintenanceChoiceDialog& choice = page<MaintenanceChoiceDialog>(Dialogs::MaintenanceChoice);
  pages.setCurrentState(Dialogs::MaintenanceChoice);
  // Shift-Tab from Back leads backwards into the radio buttons. As none is checked there is no
  // choice to stop at, so the focus goes to repair and leaves it unchecked; Down then moves on to
  // remove and does choose it.
  choice.backButton_.SetFocus();
  press(VK_TAB, true);
  EXPECT_EQ(::GetFocus(), choice.repairRadioButton_.GetSafeHwnd());
  EXPECT_FALSE(checked(choice.repairRadioButton_)) << "Tab only goes there";
  press(VK_DOWN);
  EXPECT_EQ(::GetFocus(), choice.removeRadioButton_.GetSafeHwnd());
  EXPECT_TRUE(checked(choice.removeRadioButton_));
  EXPECT_TRUE(enabled(choice.nextButton_));
}

// Tab walks a page's own controls in the order it shows them, then Back,
// Next and Cancel, round again.
TEST_F(Wizard, TabWalksThePagesControlsThenItsButtons) {
  DestFolderDialog& folder = page<DestFolderDialog>(Dialogs::DestFolder);
  pages.getUserOptions().setInstallFolder(L"/opt/corvane/");
  pages.setCurrentState(Dialogs::DestFolder);
  ASSERT_EQ(::GetFocus(), folder.nextButton_.GetSafeHwnd());
  // The page puts the focus on Next, so the ring is entered there: the first Tab reaches Cancel,
  // the second wraps round to the folder field, and the fifth is back on Next.
  const HWND order[] = {folder.cancelButton_.GetSafeHwnd(), folder.destinationEdit_.GetSafeHwnd(),
                        folder.changeButton_.GetSafeHwnd(), folder.backButton_.GetSafeHwnd(),
                        folder.nextButton_.GetSafeHwnd()};
  for (HWND next : order) {
    press(VK_TAB);
    EXPECT_EQ(::GetFocus(), next) << ::GetDlgCtrlID(next);
  }
  // The focus is on Next again, so one step backwards has to be Back.
  press(VK_TAB, true);
  EXPECT_EQ(::GetFocus(), folder.backButton_.GetSafeHwnd()) << "Shift-Tab goes back";
}

// A field Tab reaches, from either side, has its whole text selected, so
// that typing replaces the folder rather than adding to it.
TEST_F(Wizard, TabIntoTheFolderFieldSelectsItsWholeText) {
  DestFolderDialog& folder = page<DestFolderDialog>(Dialogs::DestFolder);
  pages.getUserOptions().setInstallFolder(L"/opt/corvane/");
  pages.setCurrentState(Dialogs::DestFolder);
  const HWND field = folder.destinationEdit_.GetSafeHwnd();
  const int length = folder.destinationEdit_.GetWindowTextLength();
  // With an empty field a selection from 0 to 0 would count as the whole text and the checks below
  // would prove nothing.
  ASSERT_GT(length, 0);
  const struct {
    const char* what;
    CWnd& from;
    bool shift;
  } cases[] = {{"Tab from Cancel", folder.cancelButton_, false}, {"Shift-Tab from Change", folder.changeButton_, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The caret is put at the end with nothing selected, so that a selection left from an earlier
    // round cannot pass for the work of Tab.
    folder.destinationEdit_.SetSel(length, length);
    c.from.SetFocus();
    press(VK_TAB, c.shift);
    ASSERT_EQ(::GetFocus(), field);
    // Neither starting value is the expected one, so a call that wrote nothing would fail. For
    // /opt/corvane/ the selection has to run from 0 to 13.
    DWORD start = 1, end = 0;
    ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(length));
  }
}

// Escape presses the shown page's Cancel wherever the keyboard is on it:
// the question comes as from a click, No keeps the page, Yes ends the
// installation; a page whose Cancel is disabled ignores the key.
TEST_F(Wizard, EscapePressesTheShownPagesCancel) {
  DestFolderDialog& folder = page<DestFolderDialog>(Dialogs::DestFolder);
  const struct {
    const char* what;
    Dialogs::Enum on;
    std::function<CWnd&()> keyboard;
    int answer;  // 0: no question expected
    Dialogs::Enum then;
  } cases[] = {
      {"welcome, on Next, No", Dialogs::Welcome, [&]() -> CWnd& { return page<Page>(Dialogs::Welcome).nextButton_; },
       IDNO, Dialogs::Welcome},
      {"folder, in the field, No", Dialogs::DestFolder, [&]() -> CWnd& { return folder.destinationEdit_; }, IDNO,
       Dialogs::DestFolder},
      {"folder, in the field, Yes", Dialogs::DestFolder, [&]() -> CWnd& { return folder.destinationEdit_; }, IDYES,
       Dialogs::Failed},
      {"complete, on Finish", Dialogs::Complete,
       [&]() -> CWnd& { return page<CompleteDialog>(Dialogs::Complete).nextButton_; }, 0, Dialogs::Complete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pages.setCurrentState(c.on);
    CWnd& keyboard = c.keyboard();
    keyboard.SetFocus();
    ASSERT_EQ(::GetFocus(), keyboard.GetSafeHwnd());
    buttons.clear();
    if (c.answer != 0) buttons.push_back(c.answer);
    boxes.clear();
    press(VK_ESCAPE);
    // An assertion that stops the test, since the first box is read right below and must exist.
    ASSERT_EQ(boxes.size(), c.answer != 0 ? 1u : 0u);
    if (c.answer != 0) {
      EXPECT_EQ(boxes[0].text, L"Are you sure you want to cancel the installation?");
    }
    EXPECT_EQ(current(), c.then);
  }
  // Even the confirmed Escape led to the Failed page and not out of the wizard, so no quit is
  // waiting.
  EXPECT_FALSE(takeQuit());
}

// The skin engine passes names in lower case, so a skin may spell one with
// a capital first letter and still bind its control.
TEST_F(Wizard, ASkinSpellingANameWithACapitalStillBindsTheControl) {
  // The altered skin goes into the folder of the culture, which is preferred to default, so the
  // default file stays as it is.
  const std::string files = win::toUtf8(VRQ::Setup::ExtractionManager::instance().getSetupFilesPath());
  std::string skin = VRQTest::readFile(files + "default/WelcomeDialog.xml");
  const std::string name = "welcomeNextButton";
  // One letter is exchanged for another, so the length and the later positions stay right. Every
  // occurrence becomes WelcomeNextButton, and starting at the following character moves the search
  // on.
  for (std::size_t at = skin.find(name); at != std::string::npos; at = skin.find(name, at + 1)) skin[at] = 'W';
  ::mkdir((files + "en").c_str(), 0755);
  VRQTest::writeFile(files + "en/WelcomeDialog.xml", skin);
  // Skinned again, as a theme change does it.
  pages.getPropertySheet()->resetSkin();
  pages.skinAllWindows();
  WelcomeDialog& welcome = page<WelcomeDialog>(Dialogs::Welcome);
  RECT place{};
  welcome.nextButton_.GetWindowRect(&place);
  // A name that was not matched would leave the button without its place and text, so the width
  // and the caption together show that it was bound.
  EXPECT_EQ(place.right - place.left, 80) << "placed by the culture's skin";
  EXPECT_EQ(windowText(welcome.nextButton_), L"Next >");
  // Removed again, so that later skinning falls back on the default file.
  std::remove((files + "en/WelcomeDialog.xml").c_str());
}

}  // namespace

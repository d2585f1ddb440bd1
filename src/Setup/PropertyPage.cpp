/*
 * Gives the wizard's pages their default answers to the installer's messages and routes the
 * frame's keyboard and close events to the page on show. A page holds its manager between showView
 * and hideView, and through it learns of a cancel. The default message handlers store progress
 * values, answer 1, or put up a box whose button becomes the answer. The frame presses the current
 * page's own buttons for Return and Escape, and on a close takes that page's lock before it
 * decides whether to end, to ask, or to flag a cancel.
 */
#include "Setup/PropertyPage.h"

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Setup/Dialogs.h"
#include "Setup/PageManager.h"

namespace VRQ {
namespace Setup {
namespace {

std::wstring text(const wchar_t* key) { return Data::ResourcesManager::instance().getString(key); }

}  // namespace

PropertyPage::PropertyPage()
    : pageManager_(nullptr),
      stepOnActionData_(false),
      direction_(ProgressBarDirection::Forward),
      ticksPerStep_(0),
      progressTotal_(0) {}

PropertyPage::~PropertyPage() = default;

// The manager is stored before the window is shown, so a handler run by ShowWindow already finds
// it. A page without a window just remembers the manager.
PropertyPage* PropertyPage::showView(PageManager* pageManager) {
  VRQ_TRACE_FUNCTION();
  pageManager_ = pageManager;
  if (::IsWindow(GetSafeHwnd())) ShowWindow(SW_SHOW);
  return this;
}

// Once hidden, the page has no manager: isCancelling() asserts and answers false until showView is
// called again.
void PropertyPage::hideView() {
  VRQ_TRACE_FUNCTION();
  pageManager_ = nullptr;
  if (::IsWindow(GetSafeHwnd())) ShowWindow(SW_HIDE);
}

bool PropertyPage::isCancelling() {
  VRQ_ASSERT(pageManager_);
  return pageManager_ != nullptr && pageManager_->getCancel();
}

bool PropertyPage::needsToWaitOnCancel() { return false; }

// Returns the id of the button pressed, which the message handlers below hand on as the
// installer's answer. The call does not return until the box is answered, so the calling thread
// waits here, with the page's lock if it holds it.
int PropertyPage::showBox(int flags, const std::wstring& message, const std::wstring& caption) {
  return ::MessageBoxW(GetSafeHwnd(), message.c_str(), caption.c_str(), static_cast<UINT>(flags));
}

int PropertyPage::onInstallerInitialize() { return 1; }
int PropertyPage::onInstallerActionStart(const std::wstring&, const std::wstring&, const std::wstring&) { return 1; }
int PropertyPage::onInstallerActionData(const std::wstring&) { return 1; }
int PropertyPage::onInstallerShowDialog(const std::wstring&) { return 1; }

// Only stores the values for the getters; no window is touched here. A total of 1000 stays in
// force until the next reset or addition.
int PropertyPage::onInstallerProgressReset(int total, ProgressBarDirection::Enum direction, bool) {
  progressTotal_ = total;
  direction_ = direction;
  return 1;
}

int PropertyPage::onInstallerProgressAction(int ticksPerStep, bool stepOnActionData) {
  ticksPerStep_ = ticksPerStep;
  stepOnActionData_ = stepOnActionData;
  return 1;
}

int PropertyPage::onInstallerProgressReport(int) { return 1; }

// Extends the total of the last reset: 1000 followed by an addition of 200 gives 1200.
int PropertyPage::onInstallerProgressAddition(int ticks) {
  progressTotal_ += ticks;
  return 1;
}

int PropertyPage::onInstallerCommonDataLanguage(int, int) { return 1; }
int PropertyPage::onInstallerCommonDataCaption(const std::wstring&) { return 1; }
int PropertyPage::onInstallerCommonDataCancelShow(bool) { return 1; }
int PropertyPage::onInstallerTerminate() { return 1; }

// The flags go to MessageBoxW unchanged, so they decide the buttons and the icon, and with them
// which answers are possible.
int PropertyPage::onInstallerFatalExit(int flags, const std::wstring& message) {
  return showBox(flags, message, text(L"INSTALLER_FATALERROR"));
}
int PropertyPage::onInstallerError(int flags, const std::wstring& message) {
  return showBox(flags, message, text(L"INSTALLER_ERROR"));
}
int PropertyPage::onInstallerWarning(int flags, const std::wstring& message) {
  return showBox(flags, message, text(L"INSTALLER_WARNING"));
}
int PropertyPage::onInstallerUser(int flags, const std::wstring& message) { return showBox(flags, message, message); }
int PropertyPage::onInstallerInfo(int, const std::wstring&) { return 1; }
int PropertyPage::onInstallerFilesInUse(int, const std::wstring&) { return 1; }
int PropertyPage::onInstallerOutOfDiskSpace(int flags, const std::wstring& message) {
  return showBox(flags, message, text(L"INSTALLER_OUTOFDISKSPACE"));
}

BEGIN_MESSAGE_MAP(PropertySheetW, UI::SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

PropertySheetW::PropertySheetW(int id, PageManager& owner) : viewId_(id), owner_(owner), pageManager_(nullptr) {
  VRQ_TRACE_FUNCTION();
  create();
}

// The window is destroyed here because the base destructors run after this class's part is gone:
// messages sent during destruction would no longer reach its handlers and overrides.
PropertySheetW::~PropertySheetW() {
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

// The styles are removed before the base sees the structure, since the window is created from what
// is left in it. Without a sizing border and a maximize box the frame keeps its size.
BOOL PropertySheetW::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_MAXIMIZEBOX);
  return UI::SkinFrameWnd::PreCreateWindow(cs);
}

// A result of -1 makes Windows abandon the window's creation; any other result of the base counts
// as success.
int PropertySheetW::OnCreate(LPCREATESTRUCT cs) { return UI::SkinFrameWnd::OnCreate(cs) == -1 ? -1 : 0; }

void PropertySheetW::showView(PageManager* pageManager) {
  VRQ_TRACE_FUNCTION();
  pageManager_ = pageManager;
  CenterWindow(nullptr);
  ShowWindow(SW_SHOWNORMAL);
}

// True means the key has been dealt with, even when the default button is visible but disabled and
// nothing is clicked. False leaves the key to the caller: the focus lies outside the frame, the
// control wants the key itself, or there is no visible default button.
bool PropertySheetW::doDefaultAction() {
  HWND focus = ::GetFocus();
  if (focus == nullptr || (focus != m_hWnd && !::IsChild(m_hWnd, focus))) return false;
  // A text that takes typing keeps Return; a read-only one (the licence)
  // leaves it to the page.
  const bool readOnly = (::GetWindowLongW(focus, GWL_STYLE) & ES_READONLY) != 0;
  if (!readOnly && (::SendMessageW(focus, WM_GETDLGCODE, VK_RETURN, 0) & DLGC_WANTALLKEYS) != 0) return false;
  CWnd* button = getDefaultId() != 0 ? GetDescendantWindow(getDefaultId()) : nullptr;
  if (button == nullptr || !button->IsWindowVisible()) return false;
  if (button->IsWindowEnabled()) button->SendMessage(BM_CLICK, 0, 0);
  return true;
}

// Returning TRUE ends the key's handling here. Escape goes on to the base class when the shown
// page has no Cancel button, when the focus is outside the frame, or when the focused control asks
// for this very message.
BOOL PropertySheetW::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    HWND focus = ::GetFocus();
    PropertyPage* shown = owner_.getCurrentState();
    CWnd* cancel = shown != nullptr ? shown->cancelButton() : nullptr;
    if (focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus)) && cancel != nullptr &&
        (::SendMessageW(focus, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(pMsg)) & DLGC_WANTMESSAGE) == 0) {
      // A disabled or hidden Cancel (a run that cannot stop now) is not
      // pressed, nor does the key go on to the control.
      if (cancel->IsWindowVisible() && cancel->IsWindowEnabled()) cancel->SendMessage(BM_CLICK, 0, 0);
      return TRUE;
    }
  }
  return UI::SkinFrameWnd::PreTranslateMessage(pMsg);
}

std::wstring PropertySheetW::getSkinFileName() { return L"PropertySheet.xml"; }

void PropertySheetW::populateResourceNameValueMap(PageManager&) {}

void PropertySheetW::OnClose() {
  VRQ_TRACE_FUNCTION();
  PageManager& pages = owner_;
  PropertyPage* currentState = pages.getCurrentState();
  VRQ_ASSERT(currentState);
  if (currentState == nullptr) return;
  // A handler of the page may be showing a box that this thread must run:
  // the close request is dropped rather than waiting for it, and a later
  // one works once the box is answered.
  if (currentState->getLock().tryacquire() != 0) {
    VRQ_TRACE_ERROR("Close request dropped: the installer's message is being answered");
    return;
  }
  // From here on the page's lock is held, and each path has to release it before it switches the
  // page. On one of these closing pages nothing is left to cancel, so the wizard ends without a
  // question.
  const Dialogs::Enum endPages[] = {Dialogs::Complete,       Dialogs::Failed,       Dialogs::RemoveComplete,
                                    Dialogs::RemoveFailed,   Dialogs::RepairComplete, Dialogs::RepairFailed};
  bool ending = false;
  for (Dialogs::Enum id : endPages) ending = ending || pages.getDialog(id) == currentState;
  if (ending) {
    currentState->getLock().release();
    pages.setCurrentState(static_cast<PropertyPage*>(nullptr));
    return;
  }
  bool end = false;
  // With a cancel already pending the user is not asked again and the close has no further effect.
  // The question is put with the lock held, so installer messages wait for its answer. A page that
  // must wait for its run stays up and only has the flag set, which isCancelling() then reports;
  // other pages end the wizard below.
  if (!pages.getCancel() && pages.confirmCancel()) {
    if (currentState->needsToWaitOnCancel()) {
      pages.setCancel(true);
    } else {
      end = true;
    }
  }
  currentState->getLock().release();
  // The switch hides the page and may destroy the frame: after the lock.
  if (end) pages.setCurrentState(static_cast<PropertyPage*>(nullptr));
}

}  // namespace Setup
}  // namespace VRQ

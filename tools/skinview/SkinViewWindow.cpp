/*
 * Creates sample components on demand as their names are looked up, then floats, toggles and
 * reports the notice panel. The notice is registered for UI updates when it is floated and
 * unregistered when the frame is destroyed, just before the message loop is told to quit. A
 * description need not name every component, so later steps test that the one they use exists.
 */
#include "SkinViewWindow.h"

#include "Misc/StringUtils.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCollapsible.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinFloaterContainer.h"

BEGIN_MESSAGE_MAP(SkinViewWindow, VRQ::UI::SkinFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_BN_CLICKED(TOGGLE_ID, &SkinViewWindow::onToggle)
END_MESSAGE_MAP()

SkinViewWindow::SkinViewWindow() = default;

SkinViewWindow::~SkinViewWindow() = default;

int SkinViewWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) { return SkinFrameWnd::OnCreate(lpCreateStruct); }

void SkinViewWindow::OnDestroy() {
  if (notice_) {
    // Undoes the add in showFloaters, which passed a raw pointer, while the notice still exists.
    uiUpdateHandlers().remove(notice_.get());
    notice_->hide();
  }
  Default();
  ::PostQuitMessage(0);
}

int SkinViewWindow::sampleComponentId(const std::wstring& name) {
  std::wstring key = name;
  VRQ::lowercase(key);
  // The skin manager makes the main container before it asks for a component.
  CWnd* parent = getMainContainer() ? static_cast<CWnd*>(getMainContainer()) : this;
  if (key == L"samplesection") {
    if (!section_) {
      section_.reset(new VRQ::UI::SkinCollapsible());
      section_->create(parent, SECTION_ID);
    }
    return SECTION_ID;
  }
  if (key == L"samplenotice") {
    if (!notice_) {
      notice_.reset(new VRQ::UI::SkinFloaterContainer());
      notice_->create(parent, NOTICE_ID);
    }
    return NOTICE_ID;
  }
  if (key == L"sampletoggle") {
    if (!toggle_) {
      toggle_.reset(new VRQ::UI::SkinButton());
      toggle_->create(parent, TOGGLE_ID);
    }
    return TOGGLE_ID;
  }
  // The call log answers -1 for a name it does not know, which passes the name on to the main bar;
  // a -1 from there sends the viewer to its string id map.
  const int callLog = callLog_.componentId(key, parent);
  if (callLog != -1) return callLog;
  return mainBar_.componentId(key, parent, this);
}

BOOL SkinViewWindow::PreTranslateMessage(MSG* msg) {
  if (mainBar_.preTranslateMessage(msg)) return TRUE;
  return SkinFrameWnd::PreTranslateMessage(msg);
}

void SkinViewWindow::showFloaters() {
  if (!notice_) return;
  uiUpdateHandlers().add(notice_.get());
  notice_->show(false, nullptr);
}

std::vector<HWND> SkinViewWindow::floatingWindows() const {
  std::vector<HWND> windows;
  // The notice's own state and the window's real visibility must both agree, or the picture would
  // include a panel that is not on show.
  if (notice_ && notice_->isShown() && notice_->IsWindowVisible()) windows.push_back(notice_->m_hWnd);
  return windows;
}

// The button brings a collapsed section back and slides the notice away or
// back again.
void SkinViewWindow::onToggle() {
  if (section_) section_->uncollapse();
  if (notice_) notice_->toggle();
}

#include "UI/MainWindow/WindowControls.h"

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Skin/ISkinWindow.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/WindowText.h"

namespace VRQ {
namespace UI {

namespace {

const unsigned int kBlinkStates[] = {0, 1};
constexpr unsigned int kBlinkStepMs = 500;

}  // namespace

WindowControls::WindowControls(CWnd& window, MenuChange menus, std::function<bool(UINT id)> built)
    : window_(window), menus_(std::move(menus)), built_(std::move(built)) {}

CWnd* WindowControls::control(UINT id) const {
  if (!::IsWindow(window_.GetSafeHwnd())) return nullptr;
  CWnd* found = window_.GetDescendantWindow(static_cast<int>(id), TRUE);
  if (!found) VRQ_TRACE_ERROR("No control " << id << " in the window");
  return found;
}

void WindowControls::showControl(UINT id, bool show) {
  CWnd* c = control(id);
  if (!c) return;
  c->EnableWindow(show && (!built_ || built_(id)) ? TRUE : FALSE);
  collapseControl(id, !show);
}

void WindowControls::collapseControl(UINT id, bool collapse) {
  auto* collapsible = dynamic_cast<ICollapsible*>(control(id));
  if (!collapsible) return;
  collapseIf(*collapsible, collapse);
}

void WindowControls::enableControl(UINT id, bool enable) {
  if (CWnd* c = control(id)) c->EnableWindow(enable && (!built_ || built_(id)) ? TRUE : FALSE);
}

void WindowControls::setControlVisible(UINT id, bool visible) {
  if (CWnd* c = control(id)) c->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void WindowControls::setControlState(UINT id, int state) {
  if (auto* button = dynamic_cast<SkinMultiStateButton*>(control(id))) button->setState(static_cast<unsigned>(state));
}

void WindowControls::blinkControl(UINT id, bool blink) {
  auto* button = dynamic_cast<SkinMultiStateButton*>(control(id));
  if (!button) return;
  if (blink) {
    button->startSequence(kBlinkStates, kBlinkStepMs, -1);
  } else {
    button->stopSequence();
    button->setState(0);
  }
}

void WindowControls::setControlProperty(UINT id, const std::wstring& name, const std::wstring& value) {
  if (auto* component = dynamic_cast<VRQ::Skin::ISkinWindow*>(control(id))) component->setProperty(name, value);
}

void WindowControls::setControlText(UINT id, const std::wstring& text) {
  CWnd* c = control(id);
  if (!c) return;
  if (auto* button = dynamic_cast<SkinButton*>(c)) {
    button->setText(text);
  } else {
    c->SetWindowText(text.c_str());
  }
  c->Invalidate(TRUE);
}

std::wstring WindowControls::getControlText(UINT id) {
  CWnd* c = control(id);
  if (!c) return L"";
  return windowTextOf(*c);
}

bool WindowControls::isControlChecked(UINT id) {
  auto* button = dynamic_cast<SkinButton*>(control(id));
  return button && button->getCheck();
}

void WindowControls::setControlChecked(UINT id, bool checked) {
  if (auto* button = dynamic_cast<SkinButton*>(control(id))) button->setCheck(checked);
}

void WindowControls::enableMenuItem(Menu menu, UINT id, bool enable) {
  if (menus_) menus_(menu, id, enable, true);
}

void WindowControls::showMenuItem(Menu menu, UINT id, bool visible) {
  if (menus_) menus_(menu, id, visible, false);
}

}  // namespace UI
}  // namespace VRQ

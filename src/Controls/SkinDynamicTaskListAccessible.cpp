// What the task list answers accessibility clients: the strip is a tool bar,
// each link a push or check button, the "more" link a menu button.

#include "Misc/ResourcesManager.h"
#include "Controls/AccessibleGeometry.h"
#include "Controls/SkinDynamicTaskList.h"

namespace VRQ {
namespace UI {

namespace {

bool validIndex(int child, std::size_t count) { return child >= 0 && static_cast<std::size_t>(child) < count; }

}  // namespace

std::wstring SkinDynamicTaskList::getAccName(int child) {
  return validIndex(child, entries_.size()) ? entries_[static_cast<std::size_t>(child)]->text : std::wstring();
}

int SkinDynamicTaskList::getAccRole(int child) {
  if (child == -1 || entries_.empty()) return AccessibleRole::ToolBar;
  if (child >= static_cast<int>(entries_.size()) - 1) return AccessibleRole::ButtonMenu;
  return entries_[static_cast<std::size_t>(child)]->checked ? AccessibleRole::CheckButton : AccessibleRole::PushButton;
}

int SkinDynamicTaskList::getAccState(int child) {
  if (!validIndex(child, entries_.size())) return AccessibleState::Normal;
  const TaskItem& entry = *entries_[static_cast<std::size_t>(child)];
  int state = AccessibleState::Normal | AccessibleState::Focusable;
  if (entry.focused) state |= AccessibleState::Focused;
  if (entry.checked) state |= AccessibleState::Checked;
  if (!entry.visible) state = (state & ~AccessibleState::Focused) | AccessibleState::Invisible;
  if (static_cast<std::size_t>(child) + 1 == entries_.size()) state |= AccessibleState::HasPopup;
  return state;
}

void SkinDynamicTaskList::accLocation(int child, RECT& rect) {
  if (child == -1)
    GetClientRect(&rect);
  else if (validIndex(child, entries_.size()))
    rect = entries_[static_cast<std::size_t>(child)]->rect;
  else
    rect = RECT{0, 0, 0, 0};
  clientToScreen(*this, rect);
}

bool SkinDynamicTaskList::accHitTest(int x, int y, int& child) {
  POINT point;
  if (!clientPointOf(*this, x, y, point)) return false;
  child = -1;
  // Hidden links keep the place they last had; only the links shown are hit.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->visible && PtInRect(&entries_[i]->rect, point)) {
      child = static_cast<int>(i);
      break;
    }
  }
  return true;
}

bool SkinDynamicTaskList::accNavigate(int direction, int start, int& end) {
  const int count = static_cast<int>(entries_.size());
  if (count == 0) return false;
  if (start == -1) return navigateFromControl(direction, count, end);
  if (direction >= AccessibleNavDir::Up && direction <= AccessibleNavDir::Right && start >= count) return false;
  switch (direction) {
    case AccessibleNavDir::Up:
    case AccessibleNavDir::Left:
    case AccessibleNavDir::Previous:
      if (start > 0) {
        end = start - 1;
        return true;
      }
      return false;
    case AccessibleNavDir::Down:
    case AccessibleNavDir::Right:
    case AccessibleNavDir::Next:
      if (start + 1 < count) {
        end = start + 1;
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool SkinDynamicTaskList::getAccDefaultAction(int child, std::wstring& text) {
  if (child == -1) return false;
  text = Data::ResourcesManager::instance().getString(L"ACCESSIBILITY_PRESS");
  return true;
}

bool SkinDynamicTaskList::accDoDefaultAction(int child) {
  if (child == -1) return false;
  if (validIndex(child, entries_.size())) runAction(*entries_[static_cast<std::size_t>(child)]);
  return true;
}

bool SkinDynamicTaskList::getAccChildCount(int& count) {
  count = static_cast<int>(entries_.size());
  return true;
}

bool SkinDynamicTaskList::getAccFocus(bool& focused, int& child) {
  focused = ::GetFocus() == m_hWnd;
  child = focused ? firstFocused() : -1;
  return true;
}

bool SkinDynamicTaskList::accSelect(int child, long flags, bool& noSuchElement) {
  noSuchElement = true;
  if ((flags & SELFLAG_TAKEFOCUS) && validIndex(child, entries_.size()) &&
      entries_[static_cast<std::size_t>(child)]->visible) {
    focusOnly(child);
    SetFocus();
    accessible_.notifyEvent(AccessibleEvent::Focus, child);
    noSuchElement = false;
  }
  return true;
}

bool SkinDynamicTaskList::getAccDescription(int, std::wstring& text) {
  text.clear();
  return false;
}

HWND SkinDynamicTaskList::getWindowHwnd() { return m_hWnd; }

}  // namespace UI
}  // namespace VRQ

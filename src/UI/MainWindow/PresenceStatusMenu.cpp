#include "UI/MainWindow/PresenceStatusMenu.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Controls/SkinMenu.h"
#include "UI/MainWindow/MainWindowText.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

using VRQ::Data::UserStatusManager;
using VRQ::Net::PresenceStatusInfo;

// An owner-drawn entry's item; the menu keeps a pointer to it.
struct PresenceStatusMenu::OwnerDrawn {
  std::unique_ptr<SkinMenu::SkinMenuItem> item;
};

namespace {

std::wstring menuText(const wchar_t* key) { return MainWindowText::multiplyAmpersands(MainWindowText::text(key), 2); }

std::wstring statusText(const PresenceStatusInfo& status) {
  return MainWindowText::multiplyAmpersands(UserStatusManager::presenceInfoToString(status), 2);
}

// The sizes of a pictured entry, as the system gives a menu's item: its
// width from the horizontal metric and its height from the vertical one.
unsigned itemWidth() {
  static const unsigned width = static_cast<unsigned>(GetSystemMetrics(SM_CXMENUSIZE));
  return width;
}
unsigned itemHeight() {
  static const unsigned height = static_cast<unsigned>(GetSystemMetrics(SM_CYMENUSIZE));
  return height;
}

}  // namespace

PresenceStatusMenu::StatusDisplay PresenceStatusMenu::statusDisplay(const PresenceStatusInfo& status,
                                                                    bool presenceFeature) {
  StatusDisplay d;
  int state = status.getPresenceState();
  d.text = UserStatusManager::presenceInfoToString(status);
  d.valid = true;
  switch (state) {
    case 0:
      d.displayState = presenceFeature ? 0 : 4;
      d.text = status.getNote();
      if (!presenceFeature && d.text == L"Unknown") d.text.clear();
      d.menusEnabled = false;
      return d;
    case 1:
    case 2:
    case 3:
      d.displayState = state;
      break;
    case 4:
    case 5:
      d.displayState = state + 1;
      break;
    case 7:
      d.displayState = 7;
      break;
    default:
      d.valid = false;
      return d;
  }
  d.menusEnabled = true;
  return d;
}

PresenceStatusMenu::PresenceStatusMenu(SkinMenu& menu, bool manageNotes, const MainWindowServices& services, Host* host)
    : menu_(menu), manageNotes_(manageNotes), services_(services), host_(host) {}

PresenceStatusMenu::~PresenceStatusMenu() = default;

HMENU PresenceStatusMenu::handle() const { return menu_.GetSafeHmenu(); }

int PresenceStatusMenu::findMenuItemPosition(UINT id) const {
  HMENU menu = handle();
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (GetMenuItemID(menu, i) == id) return i;
  }
  return -1;
}

void PresenceStatusMenu::appendStatus(UINT id, const PresenceStatusInfo& status, int imageIndex) {
  if (!personalLayout_) {
    AppendMenuW(handle(), MF_STRING, id, statusText(status).c_str());
    return;
  }
  auto entry = std::make_unique<OwnerDrawn>();
  entry->item = std::make_unique<SkinMenu::SkinMenuItem>(static_cast<int>(id), statusText(status), imageIndex,
                                                         itemWidth(), itemHeight());
  menu_.appendSkinMenuItem(entry->item.get());
  items_.push_back(std::move(entry));
}

void PresenceStatusMenu::createStatusMenu() {
  personalLayout_ = services_.ini->getNewPresenceAlgorithm();
  std::vector<PresenceStatusInfo> states = services_.userStatus->getManualStatuses();
  const UINT n = static_cast<UINT>(states.size());
  startStatusMenuId_ = kFirstStatus;
  endStatusMenuId_ = kFirstStatus + n - 1;  // below the start while there is none
  HMENU menu = handle();
  if (!personalLayout_) {
    if (findMenuItemPosition(Id::mainWindowDoNotDisturb) < 0)
      AppendMenuW(menu, MF_STRING, Id::mainWindowDoNotDisturb, menuText(L"MAINWINDOW_STATUS_DONOTDISTURB").c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // The first two states stand apart; fewer than two only leave the gap out.
    for (UINT i = 0; i < n; ++i) {
      if (i == 2) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      appendStatus(kFirstStatus + i, states[i], -1);
    }
    if (n > 0) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kNewNote, menuText(L"MAINWINDOW_STATUS_NEWNOTE").c_str());
    if (manageNotes_) AppendMenuW(menu, MF_STRING, kManageNotes, menuText(L"MAINWINDOW_STATUS_MANAGENOTES").c_str());
    return;
  }
  const UINT predefined = static_cast<UINT>(services_.userStatus->getPredefinedStatusCount());
  for (UINT i = 0; i < n; ++i) {
    if (i == predefined) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendStatus(kFirstStatus + i, states[i], static_cast<int>(std::min(i, predefined)));
  }
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  if (manageNotes_)
    AppendMenuW(menu, MF_STRING, kManageNotes, menuText(L"MAINWINDOW_STATUS_MANAGEPERSONALSTATES").c_str());
}

void PresenceStatusMenu::removeStatusMenu() {
  HMENU menu = handle();
  int first = findMenuItemPosition(startStatusMenuId_);
  int last = findMenuItemPosition(endStatusMenuId_);
  if (endStatusMenuId_ >= startStatusMenuId_ && first >= 0 && last >= first) {
    // The entries, the separators among them and the one after the last.
    for (int i = 0; i < last - first + 2; ++i) DeleteMenu(menu, static_cast<UINT>(first), MF_BYPOSITION);
  }
  // The separator under the Do Not Disturb entry of the notes layout.
  if (findMenuItemPosition(Id::mainWindowDoNotDisturb) == 0 && GetMenuItemCount(menu) > 1 &&
      (GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR))
    DeleteMenu(menu, 1, MF_BYPOSITION);
  DeleteMenu(menu, kNewNote, MF_BYCOMMAND);
  if (manageNotes_) DeleteMenu(menu, kManageNotes, MF_BYCOMMAND);
  items_.clear();
  endStatusMenuId_ = startStatusMenuId_ - 1;
}

void PresenceStatusMenu::enableStatusMenu(bool enable) {
  const UINT flag = MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED);
  VRQ_ASSERT(startStatusMenuId_ < endStatusMenuId_);
  HMENU menu = handle();
  for (UINT id = startStatusMenuId_; id <= endStatusMenuId_; ++id) EnableMenuItem(menu, id, flag);
  EnableMenuItem(menu, kNewNote, flag);
  if (manageNotes_) EnableMenuItem(menu, kManageNotes, flag);
}

int PresenceStatusMenu::onStatusMenuCommand(UINT id) const {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id);
  if (id < startStatusMenuId_ || id > endStatusMenuId_ || findMenuItemPosition(id) < 0) return -1;
  return static_cast<int>(id - startStatusMenuId_);
}

PresenceStatusMenu::OwnerDrawn* PresenceStatusMenu::ownerDrawn(UINT id) const {
  for (auto& entry : items_) {
    if (static_cast<UINT>(entry->item->id_) == id) return entry.get();
  }
  return nullptr;
}

std::wstring PresenceStatusMenu::entryText(UINT id) const {
  if (OwnerDrawn* entry = ownerDrawn(id)) return entry->item->text_;
  WCHAR text[256] = {};
  GetMenuStringW(handle(), id, text, 256, MF_BYCOMMAND);
  return text;
}

void PresenceStatusMenu::removeStatus(const std::wstring& statusStrRemove) {
  const std::wstring r = MainWindowText::multiplyAmpersands(statusStrRemove, 2);
  HMENU menu = handle();
  for (UINT c = startStatusMenuId_; c <= endStatusMenuId_ && endStatusMenuId_ >= startStatusMenuId_; ++c) {
    if (entryText(c) != r) continue;
    DeleteMenu(menu, c, MF_BYCOMMAND);
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [c](const std::unique_ptr<OwnerDrawn>& e) { return static_cast<UINT>(e->item->id_) == c; }),
                 items_.end());
    // The following entries move down one id, so the ids stay contiguous.
    for (UINT k = c + 1; k <= endStatusMenuId_; ++k) {
      OwnerDrawn* entry = ownerDrawn(k);
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_ID;
      info.wID = k - 1;
      SetMenuItemInfoW(menu, k, FALSE, &info);
      if (entry) entry->item->id_ = static_cast<int>(k - 1);
    }
    --endStatusMenuId_;
    --c;  // the entry now at c has not been compared yet
  }
}

void PresenceStatusMenu::onUserStatusAdded(const std::wstring& statusStrAdd, const std::wstring& statusStrRemove) {
  VRQ_TRACE_FUNCTION_ARGS("statusStrAdd=" << statusStrAdd << " statusStrRemove=" << statusStrRemove);
  if (!statusStrRemove.empty()) removeStatus(statusStrRemove);
  const std::wstring a = MainWindowText::multiplyAmpersands(statusStrAdd, 2);
  HMENU menu = handle();
  // Directly after the last state; with none, before the last two entries.
  int last = endStatusMenuId_ >= startStatusMenuId_ ? findMenuItemPosition(endStatusMenuId_) : -1;
  const UINT position = static_cast<UINT>(last >= 0 ? last + 1 : std::max(0, GetMenuItemCount(menu) - 2));
  ++endStatusMenuId_;
  if (!personalLayout_) {
    InsertMenuW(menu, position, MF_BYPOSITION | MF_STRING, endStatusMenuId_, a.c_str());
    return;
  }
  auto entry = std::make_unique<OwnerDrawn>();
  entry->item = std::make_unique<SkinMenu::SkinMenuItem>(
      static_cast<int>(endStatusMenuId_), a, static_cast<int>(services_.userStatus->getPredefinedStatusCount()),
      itemWidth(), itemHeight());
  menu_.insertSkinMenuItem(position, entry->item.get());
  items_.push_back(std::move(entry));
}

void PresenceStatusMenu::onUserStatusRemoved(const std::wstring& statusStrRemove) {
  VRQ_TRACE_FUNCTION_ARGS(" statusStrRemove=" << statusStrRemove);
  if (!statusStrRemove.empty()) removeStatus(statusStrRemove);
}

void PresenceStatusMenu::checkStatus(const std::wstring& statusTextShown) {
  const std::wstring t = MainWindowText::multiplyAmpersands(statusTextShown, 2);
  HMENU menu = handle();
  for (UINT c = startStatusMenuId_; c <= endStatusMenuId_ && endStatusMenuId_ >= startStatusMenuId_; ++c) {
    if (entryText(c) == t) {
      CheckMenuItem(menu, c, MF_BYCOMMAND | MF_CHECKED);
      continue;
    }
    UINT state = GetMenuState(menu, c, MF_BYCOMMAND);
    VRQ_ASSERT(state != 0xFFFFFFFF);
    if (state == 0xFFFFFFFF || (state & MF_CHECKED)) CheckMenuItem(menu, c, MF_BYCOMMAND | MF_UNCHECKED);
  }
}

void PresenceStatusMenu::onUserStatusChanged(const PresenceStatusInfo& newStatus) {
  VRQ_TRACE_FUNCTION_ARGS("newStatus:" << UserStatusManager::presenceInfoToString(newStatus));
  if (!host_) return;
  if (services_.ini->getNewPresenceAlgorithm() && newStatus.getPresenceState() != 0) {
    // Do Not Disturb follows the chosen state in this layout.
    host_->clearDoNotDisturbState();
    if (VRQ::equalsIgnoreCase(newStatus.getNote(), PresenceStatusInfo::Note_DND_)) host_->changeDoNotDisturbState();
  }
  StatusDisplay display =
      statusDisplay(newStatus, (host_->enabledFeatures() & VRQ::Data::ServicePackage::Presence) != 0);
  if (display.valid) {
    enableStatusMenu(display.menusEnabled);
    host_->enableSystrayManageNotesMenuItem(display.menusEnabled);
    host_->setStatusControl(display.displayState, newStatus.getNote(), display.text);
  } else {
    VRQ_ASSERT(!"Status control cannot display this type of presence state.");
  }
  if (built_) checkStatus(UserStatusManager::presenceInfoToString(newStatus));
  if (!host_->alertsOwnSystrayTooltip()) host_->setSystrayIconTooltip(host_->standardSystrayTooltip());
  host_->setSystrayIconConnected(host_->connectionStatus());
  host_->refreshVoiceMailAlert();
}

void PresenceStatusMenu::onChangeStatus(HWND owner, HWND statusControl) {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) {
    VRQ_TRACE_ERROR("Unable to find cursor position " << GetLastError());
    return;
  }
  RECT control{};
  GetWindowRect(statusControl, &control);
  POINT anchor = PtInRect(&control, cursor) ? cursor : POINT{control.left, control.bottom};
  SetForegroundWindow(owner);
  if (!TrackPopupMenuEx(handle(), TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, anchor.x, anchor.y, owner,
                        nullptr))
    VRQ_TRACE_ERROR("Unable to display status menu " << GetLastError());
}

}  // namespace UI
}  // namespace VRQ

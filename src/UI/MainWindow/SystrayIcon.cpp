#include "UI/MainWindow/SystrayIcon.h"

#include <algorithm>
#include <cwchar>

#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/TimerScheduler.h"
#include "Controls/ProgramIcons.h"
#include "UI/MainWindow/MainWindowText.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

namespace {

constexpr size_t kMaxTip = 63;
constexpr size_t kMaxImages = 16;

void copyTip(NOTIFYICONDATAW& record, const std::wstring& text) {
  size_t n = std::min(text.size(), kMaxTip);
  std::wmemcpy(record.szTip, text.data(), n);
  record.szTip[n] = L'\0';
}

// The index of the tray image for the user's own presence; -1 for none.
int presenceImage(const VRQ::Net::PresenceStatusInfo& status) {
  using P = VRQ::Net::PresenceStatusInfo;
  if (status.getPresenceState() == 0) return 11;
  if (status.getPresenceState() == 7) return 12;
  const std::wstring& note = status.getNote();
  const std::pair<const std::wstring*, int> known[] = {
      {&P::Note_Available_, 4}, {&P::Note_Away_, 5},        {&P::Note_Busy_, 6},
      {&P::Note_DND_, 7},       {&P::Note_OnThePhone_, 9},  {&P::Note_Inactive_, 10},
      {&P::Note_Roaming_, 13},  {&P::Note_NotConnected_, 14}, {&P::Note_Offline_, 15},
  };
  for (const auto& k : known) {
    if (VRQ::equalsIgnoreCase(note, *k.first)) return k.second;
  }
  return note.empty() ? -1 : 8;
}

}  // namespace

SystrayIcon::SystrayIcon(Host& host, VRQ::TimerScheduler& scheduler, VRQ::ActionQueue* queue,
                         const MainWindowServices& services)
    : host_(host), services_(services), scheduler_(scheduler), queue_(queue) {
  systrayIconInfo_.cbSize = sizeof systrayIconInfo_;
}

SystrayIcon::~SystrayIcon() {
  cancelVerification();
  removeSystrayIcon();
  if (systrayIconInfo_.hIcon) DestroyIcon(systrayIconInfo_.hIcon);
}

void SystrayIcon::setImages(std::vector<std::wstring> files) {
  if (files.size() > kMaxImages) files.resize(kMaxImages);
  images_ = std::move(files);
}

void SystrayIcon::storeIcon(HICON icon) {
  if (systrayIconInfo_.hIcon && systrayIconInfo_.hIcon != icon) DestroyIcon(systrayIconInfo_.hIcon);
  systrayIconInfo_.hIcon = icon;
}

void SystrayIcon::addSystrayIcon(HICON icon) {
  VRQ_TRACE_FUNCTION_ARGS("icon=" << icon);
  if (services_.ini->getNoSystrayIcon()) return;
  VRQ_ASSERT(icon != NULL);
  systrayIconInfo_.hWnd = host_.systrayOwner();
  systrayIconInfo_.uID = 1;
  systrayIconInfo_.uCallbackMessage = kCallbackMessage;
  systrayIconInfo_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  storeIcon(icon);
  std::wstring status = VRQ::Data::UserStatusManager::presenceInfoToString(services_.userStatus->getMyStatus());
  copyTip(systrayIconInfo_, MainWindowText::text(L"SYSTRAY_TOOLTIP") + L" " + MainWindowText::multiplyAmpersands(status, 3));
  added_ = Shell_NotifyIconW(NIM_ADD, &systrayIconInfo_) != FALSE;
  if (added_) return;
  if (services_.prefs->getUserSettings().isNivoMode()) {
    VRQ_TRACE(VRQ::DbgMsg::AdvUserLogId, "MainWindow::addSystrayIcon(): Web Client mode - unable to add the systray "
                                         "icon. Disabling the close button.");
    // Closing only hides the window: without an icon there would be no way back.
    ModifyMenuW(GetSystemMenu(host_.systrayOwner(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED, SC_CLOSE, nullptr);
    return;
  }
  VRQ_THROW_AS_("SystrayIconException(\"Error adding systray icon.\")", SystrayIconException(),
                "&systrayIconInfo_=" << static_cast<const void*>(&systrayIconInfo_));
}

HICON SystrayIcon::loadImage(size_t index) const {
  if (index >= images_.size() || images_[index].empty()) return nullptr;
  return static_cast<HICON>(LoadImageW(nullptr, images_[index].c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}

bool SystrayIcon::replaceIcon(HICON icon) {
  storeIcon(icon);
  systrayIconInfo_.uFlags = NIF_ICON;
  if (Shell_NotifyIconW(NIM_MODIFY, &systrayIconInfo_)) return true;
  VRQ_TRACE_ERROR("Failed to call Shell_NotifyIcon, error = " << GetLastError());
  return false;
}

void SystrayIcon::setSystrayIconConnected(bool connected) {
  if (services_.ini->getNoSystrayIcon()) return;
  if (services_.ini->getNewPresenceAlgorithm() && setSystrayIconPresence()) return;
  bool duoline = services_.telvoxModes->getTelvoxMode() == 1;
  size_t k = images_.size();
  size_t index = 0;
  bool haveFile = false;
  if (connected) {
    haveFile = k >= 1;
    index = duoline && k > 2 ? 2 : 0;
  } else {
    haveFile = k > 1;
    index = duoline && k > 3 ? 3 : 1;
  }
  HICON icon = haveFile ? loadImage(index) : nullptr;
  if (!icon) {
    int size = GetSystemMetrics(SM_CXSMICON);
    icon = loadProgramIcon(connected ? IDI_APPLICATION_ICON : IDI_SIGNED_OUT_ICON, size, size);
  }
  if (!icon) {
    VRQ_TRACE_ERROR("Could not load systray icon");
    return;
  }
  if (!systrayIconInfo_.hWnd) {
    try {
      addSystrayIcon(icon);
    } catch (const SystrayIconException&) {
      // The next check tries again.
      VRQ_TRACE_ERROR("Could not add systray icon, error = " << GetLastError());
    }
    return;
  }
  replaceIcon(icon);
}

bool SystrayIcon::setSystrayIconPresence() {
  int index = presenceImage(services_.userStatus->getMyStatus());
  HICON icon = index < 0 ? nullptr : loadImage(static_cast<size_t>(index));
  if (!icon) return false;
  if (!systrayIconInfo_.hWnd) {
    try {
      addSystrayIcon(icon);
      return true;
    } catch (const SystrayIconException&) {
      VRQ_TRACE_ERROR("Could not add systray icon, error = " << GetLastError());
      return false;
    }
  }
  return replaceIcon(icon);
}

void SystrayIcon::setSystrayIconTooltip(const std::wstring& text) {
  VRQ_TRACE_FUNCTION_ARGS("tooltip text=" << text);
  if (!systrayIconInfo_.hWnd) return;
  copyTip(systrayIconInfo_, text);
  systrayIconInfo_.uFlags = NIF_TIP;
  if (!Shell_NotifyIconW(NIM_MODIFY, &systrayIconInfo_)) {
    VRQ_TRACE_ERROR("Failed to update SysTray Icon tooltip to: " << text
                    << " Last-error code value on SysTray update failure: " << GetLastError());
  }
}

void SystrayIcon::removeSystrayIcon() {
  if (services_.ini->getNoSystrayIcon() || !systrayIconInfo_.hWnd) return;
  Shell_NotifyIconW(NIM_DELETE, &systrayIconInfo_);
  storeIcon(nullptr);
  systrayIconInfo_.hWnd = nullptr;
  added_ = false;
}

void SystrayIcon::cancelVerification() {
  if (verifyTimer_) scheduler_.cancel(verifyTimer_);
  verifyTimer_ = nullptr;
}

void SystrayIcon::onVerifySystrayIcon() {
  verifyTimer_ = nullptr;
  if (services_.ini->getNoSystrayIcon()) return;
  systrayIconInfo_.uFlags = 0;
  if (!systrayIconInfo_.hWnd || !Shell_NotifyIconW(NIM_MODIFY, &systrayIconInfo_)) {
    // The shell lost the icon (it restarted): add it again as it stands now.
    systrayIconInfo_.hWnd = nullptr;
    added_ = false;
    setSystrayIconConnected(!host_.isLogout());
    failedReAdds_ = added_ ? 0 : failedReAdds_ + 1;
    if (failedReAdds_ >= kMaxFailedReAdds) {
      VRQ_TRACE_ERROR("The systray icon could not be added " << failedReAdds_ << " times; no further attempts");
      return;
    }
  } else {
    failedReAdds_ = 0;
  }
  if (!queue_) return;  // no UI queue to run the checks on
  verifyTimer_ = scheduler_.schedule(bindToLife(life_, this, &SystrayIcon::onVerifySystrayIcon), queue_,
                                     ACE_Time_Value(kVerifySeconds));
}

LRESULT SystrayIcon::onSystrayIcon(WPARAM wParam, LPARAM lParam) {
  VRQ_TRACE_FUNCTION_ARGS("wParam=" << wParam << " lParam=" << lParam);
  if (host_.isEmergencyMode()) return 1;
  HWND owner = host_.systrayOwner();
  if (lParam == WM_LBUTTONDBLCLK) {
    if (services_.ini->getHideMainWindow()) return 1;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(owner, &placement);
    bool maximised = placement.showCmd == SW_SHOWMAXIMIZED ||
                     (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED));
    ShowWindow(owner, maximised ? SW_SHOWMAXIMIZED : SW_RESTORE);
    SetForegroundWindow(owner);
  } else if (lParam == WM_RBUTTONUP) {
    POINT at{};
    if (!GetCursorPos(&at)) {
      VRQ_TRACE_ERROR("GetCursorPos returned 0");
      return 1;
    }
    // In front, so the menu closes when the user clicks elsewhere.
    SetForegroundWindow(owner);
    if (!TrackPopupMenuEx(host_.systrayMenu(), TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, at.x, at.y, owner,
                          nullptr)) {
      VRQ_TRACE_ERROR("Unable to display systray menu " << GetLastError());
    }
  }
  return 1;
}

}  // namespace UI
}  // namespace VRQ

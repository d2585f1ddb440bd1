#pragma once
// The main window's icon in the notification area: its image (the
// connection, the Duoline mode or the user's own presence), its tooltip,
// the periodic check that re-adds an icon the shell lost, and the mouse on
// it (a double click brings the window back, a right click opens the tray
// menu).

#include <windows.h>

#include <string>
#include <vector>

#include "Misc/Liveness.h"
#include "Misc/VRQException.h"
#include "UI/MainWindow/MainWindowServices.h"

namespace VRQ {
class ActionQueue;
struct Timer;
class TimerScheduler;
namespace UI {

class SystrayIconException : public VRQ::VRQException {
 public:
  SystrayIconException() : VRQException("SystrayIconException", "Error adding systray icon.") {}
};

class SystrayIcon {
 public:
  // What the icon needs of the main window and its controller.
  class Host {
   public:
    virtual HWND systrayOwner() = 0;
    virtual bool isLogout() = 0;
    virtual bool isEmergencyMode() = 0;
    virtual HMENU systrayMenu() = 0;

   protected:
    ~Host() = default;
  };

  static constexpr UINT kCallbackMessage = WM_APP + 3;
  static constexpr unsigned kVerifySeconds = 15;
  // Re-adds that fail one after the other before the checks stop.
  static constexpr unsigned kMaxFailedReAdds = 8;

  SystrayIcon(Host& host, VRQ::TimerScheduler& scheduler, VRQ::ActionQueue* queue, const MainWindowServices& services);
  ~SystrayIcon();
  SystrayIcon(const SystrayIcon&) = delete;
  SystrayIcon& operator=(const SystrayIcon&) = delete;

  // The image files of the skin's `trayIcons` (at most 16, full paths).
  void setImages(std::vector<std::wstring> files);

  void addSystrayIcon(HICON icon);
  void setSystrayIconConnected(bool connected);
  bool setSystrayIconPresence();
  void setSystrayIconTooltip(const std::wstring& text);
  void removeSystrayIcon();
  void onVerifySystrayIcon();
  void cancelVerification();
  // The scheduler is going away and takes the timer with it.
  void forgetTimers() { verifyTimer_ = nullptr; }
  LRESULT onSystrayIcon(WPARAM wParam, LPARAM lParam);

  // The shell took the icon at its last addition.
  bool isShown() const { return added_; }
  bool isVerifying() const { return verifyTimer_ != nullptr; }
  std::wstring tooltip() const { return systrayIconInfo_.szTip; }

 private:
  HICON loadImage(size_t index) const;
  bool replaceIcon(HICON icon);
  void storeIcon(HICON icon);

  Host& host_;
  const MainWindowServices services_;
  VRQ::TimerScheduler& scheduler_;
  VRQ::ActionQueue* queue_;
  NOTIFYICONDATAW systrayIconInfo_{};
  std::vector<std::wstring> images_;
  VRQ::Timer* verifyTimer_ = nullptr;
  unsigned failedReAdds_ = 0;
  bool added_ = false;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace UI
}  // namespace VRQ

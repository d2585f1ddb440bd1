// A balloon notice reaches the session's notification service as a desktop
// notification: a private bus and a service of the test's own stand in for
// the desktop's.

#include <gtest/gtest.h>
#include <signal.h>
#include <systemd/sd-bus.h>
#include <win/tray.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// A session bus of its own, ended with the test.
class PrivateBus {
 public:
  // The daemon prints its address, then its process id, and forks into the background, which lets
  // pclose return. If it cannot be started, nothing is printed, the address stays empty and the
  // test skips itself.
  PrivateBus() {
    FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!out) return;
    char line[512];
    if (fgets(line, sizeof line, out)) address_ = line;
    if (fgets(line, sizeof line, out)) pid_ = std::atoi(line);
    pclose(out);
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
  }
  ~PrivateBus() {
    // pid_ stays 0 when no daemon was started, and kill with 0 would signal the test's own process
    // group.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  const std::string& address() const { return address_; }

 private:
  std::string address_;
  int pid_ = 0;
};

// The notification service: takes Notify calls and keeps what they said.
class NotificationService {
 public:
  // Sets the connection up completely before the thread starts, since an sd_bus connection must
  // not be used by two threads at once. If the start fails, ready_ stays false and there is no
  // thread to join.
  explicit NotificationService(const std::string& address) {
    sd_bus_new(&bus_);
    sd_bus_set_address(bus_, address.c_str());
    sd_bus_set_bus_client(bus_, 1);
    if (sd_bus_start(bus_) < 0) return;
    // Static because sd-bus keeps the pointer to the table instead of copying it.
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &NotificationService::onNotify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", vtable,
                             this);
    ready_ = sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0) >= 0;
    thread_ = std::thread([this] {
      // Handles everything pending before it waits. The wait is given in microseconds, so 50 *
      // 1000 is 50 ms, about the longest an idle thread takes to notice stop_.
      while (!stop_) {
        if (sd_bus_process(bus_, nullptr) > 0) continue;
        sd_bus_wait(bus_, 50 * 1000);
      }
    });
  }
  // The order matters: the thread must have left its loop before the connection it uses is closed
  // and released.
  ~NotificationService() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    sd_bus_flush_close_unref(bus_);
  }
  bool ready() const { return ready_; }
  std::string received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }

 private:
  // Runs on the service's thread, hence the lock. It reads the first five of the eight arguments
  // and leaves the actions, hints and timeout unread.
  static int onNotify(sd_bus_message* m, void* self, sd_bus_error*) {
    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    uint32_t replaces = 0;
    sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
    auto* service = static_cast<NotificationService*>(self);
    {
      std::lock_guard<std::mutex> lock(service->mutex_);
      service->received_ = std::string(app) + "|" + icon + "|" + summary + "|" + body;
    }
    return sd_bus_reply_method_return(m, "u", 1u);
  }

  sd_bus* bus_ = nullptr;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::string received_;
};

LRESULT CALLBACK ownerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST(TrayNotification, ABalloonBecomesADesktopNotification) {
  PrivateBus bus;
  if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon here, so the desktop notifications are not tried";
  const char* had = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because setenv may invalidate the pointer getenv returned; afterwards had only tells
  // whether the variable was set at all.
  std::string saved = had ? had : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  win::testing::ResetTray();
  WNDCLASSW wc{};
  wc.lpfnWndProc = ownerProc;
  wc.lpszClassName = L"TrayNotificationOwner";
  RegisterClassW(&wc);
  HWND owner = CreateWindowExW(0, L"TrayNotificationOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  NOTIFYICONDATAW d{};
  d.cbSize = sizeof d;
  d.hWnd = owner;
  d.uID = 1;
  d.uFlags = NIF_INFO;
  d.dwInfoFlags = NIIF_WARNING;
  wcscpy(d.szInfoTitle, L"Orvelle");
  wcscpy(d.szInfo, L"Calls are forwarded \u2192 voice mail");
  {
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d)) << "no service yet: the notice is only written out";
    // Lives in an inner block so that it leaves the bus before the daemon is stopped.
    NotificationService service(bus.address());
    ASSERT_TRUE(service.ready());
    ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &d));
    // Read straight after the call, so Shell_NotifyIconW must not return before the service has
    // taken the notice. NIIF_WARNING shows up as the icon name dialog-warning.
    EXPECT_EQ("Quenby|dialog-warning|Orvelle|Calls are forwarded \u2192 voice mail", service.received());
  }
  // Both calls carried NIF_INFO, so the record holds two balloons although the service heard only
  // the second.
  EXPECT_EQ(2u, win::testing::TrayBalloons().size());
  Shell_NotifyIconW(NIM_DELETE, &d);
  DestroyWindow(owner);
  win::testing::ResetTray();
  if (had)
    setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace

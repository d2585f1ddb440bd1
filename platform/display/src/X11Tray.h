#pragma once
// The notification area on an X screen: the freedesktop system-tray
// protocol. Each icon is a small X window (an XEmbed client) that the tray,
// the owner of the _NET_SYSTEM_TRAY_S<screen> selection, is asked to dock.
// The tray's coming (its MANAGER announcement) and going (its window
// destroyed) are reported to the windowing layer.

#include <win/tray.h>
#include <windows.h>

#include <map>
#include <utility>

struct _XDisplay;

namespace display {

class X11Tray : public win::TrayHost {
 public:
  explicit X11Tray(_XDisplay* display);
  ~X11Tray() override;
  // Drops the X windows (before the connection closes).
  void close();
  // True when the event was the tray's.
  bool handle(void* event);

  bool present() override { return manager_ != 0; }
  void show(const win::TrayIconState& icon) override;
  void change(const win::TrayIconState& icon) override;
  void remove(HWND hwnd, UINT id) override;

 private:
  struct Icon {
    unsigned long xwindow = 0;
    win::TrayIconState state;
    int width = 24;
    int height = 24;
    unsigned long lastPressTime = 0;
  };
  using Key = std::pair<HWND, UINT>;

  void findManager();
  void requestDock(const Icon& icon);
  void draw(const Icon& icon);
  Icon* iconOf(unsigned long xwindow, Key* key);

  _XDisplay* display_;
  unsigned long root_ = 0;
  unsigned long manager_ = 0;
  unsigned long selection_ = 0;
  unsigned long managerAtom_ = 0;
  unsigned long opcodeAtom_ = 0;
  unsigned long xembedInfoAtom_ = 0;
  std::map<Key, Icon> icons_;
};

}  // namespace display

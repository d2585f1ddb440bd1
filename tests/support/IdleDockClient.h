#pragma once
// A dock client for tests of dock servers: a plain popup window that the
// server reparents when it docks it; everything else a client is asked is
// answered with nothing.

#include <afxwin.h>

#include "Controls/IDockClient.h"

namespace VRQTest {

class IdleDockClient : public CWnd, public VRQ::UI::IDockClient {
 public:
  explicit IdleDockClient(const wchar_t* name) {
    CreateEx(0, AfxRegisterWndClass(0), name, WS_POPUP, 0, 0, 50, 20, nullptr, nullptr);
  }
  ~IdleDockClient() override { DestroyWindow(); }

  void dock(HWND container) override {
    SetParent(CWnd::FromHandle(container));
    ModifyStyle(WS_POPUP, WS_CHILD);
    docked_ = true;
  }
  void undock(int, int) override {
    SetParent(nullptr);
    docked_ = false;
  }
  void close() override {}
  void showClientView(int) override {}
  void getMinMaxSize(SIZE&, SIZE&) override {}
  bool isDocked() override { return docked_; }
  bool isClosed() override { return false; }
  bool isDockable() override { return true; }
  void setUndockedPlacement(int, int, int, int) override {}
  int getDockBarHeight() override { return 0; }
  void getUndockedPlacement(int&, int&, int&, int&) override {}
  VRQ::UI::IDockServer* getDockServer() override { return nullptr; }

 private:
  bool docked_ = false;
};

}  // namespace VRQTest

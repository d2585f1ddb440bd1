#pragma once
// The windows around a dock client in tests: a concrete client, and a dock
// server (a skinned top-level window with one dock area) that answers
// canDock as the test says and notes what it was asked.

#include <afxwin.h>

#include <vector>

#include "Controls/IDockServer.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinTopLevelWindowImpl.h"

namespace docktest {

class TestDockClient : public VRQ::UI::SkinDockClient {
 public:
  TestDockClient(int id, VRQ::UI::IDockServer* server) : SkinDockClient(id, server) {}
  using SkinDockClient::showDockView;
  int closeWindowCalls = 0;
  void closeWindow() override { ++closeWindowCalls; }
};

struct ServerCall {
  enum Kind { CanDock, InitiateDocking, InitiateUndocking, ClientDestroyed } kind;
  int x;
  int y;
};

class TestDockServer : public VRQ::UI::SkinTopLevelWindowImpl, public VRQ::UI::IDockServer {
 public:
  // A visible window at (0, 0), 400 x 300, whose dock area fills it.
  TestDockServer();
  ~TestDockServer() override;

  void create() override;
  bool canDock(int x, int y, VRQ::UI::IDockClient* client) override;
  bool isDocked(VRQ::UI::IDockClient* client) override { return client == docked; }
  bool initiateDocking(int x, int y, VRQ::UI::IDockClient* client) override;
  bool initiateUndocking(int x, int y, VRQ::UI::IDockClient* client) override;
  void notifyClientDestroyed(VRQ::UI::IDockClient* client) override;

  std::vector<ServerCall> calls;
  std::vector<ServerCall> of(ServerCall::Kind kind) const;
  bool canDockAnswer = true;
  VRQ::UI::IDockClient* docked = nullptr;
  CWnd dockArea;

 protected:
  void getMainContainerInitialSize(int& width, int& height) override;
};

// Notes the UI updates a window passes on.
struct UpdateListener : VRQ::UI::SkinTopLevelWindowImpl::IUIUpdate {
  std::vector<UINT> messages;
  void onUIUpdate(UINT message, WPARAM, LPARAM) override { messages.push_back(message); }
};

}  // namespace docktest

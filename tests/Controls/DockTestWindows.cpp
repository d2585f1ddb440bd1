#include "DockTestWindows.h"

namespace docktest {

TestDockServer::TestDockServer() { create(); }

TestDockServer::~TestDockServer() {
  if (dockArea.m_hWnd) dockArea.DestroyWindow();
  DestroyWindow();
}

void TestDockServer::create() {
  CreateEx(0, nullptr, L"server", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300, nullptr, nullptr);
  dockArea.Create(nullptr, L"area", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 400, 300), this, 7000);
}

void TestDockServer::getMainContainerInitialSize(int& width, int& height) { width = height = 0; }

std::vector<ServerCall> TestDockServer::of(ServerCall::Kind kind) const {
  std::vector<ServerCall> found;
  for (const ServerCall& call : calls) {
    if (call.kind == kind) found.push_back(call);
  }
  return found;
}

bool TestDockServer::canDock(int x, int y, VRQ::UI::IDockClient*) {
  calls.push_back({ServerCall::CanDock, x, y});
  return canDockAnswer;
}

bool TestDockServer::initiateDocking(int x, int y, VRQ::UI::IDockClient* client) {
  calls.push_back({ServerCall::InitiateDocking, x, y});
  docked = client;
  client->dock(dockArea.m_hWnd);
  return true;
}

bool TestDockServer::initiateUndocking(int x, int y, VRQ::UI::IDockClient* client) {
  calls.push_back({ServerCall::InitiateUndocking, x, y});
  if (client != docked) return false;
  docked = nullptr;
  client->undock(x, y);
  return true;
}

void TestDockServer::notifyClientDestroyed(VRQ::UI::IDockClient* client) {
  calls.push_back({ServerCall::ClientDestroyed, 0, 0});
  if (client == docked) docked = nullptr;
}

}  // namespace docktest

#include "ContainerTestWindows.h"

#include <cwctype>

#include "Skin/SkinManager.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinContainer.h"

namespace containertest {

OwnerWindow::OwnerWindow(int width, int height) {
  CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
}

OwnerWindow::~OwnerWindow() { DestroyWindow(); }

std::vector<Received> OwnerWindow::all(UINT message) const {
  std::vector<Received> found;
  for (const Received& r : received) {
    if (r.message == message) found.push_back(r);
  }
  return found;
}

std::vector<Received> OwnerWindow::notifications(int code) const {
  std::vector<Received> found;
  for (const Received& r : all(VRQ::UI::WM_VRQNOTIFY)) {
    if (r.notifyCode == code) found.push_back(r);
  }
  return found;
}

LRESULT OwnerWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  Received r = {message, wParam, lParam, 0, nullptr, {}};
  if (message == VRQ::UI::WM_VRQNOTIFY && wParam) {
    const VRQ::UI::notifyHeader* header = VRQ::UI::notifyHeaderOf(wParam);
    r.notifyCode = header->code;
    r.notifySender = header->sender;
    if (header->code == VRQ::UI::NOTIFY_SIZE_CHANGE) {
      r.sizeChange = *reinterpret_cast<const VRQ::UI::notifySizeChange*>(header);
    }
  }
  received.push_back(r);
  if (answer != 0 && (message == VRQ::UI::WM_VRQNOTIFY || message == WM_COMMAND || message == WM_NOTIFY ||
                      message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_USER + 1 ||
                      message == WM_MOUSEMOVE || message == WM_RBUTTONDOWN || message == WM_LBUTTONDOWN ||
                      message == WM_HSCROLL || message == WM_VSCROLL)) {
    return answer;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(FakeComponent, CWnd)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

FakeComponent::FakeComponent(CWnd* parent, int id, const RECT& rect) {
  Create(nullptr, L"fake", WS_CHILD | WS_VISIBLE, rect, parent, static_cast<UINT>(id));
}

FakeComponent::~FakeComponent() { DestroyWindow(); }

void FakeComponent::getProperty(const std::wstring& name, std::wstring& value) {
  auto found = properties.find(name);
  if (found == properties.end()) VRQ_THROW(VRQ::UI::InvalidPropertyNameException("Invalid property."));
  value = found->second;
}

void FakeComponent::setProperty(const std::wstring& name, const std::wstring& value) { properties[name] = value; }

void FakeComponent::setLayoutProperty(const std::wstring&, const std::wstring&, int) {
  VRQ_THROW(VRQ::UI::NotAContainerException("Only containers implement setLayoutProperty."));
}

void FakeComponent::setBounds(int x, int y, int width, int height) {
  ++setBoundsCalls;
  if (refuseBounds || width < 0 || height < 0) VRQ_THROW(VRQ::UI::InvalidBoundsException("Invalid fake bounds."));
  MoveWindow(x, y, width, height, TRUE);
}

void FakeComponent::getBounds(int& x, int& y, int& width, int& height) {
  VRQ::UI::getChildBounds(*this, x, y, width, height);
}

void FakeComponent::paintComposite(CDC* dc, const RECT* rect) { dc->FillSolidRect(rect, compositeColour); }

BOOL FakeComponent::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  VRQ::UI::SkinContainer* container = dynamic_cast<VRQ::UI::SkinContainer*>(GetParent());
  HBRUSH lent = container ? container->getChildBackgroundBrush(pDC, this) : nullptr;
  if (lent) {
    ::FillRect(pDC->GetSafeHdc(), &client, lent);
  } else {
    pDC->FillSolidRect(&client, background);
  }
  return TRUE;
}

ElementIds::ElementIds() { VRQ::Skin::SkinManager::instance().setEventListener(this); }

ElementIds::~ElementIds() { VRQ::Skin::SkinManager::instance().setEventListener(nullptr); }

int ElementIds::onRetrieveComponentId(const std::wstring& idName) {
  // As the client's element map, without regard to case.
  std::wstring lower;
  for (wchar_t c : idName) lower += static_cast<wchar_t>(towlower(c));
  auto found = ids.find(lower);
  return found == ids.end() ? -1 : found->second;
}

void createContainer(VRQ::UI::SkinContainer& container, CWnd* parent, int id, int width, int height) {
  container.create(parent, id);
  container.setBounds(0, 0, width, height);
  container.setInitialWidth(width);
  container.setInitialHeight(height);
}

CRect boundsOf(CWnd* window) {
  CRect rect;
  window->GetWindowRect(&rect);
  if (CWnd* parent = window->GetParent()) parent->ScreenToClient(&rect);
  return rect;
}

}  // namespace containertest

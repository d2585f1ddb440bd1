#include "SkinTestParent.h"

#include <gdi/ImageCodec.h>

#include "Controls/SkinNotify.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"

namespace VRQTest {

BEGIN_MESSAGE_MAP(ComponentParent, CWnd)
  ON_MESSAGE(DM_SETDEFID, &ComponentParent::OnSetDefId)
  ON_MESSAGE(VRQ::UI::WM_VRQNOTIFY, &ComponentParent::OnVRQNotify)
  ON_WM_CTLCOLOR()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

ComponentParent::ComponentParent(int width, int height, int x, int y) {
  RECT rect = {0, 0, width, height};
  AdjustWindowRectEx(&rect, WS_POPUP, FALSE, 0);
  CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, rect.right - rect.left,
           rect.bottom - rect.top, nullptr, nullptr);
  brush_ = CreateSolidBrush(brushColour);
}

ComponentParent::~ComponentParent() {
  DestroyWindow();
  DeleteObject(brush_);
}

int ComponentParent::clicks(int id) const {
  int count = 0;
  for (const Command& c : commands)
    if (c.id == id && c.code == BN_CLICKED) ++count;
  return count;
}

BOOL ComponentParent::OnCommand(WPARAM wParam, LPARAM) {
  commands.push_back(Command{LOWORD(wParam), HIWORD(wParam)});
  return TRUE;
}

LRESULT ComponentParent::OnSetDefId(WPARAM wParam, LPARAM) {
  defaultIds.push_back(wParam);
  return TRUE;
}

LRESULT ComponentParent::OnVRQNotify(WPARAM wParam, LPARAM) {
  const VRQ::UI::notifyHeader* header = VRQ::UI::notifyHeaderOf(wParam);
  Notification n{header->sender, header->id, header->code, 0, 0};
  if (header->code == VRQ::UI::NOTIFY_SPLITTER_MOVED) {
    const auto* moved = reinterpret_cast<const VRQ::UI::notifySplitterMoved*>(header);
    n.dx = moved->dx;
    n.dy = moved->dy;
  }
  notifications.push_back(n);
  return 0;
}

HBRUSH ComponentParent::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  // A control that answers its own colours keeps them.
  LRESULT reflected = 0;
  if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &reflected)) return reinterpret_cast<HBRUSH>(reflected);
  return brush_;
}

BOOL ComponentParent::OnEraseBkgnd(CDC* pDC) {
  RECT client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, RGB(255, 255, 255));
  return TRUE;
}

std::wstring writeSolidPng(const ScratchFolder& folder, const std::string& name, int width, int height,
                           COLORREF colour) {
  gdi::DecodedImage image;
  image.width = width;
  image.height = height;
  const std::uint32_t argb = 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  image.pixels.assign(static_cast<size_t>(width * height), argb);
  std::vector<std::uint8_t> bytes;
  gdi::encodePng(image, false, bytes);
  folder.write(name, std::string(bytes.begin(), bytes.end()));
  return folder.wfile(name);
}

void pump() { pumpUntilIdle(); }

COLORREF pixelOf(CWnd& window, int x, int y) {
  CClientDC dc(&window);
  return dc.GetPixel(x, y);
}

}  // namespace VRQTest

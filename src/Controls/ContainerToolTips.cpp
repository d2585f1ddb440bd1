#include "Controls/ContainerToolTips.h"

#include <afxcmn.h>
#include <commctrl.h>

#include <cstring>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Skin/ISkinWindow.h"
#include "Skin/SkinGlobals.h"
#include "Controls/ComponentExceptions.h"

namespace VRQ {
namespace UI {

namespace {

// The framework's flag for a tip that shows while the window is inactive.
const UINT kAlwaysTip = 0x40000000;

VRQ::Skin::ISkinWindow* requestedChild(CWnd* container, const NMHDR* request, UINT flags) {
  HWND child = nullptr;
  if (flags & TTF_IDISHWND) {
    child = reinterpret_cast<HWND>(request->idFrom);
    if (::GetParent(child) != container->m_hWnd) child = nullptr;
  } else {
    child = ::GetDlgItem(container->m_hWnd, static_cast<int>(request->idFrom));
  }
  CWnd* object = child ? CWnd::FromHandlePermanent(child) : nullptr;
  return object ? dynamic_cast<VRQ::Skin::ISkinWindow*>(object) : nullptr;
}

// A property the child may not know reads as empty.
std::wstring propertyOf(VRQ::Skin::ISkinWindow* child, const wchar_t* name) {
  std::wstring value;
  try {
    child->getProperty(name, value);
  } catch (const InvalidPropertyNameException&) {
    value.clear();
  }
  return value;
}

}  // namespace

INT_PTR ContainerToolTips::hitTest(const CWnd* container, const CPoint& point, TTTOOLINFOW* info) {
  if (CToolTipCtrl* tip = AfxGetModuleThreadState()->m_pToolTip) {
    const int delay = static_cast<int>(VRQ::Skin::SkinGlobals::instance().getToolTipDelay() & 0xFFFF);
    tip->SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(delay, 0));
    tip->ModifyStyle(0, TTS_NOPREFIX);
  }
  const INT_PTR hit = container->CWnd::OnToolHitTest(point, info);
  if (hit != -1 && info) info->uFlags |= kAlwaysTip;
  return hit;
}

bool ContainerToolTips::answer(CWnd* container, NMHDR* request, LRESULT* result, std::wstring& wide,
                               std::string& narrow) {
  if (!request || (request->code != TTN_NEEDTEXTW && request->code != TTN_NEEDTEXTA)) return false;
  const bool unicode = request->code == TTN_NEEDTEXTW;
  const UINT flags = unicode ? reinterpret_cast<NMTTDISPINFOW*>(request)->uFlags
                             : reinterpret_cast<NMTTDISPINFOA*>(request)->uFlags;
  VRQ::Skin::ISkinWindow* child = requestedChild(container, request, flags);
  if (!child || propertyOf(child, L"customtooltip") == L"true") return false;
  wide = propertyOf(child, L"tooltip");
  if (unicode) {
    NMTTDISPINFOW* info = reinterpret_cast<NMTTDISPINFOW*>(request);
    info->lpszText = wide.empty() ? nullptr : &wide[0];
    if (wide.empty()) info->szText[0] = L'\0';
  } else {
    NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(request);
    narrow = VRQ::toCurrentCodePage(wide);
    info->lpszText = narrow.empty() ? nullptr : &narrow[0];
    if (narrow.empty()) info->szText[0] = '\0';
  }
  *result = TRUE;
  return true;
}

}  // namespace UI
}  // namespace VRQ

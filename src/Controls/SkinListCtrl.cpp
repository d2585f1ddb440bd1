#include "Controls/SkinListCtrl.h"

#include <commctrl.h>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ChildBounds.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP | LVS_LIST | LVS_SHOWSELALWAYS;

}  // namespace

SkinListCtrl::SkinListCtrl() = default;

SkinListCtrl::~SkinListCtrl() = default;

void SkinListCtrl::create(CWnd* parentWnd, int id, DWORD additionalStyles) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id << " additionalStyles=" << additionalStyles);
  if (parentWnd == nullptr ||
      !Create(kListStyle | additionalStyles, CRect(0, 0, 0, 0), parentWnd, static_cast<UINT>(id))) {
    VRQ_THROW_INFO(CreateSkinListCtrlException("Error creating SkinListCtrl."),
                   "parentWnd=" << static_cast<const void*>(parentWnd) << " id=" << id);
  }
  resetProperties();
}

void SkinListCtrl::setProperty(const std::wstring& name, const std::wstring&) {
  VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property name."), "name=" << name);
}

void SkinListCtrl::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinListCtrl bounds."),
                   "x=" << x << " y=" << y << " width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

}  // namespace UI
}  // namespace VRQ

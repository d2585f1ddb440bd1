#include "Controls/SkinSlider.h"

#include <commctrl.h>
#include <oleacc.h>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/ChildBounds.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kSliderStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP | TBS_NOTICKS;
const COLORREF kNoColour = 0xFFFFFFFF;
const UINT kNudgeFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

}  // namespace

BEGIN_MESSAGE_MAP(SkinSlider, CSliderCtrl)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

SkinSlider::SkinSlider() : backgroundColour_(kNoColour), transparent_(false) { EnableActiveAccessibility(); }

SkinSlider::~SkinSlider() { backgroundBrush_.DeleteObject(); }

void SkinSlider::create(CWnd* parentWnd, int id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  if (parentWnd == nullptr || !Create(kSliderStyle, CRect(0, 0, 0, 0), parentWnd, static_cast<UINT>(id))) {
    VRQ_THROW_INFO(CreateSkinSliderException("Error creating SkinSlider"),
                   "parentWnd=" << static_cast<const void*>(parentWnd) << " id=" << id);
  }
  resetProperties();
}

void SkinSlider::getProperty(const std::wstring& name, std::wstring& value) {
  static const PropertyTable<SkinSlider, PropertyResult> table{
      {L"tooltip", [](SkinSlider& s, const std::wstring&, PropertyResult value) { value = s.toolTip_; }},
  };
  if (!table.dispatch(*this, name, value)) value.clear();
}

void SkinSlider::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinSlider> table{
      {L"ticks",
       [](SkinSlider& s, PropertyValue, PropertyValue value) {
         if (readBoolean(value)) {
           s.ModifyStyle(TBS_NOTICKS, TBS_AUTOTICKS);
         } else {
           s.ModifyStyle(TBS_AUTOTICKS, TBS_NOTICKS);
         }
       }},
      {L"orientation",
       [](SkinSlider& s, PropertyValue, PropertyValue value) {
         VRQ::Skin::Orientation orientation = VRQ::Skin::ORIENTATION_HORIZONTAL;
         VRQ::Skin::PropertyMarshaller::unmarshalProperty(value, orientation);
         if (orientation == VRQ::Skin::ORIENTATION_VERTICAL) {
           s.ModifyStyle(0, TBS_VERT);
         } else {
           s.ModifyStyle(TBS_VERT, 0);
         }
       }},
      {L"tooltip", [](SkinSlider& s, PropertyValue, PropertyValue value) { s.toolTip_ = VRQ::Data::text(value); }},
      {L"bgcolor", [](SkinSlider& s, PropertyValue, PropertyValue value) { s.setBackgroundColour(readColour(value)); }},
      {L"transparent", [](SkinSlider& s, PropertyValue, PropertyValue value) { s.transparent_ = readBoolean(value); }},
      {L"accname", [](SkinSlider& s, PropertyValue, PropertyValue value) { s.accName_ = VRQ::Data::text(value); }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid Property name"), "name=" << name);
}

void SkinSlider::setBackgroundColour(COLORREF colour) {
  backgroundColour_ = colour;
  backgroundBrush_.DeleteObject();
  backgroundBrush_.CreateSolidBrush(colour);
  if (m_hWnd == nullptr) return;
  Invalidate(TRUE);
  // The trackbar keeps the background it drew its channel over; a change of
  // size makes it ask for the brush again.
  CRect rect;
  GetWindowRect(&rect);
  SetWindowPos(nullptr, 0, 0, rect.Width() + 1, rect.Height(), kNudgeFlags);
  SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), kNudgeFlags);
}

void SkinSlider::resetProperties() {
  VRQ_TRACE_FUNCTION();
  ModifyStyle(TBS_AUTOTICKS, TBS_NOTICKS);
  ModifyStyle(TBS_VERT, 0);
  accName_.clear();
  backgroundColour_ = kNoColour;
  backgroundBrush_.DeleteObject();
  transparent_ = false;
}

void SkinSlider::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinSlider bounds."),
                   "x=" << x << " y=" << y << " width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinSlider::getBackgroundColor() {
  if (transparent_) return kNoColour;
  if (backgroundColour_ != kNoColour) return backgroundColour_;
  return GetSysColor(COLOR_3DFACE);
}

HBRUSH SkinSlider::CtlColor(CDC* pDC, UINT) {
  if (transparent_) {
    pDC->SetBkMode(TRANSPARENT);
    SkinContainer* container = dynamic_cast<SkinContainer*>(GetParent());
    return container ? container->getChildBackgroundBrush(pDC, this) : nullptr;
  }
  if (backgroundColour_ == kNoColour) return nullptr;
  pDC->SetBkColor(backgroundColour_);
  return static_cast<HBRUSH>(backgroundBrush_.GetSafeHandle());
}

HRESULT SkinSlider::get_accName(VARIANT varChild, BSTR* pszName) {
  if (pszName != nullptr && varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
    const std::wstring& name = accName_.empty() ? toolTip_ : accName_;
    if (!name.empty()) {
      *pszName = SysAllocString(name.c_str());
      return S_OK;
    }
  }
  return CSliderCtrl::get_accName(varChild, pszName);
}

}  // namespace UI
}  // namespace VRQ

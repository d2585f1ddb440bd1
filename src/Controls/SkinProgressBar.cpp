#include "Controls/SkinProgressBar.h"

#include <oleacc.h>

#include <cmath>

#include "Controls/ChildBounds.h"
#include "Controls/MemDC.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kProgressStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
const COLORREF kNoBackground = 0xFFFFFFFF;

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

}  // namespace

BEGIN_MESSAGE_MAP(SkinProgressBar, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

SkinProgressBar::SkinProgressBar()
    : orientation_(VRQ::Skin::ORIENTATION_HORIZONTAL),
      colour_(GetSysColor(COLOR_HIGHLIGHT)),
      lower_(0),
      upper_(100),
      position_(0) {
  EnableActiveAccessibility();
}

SkinProgressBar::~SkinProgressBar() = default;

void SkinProgressBar::create(CWnd* parentWnd, int progressID) {
  VRQ_TRACE_FUNCTION_ARGS("progressID=" << progressID);
  if (parentWnd == nullptr || !CreateEx(WS_EX_CLIENTEDGE, nullptr, L"ProgressBar", kProgressStyle, CRect(0, 0, 0, 0),
                                        parentWnd, static_cast<UINT>(progressID))) {
    VRQ_THROW_INFO(CreateSkinProgressBarException("Unable to create SkinProgressBar"),
                   "parentWnd=" << static_cast<const void*>(parentWnd) << " progressID=" << progressID);
  }
  resetProperties();
}

void SkinProgressBar::setRange(int lower, int upper) {
  VRQ_TRACE_FUNCTION_ARGS("lower=" << lower << " upper=" << upper);
  VRQ_ASSERT(lower < upper);
  lower_ = lower;
  upper_ = upper;
  setPos(position_);
}

void SkinProgressBar::setPos(int position) {
  const int limited =
      lower_ < upper_ ? std::max(lower_, std::min(upper_, position)) : std::min(lower_, std::max(upper_, position));
  const bool changed = limited != position_;
  position_ = limited;
  if (m_hWnd == nullptr) return;
  if (changed) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
  Invalidate(FALSE);
  UpdateWindow();
}

double SkinProgressBar::progressOf(int position, int lower, int upper) {
  if (lower == upper) return 0.0;
  return (static_cast<double>(position) - lower) / (static_cast<double>(upper) - lower);
}

int SkinProgressBar::croppedLength(int extent, double progress) {
  return static_cast<int>(std::trunc(extent * (1.0 - progress)));
}

size_t SkinProgressBar::stateImageIndex(size_t count, double progress) {
  if (count == 0) return 0;
  const double index = std::trunc(static_cast<double>(count - 1) * progress);
  if (index < 0) return 0;
  return std::min(count - 1, static_cast<size_t>(index));
}

// ---------------------------------------------------------------- ISkinWindow

void SkinProgressBar::getProperty(const std::wstring& name, std::wstring& value) {
  static const PropertyTable<SkinProgressBar, PropertyResult> table{
      {L"tooltip",
       [](SkinProgressBar& s, const std::wstring&, PropertyResult value) {
         if (!s.toolTip_.empty()) value = std::to_wstring(s.position_) + s.toolTip_;
       }},
  };
  value.clear();
  table.dispatch(*this, name, value);
}

void SkinProgressBar::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinProgressBar> table{
      {L"stateimages", [](SkinProgressBar& s, PropertyValue name,
                          PropertyValue value) { appendImageList(s.stateImages_, name, value, ImageTrace::Equals); }},
      {L"tooltip", [](SkinProgressBar& s, PropertyValue, PropertyValue value) { s.toolTip_ = VRQ::Data::text(value); }},
      {L"orientation",
       [](SkinProgressBar& s, PropertyValue, PropertyValue value) {
         VRQ::Skin::Orientation orientation = VRQ::Skin::ORIENTATION_HORIZONTAL;
         VRQ::Skin::PropertyMarshaller::unmarshalProperty(value, orientation);
         s.orientation_ = orientation;
       }},
      {L"color", [](SkinProgressBar& s, PropertyValue, PropertyValue value) { s.colour_ = readColour(value); }},
      {L"accname", [](SkinProgressBar& s, PropertyValue, PropertyValue value) { s.accName_ = VRQ::Data::text(value); }},
  };
  table.dispatch(*this, name, value);
}

void SkinProgressBar::resetProperties() {
  VRQ_TRACE_FUNCTION();
  toolTip_.clear();
  accName_.clear();
  stateImages_.clear();
  orientation_ = VRQ::Skin::ORIENTATION_HORIZONTAL;
  colour_ = GetSysColor(COLOR_HIGHLIGHT);
}

void SkinProgressBar::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinProgressBar bounds."),
                   "x=" << x << " y=" << y << " width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinProgressBar::getBackgroundColor() { return GetSysColor(COLOR_3DFACE); }

// ---------------------------------------------------------------- Accessibility

HRESULT SkinProgressBar::get_accName(VARIANT varChild, BSTR* pszName) {
  if (pszName == nullptr || !isSelf(varChild)) return CWnd::get_accName(varChild, pszName);
  *pszName = SysAllocString(accName_.c_str());
  return S_OK;
}

HRESULT SkinProgressBar::get_accValue(VARIANT varChild, BSTR* pszValue) {
  if (pszValue == nullptr || !isSelf(varChild)) return CWnd::get_accValue(varChild, pszValue);
  const int percent = static_cast<int>(std::trunc(progressOf(position_, lower_, upper_) * 100.0 + 0.5));
  *pszValue = SysAllocString(std::to_wstring(percent).c_str());
  return S_OK;
}

HRESULT SkinProgressBar::get_accRole(VARIANT varChild, VARIANT* pvarRole) {
  if (pvarRole == nullptr || !isSelf(varChild)) return CWnd::get_accRole(varChild, pvarRole);
  VariantInit(pvarRole);
  pvarRole->vt = VT_I4;
  pvarRole->lVal = ROLE_SYSTEM_PROGRESSBAR;
  return S_OK;
}

// ---------------------------------------------------------------- Painting

void SkinProgressBar::OnPaint() {
  MemDC dc;
  if (!dc.create(this)) {
    VRQ_TRACE_ERROR("SkinProgressBar::OnPaint(): Could not create MemDC");
    return;
  }
  const RECT client = *dc.getRect();
  const COLORREF previousBk = dc.GetBkColor();
  dc.FillSolidRect(&client, getBackgroundColor());

  double progress = (static_cast<double>(position_) - lower_) / (static_cast<double>(upper_) - lower_);
  const double progressPercentage = progress;
  VRQ_ASSERT(progressPercentage >= 0 && progressPercentage <= 1);
  // A range without width has no progress to show (0 / 0 would reach the
  // conversions below as a NaN).
  if (!std::isfinite(progress)) progress = 0.0;

  RECT bar = client;
  if (orientation_ == VRQ::Skin::ORIENTATION_VERTICAL) {
    bar.top += croppedLength(client.bottom - client.top, progress);
  } else {
    bar.right -= croppedLength(client.right - client.left, progress);
  }

  if (stateImages_.empty()) {
    dc.FillSolidRect(&bar, colour_);
  } else if (stateImages_.size() == 1) {
    if (stateImages_[0].isLoaded()) stateImages_[0].draw(&dc, &bar, kNoBackground, 0, AlignmentPair(0, 0));
  } else {
    ManagedImage& image = stateImages_[stateImageIndex(stateImages_.size(), progress)];
    if (image.isLoaded()) image.draw(&dc, &client, kNoBackground, 0, AlignmentPair(0, 0));
  }
  dc.SetBkColor(previousBk);
}

}  // namespace UI
}  // namespace VRQ

#include "Controls/SkinTreeItem.h"

#include <algorithm>

#include "ImageEngine/AlignRect.h"

namespace VRQ {
namespace UI {

namespace {

// One information context for the whole process: measuring needs fonts and
// text metrics, never pixels, so no window's context is borrowed for it.
CDC& screenInfoDC() {
  static CDC dc;
  if (dc.GetSafeHdc() == nullptr) dc.Attach(::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr));
  return dc;
}

}  // namespace

class SkinTreeItem::PreparedDC {
 public:
  PreparedDC(CDC* dc, SkinTreeItem& item) : dc_(dc), saved_(dc->SaveDC()) {
    dc_->SelectObject(&item.font_);
    dc_->SetBkMode(TRANSPARENT);
    dc_->SetTextColor(item.getTextColor());
  }
  ~PreparedDC() { dc_->RestoreDC(saved_); }

 private:
  CDC* dc_;
  int saved_;
};

SkinTreeItem::SkinTreeItem() : state_(0), paintInfo_(), allowRedraw_(true) {
  font_.CreateStockObject(SYSTEM_FONT);
  ::GetObjectW(font_.GetSafeHandle(), sizeof(LOGFONTW), &paintInfo_.font);
  paintInfo_.backgroundColor = ::GetSysColor(COLOR_WINDOW);
  paintInfo_.textColor = ::GetSysColor(COLOR_WINDOWTEXT);
  paintInfo_.selectedBackgroundColor = ::GetSysColor(COLOR_HIGHLIGHT);
  paintInfo_.selectedTextColor = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  refresh();
}

SkinTreeItem::~SkinTreeItem() { font_.DeleteObject(); }

void SkinTreeItem::setState(int newVal) {
  if (newVal == state_) return;
  state_ = newVal;
  onStateUpdate();
  refresh();
}

void SkinTreeItem::setPaintInfo(const PaintInfo& info) {
  paintInfo_ = info;
  font_.DeleteObject();
  font_.CreateFontIndirect(&paintInfo_.font);
  onPaintInfoUpdate();
  refresh();
}

void SkinTreeItem::refresh() {
  if (!allowRedraw_) return;
  CDC& dc = screenInfoDC();
  PreparedDC prepared(&dc, *this);
  onPrepare(&dc);
}

RECT SkinTreeItem::paint(CDC* dc, POINT origin) {
  PreparedDC prepared(dc, *this);
  return onPaint(dc, origin);
}

COLORREF SkinTreeItem::getBackgroundColor() const {
  return (state_ & STATE_SELECTED) != 0 ? paintInfo_.selectedBackgroundColor : paintInfo_.backgroundColor;
}

COLORREF SkinTreeItem::getTextColor() const {
  return (state_ & STATE_SELECTED) != 0 ? paintInfo_.selectedTextColor : paintInfo_.textColor;
}

SimpleTreeItem::SimpleTreeItem() : size_{0, 0}, imageRect_{0, 0, 0, 0}, textRect_{0, 0, 0, 0}, spacing_(2) {}

SimpleTreeItem::~SimpleTreeItem() = default;

void SimpleTreeItem::setText(const std::wstring& newVal) {
  if (newVal == text_) return;
  text_ = newVal;
  refresh();
}

void SimpleTreeItem::setImage(const ManagedImage& newVal) {
  if (!(newVal != image_)) return;
  image_ = newVal;
  refresh();
}

void SimpleTreeItem::onPrepare(CDC* dc) {
  const SIZE imageSize = image_.getSize();
  imageRect_ = RECT{0, 0, imageSize.cx, imageSize.cy};
  if (text_.empty()) {
    textRect_ = RECT{0, 0, 0, 0};
  } else {
    textRect_.left = imageRect_.right + spacing_;
    textRect_.top = imageRect_.top;
    textRect_.right = textRect_.left;
    textRect_.bottom = imageRect_.bottom;
    dc->DrawText(text_.c_str(), static_cast<int>(text_.size()), &textRect_, DT_CALCRECT | DT_SINGLELINE);
  }
  // The item always starts at its origin, so the gap before a text without
  // an image belongs to it as well.
  size_ = SIZE{std::max(imageRect_.right, textRect_.right), std::max(imageRect_.bottom, textRect_.bottom)};
}

RECT SimpleTreeItem::onPaint(CDC* dc, POINT origin) {
  const RECT item{origin.x, origin.y, origin.x + size_.cx, origin.y + size_.cy};
  dc->FillSolidRect(&item, getBackgroundColor());
  RECT image = imageRect_;
  alignRect(image, item, AlignmentPair(0, 0));
  if (image_.isLoaded()) image_.draw(dc, &image, getBackgroundColor(), 0, AlignmentPair(0, 0));
  const RECT textArea{image.right + spacing_, item.top, item.right, item.bottom};
  RECT text = textRect_;
  alignRect(text, textArea, AlignmentPair(2, 2));
  dc->DrawText(text_.c_str(), static_cast<int>(text_.size()), &text, DT_SINGLELINE);
  return item;
}

}  // namespace UI
}  // namespace VRQ

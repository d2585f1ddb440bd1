/*
 * Keeps a tree row's values and draws them off screen, so that painting is a plain copy. A setter
 * that gets a new value sets a bit in dirty_; onPrepare later erases the old places of the marked
 * parts, measures changed texts, lays out the row and redraws those parts in the bitmap. onPaint
 * copies the bitmap, so a change shows only after onPrepare has run. The rectangles stay from one
 * onPrepare to the next, which needs them for erasing and for laying out the unchanged parts.
 */
#include "Controls/UserEventTreeItem.h"

#include <algorithm>
#include <exception>

#include "ImageEngine/AlignRect.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Controls/SkinChrono.h"
#include "Controls/RectSize.h"

namespace VRQ {
namespace UI {

namespace {

constexpr int kPictureWidth = 80;
constexpr int kPictureHeight = 60;
constexpr int kItemGap = 5;
constexpr int kStatusImageSize = 16;
constexpr int kMargin = 5;  // the tree's background above and below the drawing
// The image engine's drawing style for both images: fitted into their box.
constexpr int kImageStyle = 0x30;
// Measuring and drawing share these flags, so a text fits the box measured for it. DT_NOPREFIX
// shows an "&" in a name as it is instead of underlining the next letter.
constexpr UINT kTextFlags = DT_NOPREFIX | DT_SINGLELINE;

RECT measureText(CDC& dc, const std::wstring& text) {
  RECT r{0, 0, 0, 0};
  dc.DrawText(text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | kTextFlags);
  return r;
}

void place(RECT& r, const RECT& cell, const AlignmentPair& align) { alignRect(r, cell, align); }

void drawText(CDC& dc, const std::wstring& text, RECT r) {
  dc.DrawText(text.c_str(), static_cast<int>(text.size()), &r, kTextFlags);
}

HDC screenDC() { return ::GetDC(nullptr); }

}  // namespace

UserEventTreeItem::UserEventTreeItem(const void* const& userEventId)
    : userEventId_(userEventId), duration_(ACE_Time_Value::zero) {
  // Gives getDurationText a value before the first onPrepare.
  durationText_ = durationText(duration_);
  statusLabel_ = Data::text(L"ASSISTANT_CONSOLE_TREE_STATUS");
  durationLabel_ = Data::text(L"ASSISTANT_CONSOLE_TREE_DURATION");
  rebuildFonts();
}

UserEventTreeItem::~UserEventTreeItem() {
  // GDI does not delete a bitmap that is still selected into a DC, so the DC gets its own bitmap
  // back before bitmap_ goes.
  if (memoryDC_ && bitmap_ && previousBitmap_ != nullptr) ::SelectObject(memoryDC_->GetSafeHdc(), previousBitmap_);
  bitmap_.reset();
  memoryDC_.reset();
  nameFont_.DeleteObject();
  labelFont_.DeleteObject();
}

// Bits add up until onPrepare clears them, so several changes can share one redraw. The five part
// bits together make 0x1F, which is not DirtyAll: the labels are redrawn only for DirtyAll.
void UserEventTreeItem::markDirty(std::uint32_t bits) {
  dirty_ |= bits;
  refresh();
}

// Images are compared by file name alone: the same name counts as no change, whatever the file now
// holds.
void UserEventTreeItem::setDefaultImage(const ManagedImage& image) {
  ManagedImage copy(image);
  if (copy.getFilename() == defaultImage_.getFilename()) return;
  defaultImage_ = copy;
  markDirty(DirtyPicture);
}

void UserEventTreeItem::setUrlImageFile(const std::wstring& path) {
  if (path == urlImage_.getFilename()) return;
  try {
    urlImage_.load(path);
  } catch (const std::exception& e) {
    // A failed load marks nothing, so the bitmap keeps the picture drawn last until something else
    // has it redrawn.
    VRQ_TRACE_ERROR("Exception thrown while loading the image! " << e.what());
    return;
  } catch (...) {
    VRQ_TRACE_ERROR("Exception thrown while loading the image!");
    return;
  }
  markDirty(DirtyPicture);
}

void UserEventTreeItem::setDisplayName(const std::wstring& name) {
  if (name == displayName_) return;
  displayName_ = name;
  markDirty(DirtyDisplayName);
}

void UserEventTreeItem::setStatusImage(const ManagedImage& image) {
  ManagedImage copy(image);
  if (copy.getFilename() == statusImage_.getFilename()) return;
  statusImage_ = copy;
  markDirty(DirtyStatusImage);
}

void UserEventTreeItem::setStatusText(const std::wstring& text) {
  if (text == statusText_) return;
  statusText_ = text;
  markDirty(DirtyStatusText);
}

void UserEventTreeItem::setDuration(const ACE_Time_Value& duration) {
  if (duration.sec() == duration_.sec() && duration.usec() == duration_.usec()) return;
  duration_ = duration;
  markDirty(DirtyDuration);
}

// Only whole seconds count: 59.9 s is formatted as 59, and -3 s as 0.
std::wstring UserEventTreeItem::durationText(const ACE_Time_Value& duration) {
  // A call may well last beyond a day: its hours go on counting, as the
  // call timer's do. A start the clocks put in the future counts as none.
  return SkinChrono::formatElapsed(std::max<std::int64_t>(0, static_cast<std::int64_t>(duration.sec())));
}

void UserEventTreeItem::onPaintInfoUpdate() {
  rebuildFonts();
  dirty_ = DirtyAll;
}

void UserEventTreeItem::onStateUpdate() { dirty_ = DirtyAll; }

// Both fonts derive from the row's paint info, so they are made again when it changes. The old
// ones are deleted first because a font object must be empty before CreateFontIndirect can attach
// a new handle.
void UserEventTreeItem::rebuildFonts() {
  nameFont_.DeleteObject();
  labelFont_.DeleteObject();
  PaintInfo info;
  getPaintInfo(info);
  LOGFONTW label = info.font;
  label.lfWeight = FW_BOLD;
  labelFont_.CreateFontIndirect(&label);
  LOGFONTW name = label;
  // A negative height asks for a character height of 20 units, whatever the label's size; width 0
  // lets GDI choose the matching width.
  name.lfHeight = -20;
  name.lfWidth = 0;
  nameFont_.CreateFontIndirect(&name);
}

// Works on the rectangles of the previous layout, so it has to run before anything is measured
// again.
void UserEventTreeItem::fillDirtyAreas(CDC& dc, std::uint32_t dirty) {
  const COLORREF background = getBackgroundColor();
  if (dirty == DirtyAll) {
    dc.FillSolidRect(&itemRect_, background);
    return;
  }
  if (dirty & DirtyPicture) dc.FillSolidRect(&pictureRect_, background);
  if (dirty & DirtyDisplayName) dc.FillSolidRect(&displayNameRect_, background);
  if (dirty & DirtyStatusImage) dc.FillSolidRect(&statusImageRect_, background);
  if (dirty & DirtyStatusText) dc.FillSolidRect(&statusTextRect_, background);
  if (dirty & DirtyDuration) dc.FillSolidRect(&durationTextRect_, background);
}

void UserEventTreeItem::layout(int labelWidth) {
  pictureRect_ = RECT{0, 0, kPictureWidth, kPictureHeight};
  statusImageRect_ = RECT{0, 0, kStatusImageSize, kStatusImageSize};
  // With labelWidth 60, a status text 40 wide, a duration 50 wide and a name 100 wide, valueWidth
  // is max(16 + 5 + 40, 50) = 61 and textWidth max(60 + 61, 100) = 121. The column then runs from
  // 85 to 206, and the row is 206 by 60. Texts not measured this time still have their width from
  // the last layout.
  const int valueWidth =
      std::max(kStatusImageSize + kItemGap + widthOf(statusTextRect_), widthOf(durationTextRect_));
  const int textWidth = std::max(labelWidth + valueWidth, widthOf(displayNameRect_));
  const int left = kPictureWidth + kItemGap;
  const int right = left + textWidth;
  const int middle = kPictureHeight / 2;
  const int threeQuarter = kPictureHeight * 3 / 4;
  const RECT column{left, 0, right, kPictureHeight};
  UnionRect(&itemRect_, &pictureRect_, &column);
  width_ = widthOf(itemRect_);
  height_ = heightOf(itemRect_);
  place(displayNameRect_, RECT{left, 0, right, middle}, AlignmentPair(2, 2));
  place(statusLabelRect_, RECT{left, middle, left + labelWidth, threeQuarter}, AlignmentPair(2, 0));
  place(durationLabelRect_, RECT{left, threeQuarter, left + labelWidth, kPictureHeight}, AlignmentPair(2, 0));
  place(statusImageRect_, RECT{left + labelWidth, middle, right, threeQuarter}, AlignmentPair(2, 0));
  // Placed after the status image because it starts from that image's final right edge.
  place(statusTextRect_, RECT{statusImageRect_.right + kItemGap, middle, right, threeQuarter}, AlignmentPair(2, 0));
  place(durationTextRect_, RECT{left + labelWidth, threeQuarter, right, kPictureHeight}, AlignmentPair(2, 0));
}

void UserEventTreeItem::onPrepare(CDC* dc) {
  if (dirty_ == 0) return;
  std::uint32_t dirty = dirty_;
  // Erased while the rectangles still tell where the old values stand; after measuring, the tail
  // of a longer old text would stay visible.
  if (memoryDC_) fillDirtyAreas(*memoryDC_, dirty);

  // Status and duration are measured in the font the caller has selected into dc, and drawn in the
  // same one below.
  if (dirty & DirtyStatusText) statusTextRect_ = measureText(*dc, statusText_);
  if (dirty & DirtyDuration) {
    durationText_ = durationText(duration_);
    durationTextRect_ = measureText(*dc, durationText_);
  }
  // The labels' texts never change, so they are measured only on a full redraw. dirty_ starts as
  // DirtyAll, which gives the first layout their widths.
  if (dirty == DirtyAll) {
    CFont* old = dc->SelectObject(&labelFont_);
    statusLabelRect_ = measureText(*dc, statusLabel_);
    durationLabelRect_ = measureText(*dc, durationLabel_);
    dc->SelectObject(old);
  }
  if (dirty & DirtyDisplayName) {
    CFont* old = dc->SelectObject(&nameFont_);
    displayNameRect_ = measureText(*dc, displayName_);
    dc->SelectObject(old);
  }
  const int labelWidth = std::max(widthOf(statusLabelRect_), widthOf(durationLabelRect_)) + kItemGap;
  const int oldWidth = width_;
  layout(labelWidth);

  // A new width moves the centred name: the row is drawn again whole.
  bool whole = width_ != oldWidth;
  if (!memoryDC_) {
    memoryDC_ = std::make_unique<CDC>();
    memoryDC_->CreateCompatibleDC(nullptr);
    whole = true;
  }
  if (bitmap_) {
    BITMAP info{};
    bitmap_->GetObject(sizeof info, &info);
    // The bitmap is replaced only when it is too small; a row that shrinks keeps the larger one.
    if (info.bmWidth < width_ || info.bmHeight < height_) {
      ::SelectObject(memoryDC_->GetSafeHdc(), previousBitmap_);
      bitmap_.reset();
      previousBitmap_ = nullptr;
    }
  }
  if (!bitmap_) {
    bitmap_ = std::make_unique<CBitmap>();
    CDC screen;
    // The bitmap is made compatible with the screen because a new memory DC holds a monochrome
    // one. Detach keeps the CDC from deleting a DC that must go back through ReleaseDC.
    screen.Attach(screenDC());
    bitmap_->CreateCompatibleBitmap(&screen, std::max(width_, 1), std::max(height_, 1));
    ::ReleaseDC(nullptr, screen.Detach());
    previousBitmap_ = ::SelectObject(memoryDC_->GetSafeHdc(), bitmap_->GetSafeHandle());
    whole = true;
  }
  // Widened after the measuring, so that the drawing below includes parts that had not changed,
  // the labels among them.
  if (whole) dirty = DirtyAll;

  CDC& mem = *memoryDC_;
  const COLORREF background = getBackgroundColor();
  mem.SetTextColor(getTextColor());
  mem.SetBkMode(TRANSPARENT);
  // The earlier erase used the old layout and perhaps a bitmap now replaced, so the new area is
  // filled again.
  if (whole) mem.FillSolidRect(&itemRect_, background);

  if (dirty & DirtyPicture) {
    // A loaded URL image takes precedence over the default one.
    if (urlImage_.isLoaded())
      urlImage_.draw(&mem, &pictureRect_, background, kImageStyle, AlignmentPair(2, 2));
    else if (defaultImage_.isLoaded())
      defaultImage_.draw(&mem, &pictureRect_, background, kImageStyle, AlignmentPair(2, 2));
  }
  // Without an image its box stays blank; layout reserves the space either way, so the status text
  // does not shift.
  if ((dirty & DirtyStatusImage) && statusImage_.isLoaded())
    statusImage_.draw(&mem, &statusImageRect_, background, kImageStyle, AlignmentPair(2, 2));
  CFont* oldFont = mem.SelectObject(dc->GetCurrentFont());
  if (dirty & DirtyStatusText) drawText(mem, statusText_, statusTextRect_);
  if (dirty & DirtyDuration) drawText(mem, durationText_, durationTextRect_);
  if (dirty == DirtyAll) {
    mem.SelectObject(&labelFont_);
    drawText(mem, statusLabel_, statusLabelRect_);
    drawText(mem, durationLabel_, durationLabelRect_);
  }
  if (dirty & DirtyDisplayName) {
    mem.SelectObject(&nameFont_);
    drawText(mem, displayName_, displayNameRect_);
  }
  // Leaves neither of the row's fonts selected, so rebuildFonts and the destructor can delete
  // them.
  mem.SelectObject(oldFont);
  dirty_ = 0;
}

// The returned rectangle includes the margins, the copied bitmap does not: a 206 by 60 row at (10,
// 100) returns {10, 100, 216, 170} and is drawn from y = 105. Before the first onPrepare the width
// is 0 and nothing is copied.
RECT UserEventTreeItem::onPaint(CDC* dc, POINT origin) {
  RECT r{origin.x, origin.y, origin.x + width_, origin.y + height_ + 2 * kMargin};
  if (!IsRectEmpty(&r) && memoryDC_)
    dc->BitBlt(origin.x, origin.y + kMargin, width_, height_, memoryDC_.get(), 0, 0, SRCCOPY);
  return r;
}

}  // namespace UI
}  // namespace VRQ

#pragma once
// A row of the simple tree: it keeps its look (a font and four colours), two
// state bits, measures itself only when something that changes its size
// changes, and paints itself where the tree puts it. SimpleTreeItem is the
// ready-made row: an image followed by one line of text.

#include <afxwin.h>

#include <string>

#include "ImageEngine/ManagedImage.h"
#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace UI {

class SkinTreeItem {
 public:
  enum StateBits { STATE_COLLAPSED = 1, STATE_SELECTED = 2 };

  struct PaintInfo {
    LOGFONTW font;
    COLORREF backgroundColor;
    COLORREF textColor;
    COLORREF selectedBackgroundColor;
    COLORREF selectedTextColor;
  };

  SkinTreeItem();
  virtual ~SkinTreeItem();

  int getState() const { return state_; }
  void setState(int newVal);
  void getPaintInfo(PaintInfo& info) const { info = paintInfo_; }
  // Always makes the font again and re-measures, even for the same record.
  void setPaintInfo(const PaintInfo& info);
  // Lets a caller group several changes into one measurement; turning it
  // back on does not measure by itself.
  void setAllowRedraw(bool enable) { allowRedraw_ = enable; }
  void refresh();
  // The rectangle the item covers, in the context's coordinates.
  RECT paint(CDC* dc, POINT origin);

 protected:
  virtual void onPaintInfoUpdate() {}
  // Measures on a context that has the item's font, a transparent background
  // and the item's text colour.
  virtual void onPrepare(CDC* /*dc*/) {}
  virtual void onStateUpdate() {}
  virtual RECT onPaint(CDC* dc, POINT origin) = 0;

  COLORREF getBackgroundColor() const;
  COLORREF getTextColor() const;

 private:
  SkinTreeItem(const SkinTreeItem&) = delete;
  SkinTreeItem& operator=(const SkinTreeItem&) = delete;

  // Selects the item's look into the context and restores it afterwards.
  class PreparedDC;

  int state_;
  PaintInfo paintInfo_;
  Skin::ManagedFont font_;
  bool allowRedraw_;
};

class SimpleTreeItem : public SkinTreeItem {
 public:
  SimpleTreeItem();
  ~SimpleTreeItem() override;

  std::wstring getText() const { return text_; }
  void setText(const std::wstring& newVal);
  void setImage(const ManagedImage& newVal);

  // The measured size (for owners that lay other things out beside it).
  SIZE getSize() const { return size_; }

 protected:
  void onPrepare(CDC* dc) override;
  RECT onPaint(CDC* dc, POINT origin) override;

 private:
  ManagedImage image_;
  std::wstring text_;
  SIZE size_;
  RECT imageRect_;
  RECT textRect_;
  int spacing_;
};

}  // namespace UI
}  // namespace VRQ

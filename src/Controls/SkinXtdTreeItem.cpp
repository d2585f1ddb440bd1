/*
 * Keeps one tree row's text, fold state and look values, and paints the row as a single line of
 * text with an optional highlight. Setters for the look, the text and the fold state end in
 * notifyChanged, which tells the tree at once or, while a ChangeBatch lives, just records that
 * something changed. The tree pointer is not owned and may be null, in which case a change goes
 * nowhere. Height is computed from the font in the look values, so a new look can change the row's
 * size as well as its colours.
 */
#include "Controls/SkinXtdTreeItem.h"

#include <afxwin.h>

#include <cstdlib>
#include <cstring>

#include "Misc/DbgMsg.h"
#include "Skin/ManagedGdiObjects.h"
#include "Skin/SkinningException.h"
#include "Controls/SkinXtdTree.h"

namespace VRQ {
namespace UI {

SkinXtdTreeItem::SkinXtdTreeItem() : tree_(nullptr), collapsed_(false) {
  std::memset(&lookInfo_.font, 0, sizeof lookInfo_.font);
  lookInfo_.fontValid = false;
  lookInfo_.backgroundColor = GetSysColor(COLOR_WINDOW);
  lookInfo_.textColor = GetSysColor(COLOR_WINDOWTEXT);
  lookInfo_.selectedBackgroundColor = GetSysColor(COLOR_HIGHLIGHT);
  lookInfo_.selectedTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
  lookInfo_.unfocusedSelectedBackgroundColor = GetSysColor(COLOR_BTNFACE);
  lookInfo_.unfocusedSelectedTextColor = GetSysColor(COLOR_WINDOWTEXT);
}

SkinXtdTreeItem::~SkinXtdTreeItem() = default;

void SkinXtdTreeItem::getLookInfo(LookInfo& info) { info = lookInfo_; }

void SkinXtdTreeItem::setLookInfo(const LookInfo& info) {
  lookInfo_ = info;
  notifyChanged();
}

SkinXtdTree* SkinXtdTreeItem::getTree() { return tree_; }

void SkinXtdTreeItem::setTree(SkinXtdTree* tree) { tree_ = tree; }

bool SkinXtdTreeItem::isCollapsed() { return collapsed_; }

void SkinXtdTreeItem::setCollapsed(bool collapsed) {
  if (collapsed == collapsed_) return;
  collapsed_ = collapsed;
  notifyChanged();
}

std::wstring SkinXtdTreeItem::getText() { return text_; }

void SkinXtdTreeItem::setText(std::wstring text) {
  text_ = std::move(text);
  notifyChanged();
}

std::wstring SkinXtdTreeItem::getAccessibleName() { return getText(); }

// A negative lfHeight gives the character height, hence the absolute value: -13 makes a row of 13
// + 6 = 19. The zeroed font of a new row makes it 6.
int SkinXtdTreeItem::getItemHeight() { return std::abs(static_cast<int>(lookInfo_.font.lfHeight)) + 6; }

void SkinXtdTreeItem::paintItem(const PaintContext& context) {
  CDC& dc = *context.dc;
  const int saved = dc.SaveDC();
  Skin::ManagedFont font;
  CFont* oldFont = nullptr;
  // If the font cannot be created, the text is still drawn, in whatever font the context already
  // has.
  try {
    font.CreateFontIndirect(&lookInfo_.font);
    oldFont = dc.SelectObject(&font);
  } catch (const Skin::SkinningException&) {
    VRQ_TRACE_ERROR("SkinXtdTreeItem::paintItem(): Unable to create font");
  }
  const CSize extent = dc.GetTextExtent(text_.c_str(), static_cast<int>(text_.size()));
  // The extra 2 is the text's left inset, applied further down. With indent 20 and text 50 wide
  // the highlight is 20 to 72 and the text gets 22 to 72; a tree 60 wide cuts both at 60 and the
  // text ends in an ellipsis.
  RECT rect = {context.indent, context.top, context.indent + static_cast<int>(extent.cx) + 2,
               context.top + getItemHeight()};
  if (context.width < rect.right) rect.right = context.width;

  const bool selected = (context.flags & PAINT_SELECTED) != 0;
  const bool treeFocused = (context.flags & PAINT_TREE_FOCUSED) != 0;
  if (!selected) {
    dc.SetTextColor(lookInfo_.textColor);
  } else if (treeFocused) {
    dc.FillSolidRect(&rect, lookInfo_.selectedBackgroundColor);
    dc.SetTextColor(lookInfo_.selectedTextColor);
  } else {
    dc.FillSolidRect(&rect, lookInfo_.unfocusedSelectedBackgroundColor);
    dc.SetTextColor(lookInfo_.unfocusedSelectedTextColor);
  }
  if (treeFocused && (context.flags & PAINT_FOCUS_ROW) != 0) dc.DrawFocusRect(&rect);

  rect.left += 2;
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text_.c_str(), static_cast<int>(text_.size()), &rect, DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
  // The local font has to leave the context before it is destroyed at the end of this method.
  if (oldFont != nullptr) dc.SelectObject(oldFont);
  dc.RestoreDC(saved);
}

void SkinXtdTreeItem::onLButtonUp(const POINT&, const POINT&) {}

bool SkinXtdTreeItem::isCollapseButtonClicked(const POINT&) { return false; }

void SkinXtdTreeItem::resetProperties() {}

void SkinXtdTreeItem::notifyChanged() {
  if (batchDepth_ > 0) {
    changedInBatch_ = true;
    return;
  }
  if (tree_ != nullptr) tree_->onItemChanged(this);
}

SkinXtdTreeItem::ChangeBatch::~ChangeBatch() {
  // The count drops first, so that notifyChanged below finds it at 0 and reaches the tree. With
  // two nested batches the inner one takes it from 2 to 1 and stays silent.
  if (--item_.batchDepth_ > 0 || !item_.changedInBatch_) return;
  item_.changedInBatch_ = false;
  item_.notifyChanged();
}

}  // namespace UI
}  // namespace VRQ

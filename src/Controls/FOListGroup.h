#pragma once
// The header row of a contact group in the buddy-list trees: the group name
// in bold, an expand/collapse button at its right end and a separator line
// along its bottom. Its look comes from "folistheaderproperties".

#include "Controls/SkinXtdTreeItem.h"
#include "Controls/TreeRowLook.h"
#include "ImageEngine/ManagedImage.h"

namespace VRQ {
namespace UI {

class FOListGroup : public SkinXtdTreeItem {
 public:
  FOListGroup();
  ~FOListGroup() override;

  // The tree's font, made bold.
  void setLookInfo(const LookInfo& info) override;
  int getItemHeight() override;
  void paintItem(const PaintContext& context) override;
  // A press and release both on the button toggle the group without
  // touching the tree's selection.
  void onLButtonUp(const POINT& pressed, const POINT& released) override;
  void resetProperties() override;
  void loadProperties();

  // Row-relative, as last painted.
  const RECT& buttonRect() const { return buttonRect_; }
  bool drawsDefaultButton() const { return drawDefaultButton_; }

 private:
  const LOGFONTW& fontInUse() const { return ownFont_.orTreeFont(lookInfo_.font); }

  RECT buttonRect_;
  // The collapsed picture, then the expanded one.
  ManagedImage collapseImages_[2];
  RECT textRect_;
  RECT collapseRect_;
  bool showLine_;
  bool drawDefaultButton_;
  RowOwnFont ownFont_;
  COLORREF lineColor_;
  COLORREF textColor_;
  COLORREF highlightColor_;
  COLORREF unfocusHighlightColor_;
};

}  // namespace UI
}  // namespace VRQ

#pragma once
// The row of one contact in the multi-presence lists: a head icon, a
// collapse button that shows or hides the contact's device rows, the name
// with its presence text (or two columns), and the status icon. Its look
// comes from "multipresuserproperties".

#include "Controls/MultiPresItem.h"
#include "Controls/TreeRowLook.h"

class CWnd;

namespace VRQ {
namespace UI {

class MultiPresUser : public MultiPresItem {
 public:
  explicit MultiPresUser(CWnd* ownerWindow);
  ~MultiPresUser() override;

  void setUserText(std::wstring name, std::wstring status);
  // The row text: the name, and the status in parentheses while the device
  // rows are hidden or there is no button to show them.
  void updateText();
  void setCollapsed(bool collapsed) override;
  void showCollapseButton(bool show);
  void toggleHeadIcon(bool toggle);
  bool isCollapseButtonVisible() const { return collapseButtonVisible_; }
  bool isHeadIconOn() const { return headIconToggle_; }
  const std::wstring& getUserName() const { return userName_; }
  const std::wstring& getStatusText() const { return statusText_; }

  int getItemHeight() override;
  void paintItem(const PaintContext& context) override;
  void onLButtonUp(const POINT& pressed, const POINT& released) override;
  // Only a visible button claims a double click.
  bool isCollapseButtonClicked(const POINT& point) override;
  void resetProperties() override;
  void loadProperties();

  // Row-relative, as last painted.
  const RECT& collapseButtonRect() const { return collapseButtonRect_; }

 private:
  RECT collapseButtonRect_;
  ManagedImage collapseImages_[2];
  RECT collapseRect_;
  bool drawnCollapseButton_;
  bool collapseButtonVisible_;
  RECT textRect_;
  RowOwnFont ownFont_;
  std::wstring userName_;
  std::wstring statusText_;
  COLORREF highlightColor_;
  COLORREF unfocusedHighlightColor_;
  int itemHeight_;
  ManagedImage headIcons_[2];
  RECT headRect_;
  bool headIconToggle_;
};

}  // namespace UI
}  // namespace VRQ

#pragma once
// The row of one contact in the buddy-list trees: a presence picture chosen
// by index from the skin's eighteen, and the contact's name or two text
// columns (name and presence text). Its look comes from
// "folistitemproperties"; selection, double clicks and keys are the tree's.

#include "ImageEngine/ManagedImage.h"
#include "Controls/SkinXtdTreeItem.h"

namespace VRQ {
namespace UI {

class FOListItem : public SkinXtdTreeItem {
 public:
  static const int kPresenceImageCount = 18;

  FOListItem();
  ~FOListItem() override;

  // An index outside 0 to 17 shows no presence picture.
  void setPresenceState(int index);
  int getPresenceState() const { return presenceState_; }
  // Kept for the friends-online window; the row shows no contact picture.
  void setUserPicture(std::wstring fileName);
  void clearUserPicture();
  void setDrawColumns(bool drawColumns);
  void setFirstColumnText(std::wstring text);
  void setSecondColumnText(std::wstring text);
  const std::wstring& getFirstColumnText() const { return firstColumnText_; }
  const std::wstring& getSecondColumnText() const { return secondColumnText_; }
  int getFirstColumnWidthPercent() const { return firstColumnWidthPercent_; }

  int getItemHeight() override;
  void paintItem(const PaintContext& context) override;
  void resetProperties() override;
  void loadProperties();

 private:
  LOGFONTW ownFont_;
  RECT textRect_;
  bool hasOwnFont_;
  ManagedImage presenceImages_[kPresenceImageCount];
  RECT presenceRect_;
  ManagedImage userPicture_;
  ManagedImage noUserPicture_;
  RECT userPictureRect_;
  int itemHeight_;
  COLORREF highlightColor_;
  COLORREF unfocusHighlightColor_;
  int presenceState_;
  bool drawColumns_;
  int firstColumnWidthPercent_;
  std::wstring firstColumnText_;
  std::wstring secondColumnText_;
};

}  // namespace UI
}  // namespace VRQ

#pragma once
// The row of one contact in the buddy-list trees: a presence picture chosen
// by index from the skin's eighteen, and the contact's name or two text
// columns (name and presence text). Its look comes from
// "folistitemproperties"; selection, double clicks and keys are the tree's.

#include <memory>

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
  int getFirstColumnWidthPercent() const { return look_->firstColumnWidthPercent; }

  int getItemHeight() override;
  void paintItem(const PaintContext& context) override;
  void resetProperties() override;
  void loadProperties();

 private:
  // What every row shows alike, from the skin's property set. Rows of the
  // same look share one: a list of thousands held it once a row (some
  // 0.5 KB each).
  struct Look {
    LOGFONTW ownFont{};
    RECT textRect{};
    bool hasOwnFont = false;
    // Drawing names a cached image and changes nothing of the look.
    mutable ManagedImage presenceImages[kPresenceImageCount];
    RECT presenceRect{};
    ManagedImage noUserPicture;
    RECT userPictureRect{};
    int itemHeight = 0;
    COLORREF highlightColor = 0;
    COLORREF unfocusHighlightColor = 0;
    // Painting puts one outside 1 to 99 in the middle, as each row did.
    mutable int firstColumnWidthPercent = 0;
    bool operator==(const Look& other) const;
  };
  // Reads the property set into `look`, over what it holds.
  static void readLook(Look& look);
  // The row takes `look`, or the one made last when it is the same.
  void share(Look look);

  std::shared_ptr<const Look> look_;
  int presenceState_;
  bool drawColumns_;
  std::wstring firstColumnText_;
  std::wstring secondColumnText_;
};

}  // namespace UI
}  // namespace VRQ

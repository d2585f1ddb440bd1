#pragma once
// The common base of the multi-presence rows (a contact and its devices):
// a status icon chosen from a presence record by one of two mappings (the
// client ini's extended-presence flag picks which), an optional split of the
// text into two columns, and the look read from a named property set.

#include <string>

#include "ImageEngine/ManagedImage.h"
#include "Controls/SkinXtdTreeItem.h"

namespace VRQ {
namespace Net {
class PresenceStatusInfo;
}
namespace UI {

class MultiPresItem : public SkinXtdTreeItem {
 public:
  static const int kStatusIconCount = 21;

  explicit MultiPresItem(std::wstring propertySetName);
  ~MultiPresItem() override;

  // The icon of the record; always repaints.
  void setStatus(const Net::PresenceStatusInfo& status);
  // The same, telling the tree only when the icon differs.
  void updateStatus(const Net::PresenceStatusInfo& status);
  void setDrawColumns(bool drawColumns);
  void setFirstColumnText(std::wstring text);
  void setSecondColumnText(std::wstring text);
  int getStatusIconIndex() const { return statusIconIndex_; }
  const std::wstring& getFirstColumnText() const { return firstColumnText_; }
  const std::wstring& getSecondColumnText() const { return secondColumnText_; }

  void resetProperties() override;
  void loadProperties();
  virtual void paintStatusIcon(const PaintContext& context, const RECT& row);

  // The icon index of a record. The extended mapping keeps `previous` for
  // states and notes it does not know; the basic one shows none (-1).
  static int statusIconIndexFor(const Net::PresenceStatusInfo& status, bool extended, int previous);

 protected:
  bool drawColumns_;
  int firstColumnWidthPercent_;
  std::wstring firstColumnText_;
  std::wstring secondColumnText_;
  std::wstring propertySetName_;
  ManagedImage statusIcons_[kStatusIconCount];
  RECT statusIconRect_;
  int statusIconIndex_;

 private:
  void resetOwnProperties();
};

}  // namespace UI
}  // namespace VRQ

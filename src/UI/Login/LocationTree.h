#pragma once
// The tree in which the user picks a network location: the service's
// locations under their parents, sorted by name, folders with the folder
// pictures and leaves with the dot. Only a leaf is a location one can be at.

#include <cstdint>
#include <map>
#include <string>

#include <vrqnetwork/LocationInfo.h>

#include "Controls/SkinTreeCtrl.h"

namespace VRQ {
namespace UI {

class LocationTree : public SkinTreeCtrl {
 public:
  static constexpr std::uint32_t kNoLocation = 0xFFFFFFFFu;

  LocationTree();
  ~LocationTree() override;

  // Copies the list and places it; the tree is filled once, after its items
  // were deleted.
  void setLocations(const Net::Opi::LocationInfo& info);
  // The item of that location; null when it has none.
  HTREEITEM findLocationItem(std::uint32_t id) const;
  HTREEITEM insertLocation(std::uint32_t id, const std::wstring& name, HTREEITEM parent);
  // Selects and shows the location's item; an unknown id clears the selection.
  void selectLocation(std::uint32_t id);
  // An item is selected and it is a leaf.
  bool isLocationSelected() const;
  // kNoLocation when nothing is selected.
  std::uint32_t getSelectedLocationId() const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void buildLocationTree();
  // Places the location and, first, its ancestors that have no item yet.
  void placeWithAncestors(std::uint32_t id);
  // Inserts one location whose parent, if any, is placed already.
  void place(std::uint32_t id, HTREEITEM parent);

  std::map<std::uint32_t, Net::Opi::LocationInfo::Location> locationMap_;
  std::map<std::uint32_t, HTREEITEM> itemMap_;
  CImageList treeImages_;
};

}  // namespace UI
}  // namespace VRQ

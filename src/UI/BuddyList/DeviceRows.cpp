#include "UI/BuddyList/DeviceRows.h"

#include <algorithm>
#include <utility>

#include "Controls/MultiPresDevice.h"
#include "Controls/SkinXtdTree.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {
namespace DeviceRows {

int iconIndex(int deviceType) {
  switch (deviceType) {
    case SoftphoneDevice:
      return 0;
    case MobileDevice:
      return 4;
    case DeskPhoneDevice:
      return 2;
    default:
      return 6;
  }
}

namespace {

// What a device row shows of its device; only what differs is set, so that a
// row showing what it showed tells the tree of nothing.
void show(MultiPresDevice& row, int type, const Data::SimplePresenceInfo& info) {
  const SkinXtdTreeItem::ChangeBatch batch(row);
  const int icon = iconIndex(type);
  if (icon != row.getDeviceIcon()) row.setDeviceIcon(icon);
  Net::PresenceStatusInfo status(info.presenceState, info.note, false);
  status.setDeviceType(type);
  std::wstring text = Data::UserStatusManager::presenceInfoToString(status);
  if (text != row.getText()) row.setText(std::move(text));
  row.updateStatus(status);
}

}  // namespace

void rebuild(SkinXtdTree& tree, TreeNodeID parent, const Data::SimpleMultiPresenceInfo& presence,
             const std::vector<int>& topDown, bool skip) {
  std::vector<std::pair<int, const Data::SimplePresenceInfo*>> wanted;
  if (!skip)
    for (int type : topDown)
      if (const Data::SimplePresenceInfo* info = presence.getDevicePresence(type)) wanted.emplace_back(type, info);
  // Under a contact, as many rows as devices are told their device's news
  // in place: the tree keeps its layout and repaints those rows alone.
  if (parent != InvalidTreeNodeID && !wanted.empty()) {
    std::vector<MultiPresDevice*> rows;
    for (TreeNodeID child = tree.getFirstChild(parent); child != InvalidTreeNodeID && rows.size() <= wanted.size();
         child = tree.getNextSibling(child))
      rows.push_back(dynamic_cast<MultiPresDevice*>(tree.getNode(child)));
    if (rows.size() == wanted.size() && std::find(rows.begin(), rows.end(), nullptr) == rows.end()) {
      for (std::size_t i = 0; i < rows.size(); ++i) show(*rows[i], wanted[i].first, *wanted[i].second);
      return;
    }
  }
  if (parent == InvalidTreeNodeID) {
    tree.clear();
  } else {
    for (TreeNodeID child = tree.getFirstChild(parent); child != InvalidTreeNodeID; child = tree.getFirstChild(parent))
      tree.remove(child);
  }
  for (const auto& device : wanted) {
    auto* row = new MultiPresDevice();
    const TreeNodeID id = tree.insert(row, parent, InvalidTreeNodeID);
    // A row that cannot be placed is left out; the other devices still are.
    if (id == InvalidTreeNodeID) {
      delete row;
      continue;
    }
    show(*row, device.first, *device.second);
  }
}

}  // namespace DeviceRows
}  // namespace UI
}  // namespace VRQ

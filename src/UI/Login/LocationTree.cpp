#include "UI/Login/LocationTree.h"

#include <list>
#include <set>
#include <vector>

#include "ImageEngine/ImageEngine.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/SkinManager.h"

namespace VRQ {
namespace UI {

namespace {

const int kImageFolderClosed = 0;
const int kImageFolderOpen = 1;
const int kImageLeaf = 2;

// The application pictures live in the theme's "Images/Application" folder.
std::wstring appImagePath(const wchar_t* name) {
  return Skin::SkinManager::instance().resolveFilePath(std::wstring(L"Images/Application/") + name);
}

}  // namespace

BEGIN_MESSAGE_MAP(LocationTree, SkinTreeCtrl)
  ON_WM_CREATE()
END_MESSAGE_MAP()

LocationTree::LocationTree() { VRQ_TRACE_FUNCTION(); }

LocationTree::~LocationTree() { VRQ_TRACE_FUNCTION(); }

int LocationTree::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (SkinTreeCtrl::OnCreate(cs) == -1) return -1;
  // Top-level locations hang from no line: the tree reads as a list of places.
  ModifyStyle(TVS_LINESATROOT, 0);
  treeImages_.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
  ImageEngine::appendToImageList(
      treeImages_.m_hImageList,
      {appImagePath(L"loc_folder_closed.png"), appImagePath(L"loc_folder_open.png"), appImagePath(L"loc_dot.png")},
      RGB(255, 0, 255));
  SetImageList(&treeImages_, TVSIL_NORMAL);
  VRQ_ASSERT(3 == treeImages_.GetImageCount());
  return 0;
}

void LocationTree::setLocations(const Net::Opi::LocationInfo& info) {
  VRQ_TRACE_FUNCTION();
  locationMap_.clear();
  for (const auto& location : info.getLocations()) locationMap_.emplace(location.id, location);
  if (!locationMap_.empty()) buildLocationTree();
}

void LocationTree::buildLocationTree() {
  VRQ_TRACE_FUNCTION();
  for (const auto& entry : locationMap_) {
    if (findLocationItem(entry.first) == nullptr) placeWithAncestors(entry.first);
  }
}

void LocationTree::placeWithAncestors(std::uint32_t id) {
  // The chain from the location up to the first ancestor that is placed,
  // at the top, or missing; placed from the top down. A parent id met twice
  // on the way closes a cycle, which the service must not send: the cycle
  // is cut where it closes and the location there goes to the top level, so
  // that every location is still shown once.
  std::vector<std::uint32_t> chain{id};
  std::set<std::uint32_t> onChain{id};
  HTREEITEM top = TVI_ROOT;
  for (;;) {
    const std::uint32_t parentId = locationMap_.at(chain.back()).parentId;
    if (parentId == kNoLocation) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "No Parent found, add as ROOT");
      break;
    }
    if (HTREEITEM parentItem = findLocationItem(parentId)) {
      top = parentItem;
      break;
    }
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Parent was not found in the list, attempt to add it");
    const auto nextIt = locationMap_.find(parentId);
    if (nextIt == locationMap_.end()) {
      VRQ_ASSERT(nextIt != locationMap_.end());
      VRQ_TRACE(DbgMsg::AdvUserLogId,
                "LocationTree::buildLocationTree - parent was not found correctly. Aborting recursion and using TVI_ROOT");
      break;
    }
    if (!onChain.insert(parentId).second) {
      VRQ_TRACE_ERROR("LocationTree::buildLocationTree - the parent ids of location "
                      << chain.back() << " form a cycle through location " << parentId
                      << "; the cycle is refused and location " << chain.back() << " is shown at the top level");
      break;
    }
    chain.push_back(parentId);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    place(*it, top);
    top = findLocationItem(*it);
  }
}

void LocationTree::place(std::uint32_t id, HTREEITEM parent) {
  insertLocation(id, fromUtf8(locationMap_.at(id).name), parent);
  SortChildren(parent);
}

HTREEITEM LocationTree::findLocationItem(std::uint32_t id) const {
  const auto it = itemMap_.find(id);
  return it == itemMap_.end() ? nullptr : it->second;
}

HTREEITEM LocationTree::insertLocation(std::uint32_t id, const std::wstring& name, HTREEITEM parent) {
  HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, name.c_str(), kImageLeaf,
                              kImageLeaf, 0, 0, static_cast<LPARAM>(id), parent, TVI_LAST);
  itemMap_[id] = item;
  if (parent != nullptr && parent != TVI_ROOT) SetItemImage(parent, kImageFolderClosed, kImageFolderOpen);
  return item;
}

void LocationTree::selectLocation(std::uint32_t id) {
  HTREEITEM item = findLocationItem(id);
  if (item != nullptr) EnsureVisible(item);
  Select(item, TVGN_CARET);
}

bool LocationTree::isLocationSelected() const {
  HTREEITEM item = GetNextItem(nullptr, TVGN_CARET);
  return item != nullptr && GetChildItem(item) == nullptr;
}

std::uint32_t LocationTree::getSelectedLocationId() const {
  HTREEITEM item = GetNextItem(nullptr, TVGN_CARET);
  return item == nullptr ? kNoLocation : static_cast<std::uint32_t>(GetItemData(item));
}

}  // namespace UI
}  // namespace VRQ

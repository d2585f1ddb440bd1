/*
 * Turns a tree of command nodes into an owner-drawn popup menu and runs the action of the entry
 * the user picks. Each showing discards the previous menu, walks the tree again to fill items_,
 * subMenus_ and menu_, then tracks the popup with this window as its owner. The pick comes back as
 * a WM_COMMAND whose id is the key into items_, so the window must exist before a menu is shown.
 * Property values are only stored here and take effect at the next showing.
 */
#include "Controls/SkinDynamicMenu.h"

#include <algorithm>
#include <utility>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SkinDynamicMenu, CWnd)
  ON_COMMAND_RANGE(SkinDynamicMenu::kFirstItemId, SkinDynamicMenu::kLastItemId, &SkinDynamicMenu::onContextMenuCommand)
  ON_WM_MEASUREITEM()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

SkinDynamicMenu::ContextMenuCommand::ContextMenuCommand(int id)
    : SkinMenu::SkinMenuItem(id, std::wstring(), -1, SkinMenu::defaultItemWidth(), SkinMenu::defaultItemHeight()) {}

SkinDynamicMenu::ContextMenuCommand::~ContextMenuCommand() = default;

SkinDynamicMenu::SkinDynamicMenu() = default;

SkinDynamicMenu::~SkinDynamicMenu() {
  // Destroyed here, while the object is still a SkinDynamicMenu, so that OnDestroy runs. The
  // clearing after it also covers a window that was never created.
  if (m_hWnd != nullptr) DestroyWindow();
  clearContextMenu();
}

void SkinDynamicMenu::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION();
  if (parent == nullptr || !Create(nullptr, L"SkinDynamicMenu", WS_CHILD | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0}, parent,
                                   static_cast<UINT>(id)))
    VRQ_THROW(CreateSkinDynamicMenuException("Error creating SkinDynamicMenu."));
  // Properties set before this call are lost, so set them after creation.
  resetProperties();
}

void SkinDynamicMenu::setCommand(CommandNode command) { command_ = std::move(command); }

void SkinDynamicMenu::giveImageList(SkinMenu& menu) {
  if (!imageListName_.empty()) menu.setProperty(imageListName_, imageListValue_);
}

// False means there was nothing to show or tracking failed; true does not mean that an entry was
// picked. The root node gives no entry of its own, only its children do.
bool SkinDynamicMenu::showContextMenu(POINT point) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << point.x << " y=" << point.y);
  if (!command_.hasChildren()) return false;
  clearContextMenu();
  menu_.createPopup();
  // Clearing reset the properties of menu_, so the image list has to be given again at each
  // showing.
  giveImageList(menu_);
  for (const CommandNode& child : command_.children)
    if (child.visible) addCommandsToMenu(&menu_, child);
  tracking_ = true;
  // Without TPM_RETURNCMD the pick is posted as a WM_COMMAND and can arrive after this returns.
  // The items are therefore kept until the next showing or the window's destruction.
  const BOOL shown = menu_.TrackPopupMenuEx(0, point.x, point.y, this, nullptr);
  tracking_ = false;
  if (!shown) {
    VRQ_TRACE_ERROR("Unable to display context menu " << GetLastError());
    return false;
  }
  return true;
}

void SkinDynamicMenu::cancelContextMenu() {
  // Posted, so the menu's own message loop picks it up; the popup may still be open when this
  // returns.
  if (tracking_ && m_hWnd != nullptr) PostMessage(WM_CANCELMODE, 0, 0);
}

void SkinDynamicMenu::clearContextMenu() {
  // The popup destroys the sub-menus it holds; their objects only let go.
  for (auto& subMenu : subMenus_) subMenu->Detach();
  // The menu goes before items_, because its owner-drawn entries hold raw pointers to those items.
  menu_.DestroyMenu();
  menu_.resetProperties();
  subMenus_.clear();
  items_.clear();
  nextId_ = kFirstItemId;
}

void SkinDynamicMenu::getImageList(std::wstring& imageList) const { imageList = imageListValue_; }

void SkinDynamicMenu::appendMenuItem(SkinMenu* menu, ContextMenuCommand* newCommand) {
  VRQ_ASSERT(newCommand != NULL && newCommand->id_ != -1);
  if (menu == nullptr || newCommand == nullptr) return;
  if (newCommand->separator) {
    menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
    return;
  }
  UINT flags = MF_STRING;
  if (!newCommand->enabled) flags |= MF_GRAYED;
  if (newCommand->checked) flags |= MF_CHECKED;
  const auto id = static_cast<UINT_PTR>(newCommand->id_);
  menu->AppendMenu(flags, id, newCommand->text_.c_str());
  // The cast to the base comes first, so the stored address is that of the SkinMenuItem part;
  // OnMeasureItem compares against the same cast.
  menu->ModifyMenu(static_cast<UINT>(id), MF_BYCOMMAND | MF_OWNERDRAW | flags, id,
                   reinterpret_cast<LPCWSTR>(static_cast<SkinMenu::SkinMenuItem*>(newCommand)));
}

bool SkinDynamicMenu::isInvisible(int number) const {
  return std::find(invisibleItems_.begin(), invisibleItems_.end(), number) != invisibleItems_.end();
}

void SkinDynamicMenu::addCommandsToMenu(SkinMenu* menu, const CommandNode& node) {
  if (!node.visible || isInvisible(node.id)) return;
  // Ids run depth first and hidden nodes use none: for A with children B and C, followed by D,
  // they are kFirstItemId plus 0, 1, 2 and 3.
  auto item = std::make_unique<ContextMenuCommand>(nextId_++);
  item->action = node.action;
  item->text_ = node.text;
  // The node's own id picks the image and is what the invisible list is matched against; the menu
  // id is separate and changes with the tree.
  item->imageIndex_ = node.id;
  item->enabled = node.enabled;
  item->checked = node.checked;
  item->separator = node.separator;
  item->hasSubMenu = node.hasChildren();
  ContextMenuCommand* entry = item.get();
  const auto result = items_.emplace(entry->id_, std::move(item));
  VRQ_ASSERT(result.second);
  if (!result.second) return;

  if (node.hasChildren()) {
    auto subMenu = std::make_unique<SkinMenu>();
    subMenu->createPopup();
    giveImageList(*subMenu);
    for (const CommandNode& child : node.children) addCommandsToMenu(subMenu.get(), child);
    SkinMenu* popup = subMenu.get();
    subMenus_.push_back(std::move(subMenu));
    menu->appendPopupSkinMenu(popup, entry);
  } else {
    appendMenuItem(menu, entry);
  }
}

void SkinDynamicMenu::onContextMenuCommand(UINT id) {
  auto it = items_.find(static_cast<int>(id));
  if (it == items_.end()) return;
  VRQ_ASSERT(it->second != NULL);
  if (!it->second) return;
  // A copy: an action that shows this menu again replaces its items, and with
  // them the item whose action is running.
  const Functor action = it->second->action;
  if (!action.empty()) action();
}

void SkinDynamicMenu::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType == ODT_MENU) {
    // Entries that open a sub-menu, at any depth, are recognised by their item pointer and
    // measured through menu_; the rest take the MFC route.
    for (const auto& item : items_) {
      if (reinterpret_cast<ULONG_PTR>(static_cast<SkinMenu::SkinMenuItem*>(item.second.get())) ==
              lpMeasureItemStruct->itemData &&
          item.second->hasSubMenu) {
        menu_.MeasureItem(lpMeasureItemStruct);
        return;
      }
    }
  }
  CWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void SkinDynamicMenu::OnDestroy() {
  CWnd::OnDestroy();
  clearContextMenu();
}

void SkinDynamicMenu::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinDynamicMenu> table{
      {L"imagelist",
       [](SkinDynamicMenu& s, PropertyValue name, PropertyValue value) {
         s.imageListName_ = name;
         s.imageListValue_ = value;
       }},
      {L"invisibleitems",
       [](SkinDynamicMenu& s, PropertyValue, PropertyValue value) {
         std::vector<int> numbers;
         Skin::PropertyMarshaller::unmarshalProperty(value, numbers);
         // The new list replaces the old one rather than adding to it.
         s.invisibleItems_ = numbers;
       }},
  };
  if (!table.dispatch(*this, name, value)) {
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property not handled by SkinDynamicMenu"),
                   "name=" << name << " value=" << value);
  }
}

void SkinDynamicMenu::resetProperties() {
  imageListName_.clear();
  imageListValue_.clear();
  invisibleItems_.clear();
}

void SkinDynamicMenu::setBounds(int x, int y, int width, int height) {
  // The window is never shown.
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y << " width=" << width << " height=" << height);
}

void SkinDynamicMenu::getBounds(int& x, int& y, int& width, int& height) { x = y = width = height = 0; }

COLORREF SkinDynamicMenu::getBackgroundColor() { return GetSysColor(COLOR_MENU); }

}  // namespace UI
}  // namespace VRQ

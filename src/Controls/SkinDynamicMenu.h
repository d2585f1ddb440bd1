#pragma once
// A command tree shown as a skinned popup menu: a hidden child window that
// builds the popup from the tree, tracks it at a screen point, and runs the
// action of the command the user chooses. The skin gives the menu's image
// list and may hide commands by number ("invisibleitems").

#include <afxwin.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controls/SkinLeafControl.h"
#include "Controls/SkinMenu.h"
#include "Misc/Functor.h"
#include "vrqmisc/Command.h"

namespace VRQ {
namespace UI {

class SkinDynamicMenu : public SkinLeafControl<CWnd> {
 public:
  // The ids of menu entries; only these reach the command handler.
  static const int kFirstItemId = 14000;
  static const int kLastItemId = 14999;

  class ContextMenuCommand : public SkinMenu::SkinMenuItem {
   public:
    explicit ContextMenuCommand(int id);
    ~ContextMenuCommand() override;

    Functor action;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    bool hasSubMenu = false;
  };

  SkinDynamicMenu();
  ~SkinDynamicMenu() override;

  // Throws CreateSkinDynamicMenuException.
  virtual void create(CWnd* parent, int id);

  // The tree the next showContextMenu shows (its children are the entries).
  void setCommand(CommandNode command);
  // False when the tree has no children or the menu could not be shown.
  bool showContextMenu(POINT point);
  // Closes the menu while it is tracked; for owners whose object went away.
  void cancelContextMenu();
  // Destroys the popup with its items and sub-menus; ids start again at 14000.
  void clearContextMenu();
  void getImageList(std::wstring& imageList) const;

  void appendMenuItem(SkinMenu* menu, ContextMenuCommand* newCommand);
  void addCommandsToMenu(SkinMenu* menu, const CommandNode& node);

  // Skin::ISkinWindow
  // "imagelist" and "invisibleitems" (a comma-separated list of numbers).
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  void getBounds(int& x, int& y, int& width, int& height) override;
  COLORREF getBackgroundColor() override;

 protected:
  afx_msg void onContextMenuCommand(UINT id);
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  SkinDynamicMenu(const SkinDynamicMenu&) = delete;
  SkinDynamicMenu& operator=(const SkinDynamicMenu&) = delete;

  void giveImageList(SkinMenu& menu);
  bool isInvisible(int number) const;

  SkinMenu menu_;
  CommandNode command_;
  int nextId_ = kFirstItemId;
  std::map<int, std::unique_ptr<ContextMenuCommand>> items_;
  std::list<std::unique_ptr<SkinMenu>> subMenus_;
  std::wstring imageListName_;
  std::wstring imageListValue_;
  std::vector<int> invisibleItems_;
  bool tracking_ = false;
};

}  // namespace UI
}  // namespace VRQ

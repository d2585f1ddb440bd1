#pragma once
// The owner-drawn menu: a menu bar or popup whose entries are SkinMenuItem
// records drawn by the menu itself (image from the menu's image list, check
// mark, text). The window that shows the menu hands WM_MEASUREITEM and
// WM_DRAWITEM to MeasureItem and DrawItem, as the framework does for an
// attached menu object. Items belong to their creator and must outlive their
// entries.

#include <afxwin.h>

#include <string>
#include <vector>

#include "ImageEngine/ManagedImage.h"
#include "Skin/ISkinWindow.h"

namespace VRQ {
namespace UI {

class SkinMenu : public CMenu, public Skin::ISkinWindow {
 public:
  class SkinMenuItem {
   public:
    SkinMenuItem(int id, const std::wstring& text, int imageIndex, unsigned int width, unsigned int height);
    virtual ~SkinMenuItem();

    // -1 marks an item that is never drawn.
    int id_;
    // An ampersand marks the mnemonic.
    std::wstring text_;
    // Into the menu's image list; out of range means no image.
    int imageIndex_;
    unsigned int width_;
    unsigned int height_;
  };

  // The sizes of an item that has none of its own (the vertical metric as the
  // width and the horizontal one as the height), read once.
  static unsigned int defaultItemWidth();
  static unsigned int defaultItemHeight();

  SkinMenu();
  ~SkinMenu() override;

  // Throw CreateSkinMenuException.
  void create();
  void createPopup();

  void appendSkinMenuItem(SkinMenuItem* menuItem);
  void insertSkinMenuItem(unsigned int position, SkinMenuItem* menuItem);
  // The sub-menu stays owned by the caller.
  void appendPopupSkinMenu(SkinMenu* menu, SkinMenuItem* menuItem);
  void appendSeparator();
  // Removes every entry; sub-menus are detached, not destroyed.
  void clear();
  bool trackPopup(unsigned int flags, int x, int y, CWnd* owner);
  // Closes the menu while trackPopup shows it; otherwise nothing.
  void cancelTracking();

  void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct) override;
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;

  // Skin::ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  // "imagelist" only: image file names, one per line.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  void getBounds(int& x, int& y, int& width, int& height) override;
  COLORREF getBackgroundColor() override;
  int getID() override;

 protected:
  // The item's image is in the list and loaded.
  bool hasImage(const SkinMenuItem& item);

  std::vector<ManagedImage> images_;
  CWnd* trackingOwner_ = nullptr;

 private:
  SkinMenu(const SkinMenu&) = delete;
  SkinMenu& operator=(const SkinMenu&) = delete;

  void makeOwnerDrawn(SkinMenuItem* menuItem);
};

}  // namespace UI
}  // namespace VRQ

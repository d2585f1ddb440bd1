#pragma once
// The skinned combo box: a native combo box with owner-drawn items made of
// one or more rows (an image of the skin's image list, a coloured text in
// bold or italic, an indent, an alternate background), a cue text in its
// edit part, a maximum number of items, and an auto-complete switch. With
// auto-complete off the native items hold empty strings, so typing matches
// nothing, and the combo puts the chosen item's text into its edit part
// itself. Its drop-down list is drawn by the nested CComboListBox.

#include <afxwin.h>

#include <string>
#include <vector>

#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinStyledControl.h"
#include "ImageEngine/ManagedImage.h"

namespace VRQ {
namespace UI {

class SkinComboBox : public SkinStyledControl<CComboBox> {
 public:
  // One row of an item.
  struct ComboItem {
    ComboItem(const std::wstring& text, int imageIndex);

    int imageIndex;  // out of range: no image
    std::wstring text;
    COLORREF textColor;
    bool bold;
    bool italic;
    int indent;
    bool alternate;   // takes the combo's alternate colour when that is on
    bool selectable;  // shows the highlight while its item is selected
  };

  // One item: the text the edit part shows for it, and its rows.
  struct ComboItemGroup {
    explicit ComboItemGroup(const std::wstring& text);

    std::wstring text;
    std::vector<ComboItem> items;
  };

  // The drop-down list: draws the rows and, with auto-complete off, copies
  // the chosen item's text into the edit part.
  class CComboListBox : public CListBox {
   public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

   protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

   private:
    SkinComboBox* combo() const;
    // The selected item's text into the edit part, all of it selected;
    // false when the selection is no item.
    bool copySelectionText();
    void drawRow(CDC& dc, const SkinComboBox& combo, const ComboItem& row, const RECT& band, const RECT& content,
                 bool selected, COLORREF plainBackground);
  };

  SkinComboBox();
  ~SkinComboBox() override;

  // Throws CreateSkinComboBoxException when there is no parent or no window.
  virtual void create(CWnd* parent, int id);
  // changeStyle before create: (3, 2) an editable drop-down, (3, 3) a
  // drop-down list; owner-drawn rows need CBS_OWNERDRAWVARIABLE with
  // CBS_DROPDOWN.
  // Before create only; false (and nothing changed) once the window exists.
  bool setAutoComplete(bool autoComplete);
  bool getAutoComplete() const { return autoComplete_; }

  // In an owner-drawn combo: an item of one row, through addItem.
  int AddString(LPCWSTR text);
  // -1 when the combo holds its maximum number of items already.
  int addItem(const ComboItemGroup& group);
  int removeItem(int index);
  int DeleteString(UINT index);
  void removeAllItems();
  void ResetContent();
  // Makes the drop-down list exactly tall enough for every item.
  void adjustHeight();
  const std::vector<ComboItemGroup>& getGroups() const { return groups_; }
  int getMaxItems() const { return maxItems_; }
  SkinEdit& getEdit() { return edit_; }

  // Skin::ISkinWindow
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  // The height is always 200: the height of the combo with its list open.
  void setBounds(int x, int y, int width, int height) override;
  void doneSkinning() override;

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  // The list draws the items.
  void DrawItem(LPDRAWITEMSTRUCT) override {}

  // A group shows at least one band, an empty one when it has no rows.
  static int rowCount(const ComboItemGroup& group);

 protected:
  // Attach the edit and list members the first time they ask for colours.
  afx_msg virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg virtual void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  bool isOwnerDrawn() const;
  bool admitsAnotherItem();

  DefaultControlPropertyHandler propertyHandler_;
  std::vector<ComboItemGroup> groups_;
  std::vector<ManagedImage> images_;
  RECT imageRect_;
  COLORREF alternateColor_;
  bool alternateEnabled_;
  int maxItems_;
  // Only a limit the skin gives counts: a combo it says nothing about is
  // not limited.
  bool maxItemsGiven_;
  bool autoComplete_;
  CComboListBox listBox_;
  SkinEdit edit_;
};

}  // namespace UI
}  // namespace VRQ

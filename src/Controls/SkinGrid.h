#pragma once
// The skinned multi-column list: an owner-drawn report list view in
// owner-data mode whose rows are Items with one SubItem (cell) per column.
// The grid keeps all row data itself; row r of the list view always shows
// the Item at position r of the store. The skin gives the columns and the
// look; the owner fills the rows, sorts them by its own rules and reads
// them back.

#include <afxcmn.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Controls/ComponentExceptions.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinLeafControl.h"
#include "ImageEngine/AlignRect.h"
#include "ImageEngine/ManagedImage.h"
#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateSkinGridException, ComponentException);

// Sent to the parent owner when a click leaves no row selected.
const UINT WM_SKINGRID_NOSELECTION = WM_APP + 12;
// Posted by the grid to itself, to finish work after the message that began it.
const UINT WM_SKINGRID_ENDDRAG = WM_APP + 6;
const UINT WM_SKINGRID_SIZE = WM_APP + 7;
const UINT WM_SKINGRID_SCROLL = WM_APP + 8;
const UINT WM_SKINGRID_ENDTRACK = WM_APP + 11;

class SkinGrid : public SkinLeafControl<CListCtrl> {
 public:
  class Item;

  // One cell.
  class SubItem {
   public:
    // A child window of the grid that lives in one cell.
    class BaseSubComponent {
     public:
      virtual ~BaseSubComponent() {}
    };

    SubItem(Item* parent, int column);
    virtual ~SubItem();

    Item* getParent() const { return parent_; }
    int getColumn() const { return column_; }
    std::wstring getText() const { return text_; }
    const std::wstring& text() const { return text_; }
    int getImageIndex() const { return imageIndex_; }
    std::wstring getImageDescription() const { return imageDescription_; }
    unsigned int getUserData() const { return userData_; }
    void setUserData(unsigned int data) { userData_ = data; }
    AlignmentPair getTextAlignment() const { return textAlignment_; }
    AlignmentPair getImageAlignment() const { return imageAlignment_; }
    COLORREF getTextColor() const { return textColor_; }
    bool isBold() const { return bold_; }
    // Null when the cell uses the grid's font.
    CFont* getFont();

    void setText(const std::wstring& text);
    void setTextAlignment(const AlignmentPair& alignment);
    void setTextColor(COLORREF colour);
    void setTextFont(const LOGFONTW& font);
    void setImageIndex(int index);
    void setImageDescription(const std::wstring& description);
    void setImageAlignment(const AlignmentPair& alignment);
    void setBold(bool bold);

    unsigned int getSubComponentCount() const { return static_cast<unsigned int>(subComponents_.size()); }
    // Null outside the list, and in a grid that allows no sub-components.
    BaseSubComponent* getSubComponent(int id);
    // Takes ownership; how components are attached is the caller's choice.
    void addSubComponent(BaseSubComponent* component) { subComponents_.push_back(component); }

   private:
    SubItem(const SubItem&) = delete;
    SubItem& operator=(const SubItem&) = delete;
    void refresh();

    std::vector<BaseSubComponent*> subComponents_;
    int column_;
    Item* parent_;
    std::wstring text_;
    AlignmentPair textAlignment_;
    COLORREF textColor_;
    Skin::ManagedFont font_;
    int imageIndex_;
    std::wstring imageDescription_;
    AlignmentPair imageAlignment_;
    unsigned int userData_;
    bool bold_;
  };

  // One row.
  class Item {
   public:
    Item(SkinGrid* grid, unsigned int columns);
    virtual ~Item();

    SubItem* getSubItem(unsigned int column) const { return subItems_[column]; }
    SkinGrid* getParent() const { return grid_; }
    unsigned int getUserData() const { return userData_; }
    void setUserData(unsigned int data) { userData_ = data; }
    bool getChecked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }
    void toggleChecked() { checked_ = !checked_; }
    void setTextColor(COLORREF colour);
    void setTextFont(const LOGFONTW& font);
    void setBold(bool bold);

   private:
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    std::vector<SubItem*> subItems_;
    SkinGrid* grid_;
    unsigned int userData_;
    bool checked_;
  };

  // True when the first cell is greater than the second.
  class ICompareSubItemsHandler {
   public:
    virtual ~ICompareSubItemsHandler() {}
    virtual bool onCompareSubItems(SubItem* first, SubItem* second) = 0;
  };
  // Told when the user finishes resizing a column.
  class IResizeColumnsHandler {
   public:
    virtual ~IResizeColumnsHandler() {}
    virtual void onColumnResized(int columnWidth, int gridWidth, int headerColumn) = 0;
  };
  // Told when a sub-component sends a click.
  class ISubComponentClickHandler {
   public:
    virtual ~ISubComponentClickHandler() {}
    virtual void onSubComponentClicked(SubItem::BaseSubComponent* component) = 0;
  };
  // The sort predicate: true when the first Item goes first.
  struct CompareItemFunctor {
    explicit CompareItemFunctor(SkinGrid* grid) : grid_(grid) {}
    bool operator()(Item* first, Item* second) const { return grid_->compareItems(first, second); }
    SkinGrid* grid_;
  };

  SkinGrid(bool allowSubComponents = false, bool adviseNoSelection = false);
  ~SkinGrid() override;

  // Throws CreateSkinGridException without a parent or a window.
  void create(CWnd* parent, int id, unsigned int columns, bool multipleSelection);
  // style = add | (style & ~remove); before create.
  void changeStyle(DWORD remove, DWORD add);

  // The item store.
  unsigned int getItemCount() const { return static_cast<unsigned int>(items_.size()); }
  Item* addItem(bool append = true);
  Item* insertItem(Item* before);
  void removeItem(Item* item);
  void removeItems(unsigned int userData);
  void clear();
  Item* getItem(int id) const;
  int indexFromItem(const Item* item) const;
  Item* findItem(unsigned int userData) const;
  Item* getFirstItem() const;
  Item* getSuccessor(const Item* item) const;
  Item* getPredecessor(const Item* item) const;
  void swapItems(Item* left, Item* right);
  void moveItemUp(Item* item);
  void moveItemDn(Item* item);

  // Selection: list-view states of row positions.
  void setSelected(int row);
  void setSelected(Item* item);
  void clearSelection();
  Item* getSelectedItem() const;
  std::deque<Item*> getSelectedItems() const;
  bool adviseNoSelection();

  // Columns, header and sorting.
  unsigned int getColumnCount() const { return columnCount_; }
  unsigned int getVisibleColumnCount() const { return static_cast<unsigned int>(displayed_.size()); }
  int getColumnIndexFromHeader(int headerColumn) const;
  int getHeaderIndexFromColumn(int column) const;
  std::vector<int> getColumnOrder() const;
  bool setColumnOrder(std::vector<int> order);
  void setColumnWidth(int headerColumn, int width, int gridWidth);
  void setColumnVisible(int column, bool visible);
  void ResizeColumns(bool distributeEvenly);
  void updateColumnAutoResize();
  void setCompareSubItemsHandler(ICompareSubItemsHandler* handler);
  void setResizeColumnsHandler(IResizeColumnsHandler* handler);
  void sortColumn(int column, bool ascending);
  void reSort();
  bool compareItems(Item* first, Item* second);
  // Type 0 none, 1 ascending, 2 descending.
  void setHeaderSortIndicator(int headerItem, int type);
  void removeHeaderBitmaps();
  bool getIsCommCtrlVersion6();
  int getSortedColumn() const { return sortedColumn_; }
  bool isSortAscending() const { return ascending_; }

  // Look.
  int getItemHeight() const { return itemHeight_; }
  // The pictures the skin gave the rows (imagelist): how many, and the size
  // of one ({0, 0} for an index out of range).
  unsigned int getImageCount() const { return static_cast<unsigned int>(imageList_.size()); }
  SIZE getImageSize(int index);
  RECT getCellRect(int row, int headerColumn);

  // Cell sub-components, tooltips and accessible names.
  bool areSubComponentsAllowed() const { return allowSubComponents_; }
  void setSubComponentClickHandler(ISubComponentClickHandler* handler) { clickHandler_ = handler; }
  void updateSubComponents();
  HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;

  // Skin::ISkinWindow
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  void doneSkinning() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  afx_msg void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg LRESULT onPostEndDrag(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onPostSize(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onPostScroll(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onPostEndTrack(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL onHeaderClicked(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL onBeginTrack(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL onEndTrack(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL onEndDrag(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL onDividerDblClick(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL onTrack(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void onSubComponentClicked(UINT id);
  afx_msg BOOL onToolTipNotifyA(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL onToolTipNotifyW(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  // The cell's text in the row's text colour (or the cell's own).
  void drawSubItem(CDC* dc, SubItem* subItem, const RECT& cell, const RECT& image, const std::wstring& text,
                   bool selected, COLORREF rowTextColour);

 private:
  SkinGrid(const SkinGrid&) = delete;
  SkinGrid& operator=(const SkinGrid&) = delete;

  Item* newItem();
  bool isHidden(int column) const;
  void setHeaderWidth(int headerColumn, int width);
  int clientWidth();
  void readColumnOrder();
  void repaint();
  void buildColumns();
  // An autosizing grid's skin widths as shares of its width, spread over it
  // now when it has one and at its first size change otherwise.
  void takeSkinShares();
  int fitColumnWidth(int headerColumn);
  void applyBorder(const std::wstring& value);
  void toolTipText(NMHDR* pNMHDR, std::wstring& text);

  bool allowSubComponents_;
  bool adviseNoSelection_;
  std::deque<Item*> items_;
  unsigned int columnCount_;
  DWORD style_;

  // Columns and sorting.
  std::vector<int> displayed_;
  std::vector<int> widths_;
  std::vector<std::wstring> titles_;
  std::vector<std::pair<int, int>> hidden_;
  std::vector<int> columnOrder_;
  std::vector<float> proportions_;
  bool proportionsRelativeToClient_;
  int lastWindowWidth_;
  bool tracking_;
  bool columnAutoResize_;
  bool sorted_;
  int sortedColumn_;
  bool ascending_;
  bool commCtrl6_;
  ICompareSubItemsHandler* compareHandler_;
  IResizeColumnsHandler* resizeHandler_;
  ISubComponentClickHandler* clickHandler_;

  // Look.
  int itemHeight_;
  std::vector<ManagedImage> imageList_;
  bool showGrid_;
  bool showHGridLines_;
  bool showVGridLines_;
  bool alternateColorSet_;
  COLORREF alternateColor_;
  bool bgColorSet_;
  COLORREF bgColor_;
  bool gridColorSet_;
  COLORREF gridColor_;
  bool hScroll_;
  DefaultControlPropertyHandler propertyHandler_;
  std::wstring toolTipW_;
  std::string toolTipA_;
  std::vector<RECT> placedSlots_;
};

}  // namespace UI
}  // namespace VRQ

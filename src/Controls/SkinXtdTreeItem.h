#pragma once
// The base of every row of the extended tree. The tree knows nothing of how
// a row looks: it asks the row for its height, hands it a paint context,
// forwards clicks and accessibility questions to it, and pushes its font
// and background colour into the row's look values. A row tells its tree of
// every visible change through notifyChanged.

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CDC;

namespace VRQ {
namespace UI {

class SkinXtdTree;

class SkinXtdTreeItem {
 public:
  struct LookInfo {
    LOGFONTW font;
    // Set by the tree when it gives the row its font at insertion.
    bool fontValid;
    COLORREF backgroundColor;
    COLORREF textColor;
    COLORREF selectedBackgroundColor;
    COLORREF selectedTextColor;
    COLORREF unfocusedSelectedBackgroundColor;
    COLORREF unfocusedSelectedTextColor;
  };

  enum PaintFlags { PAINT_SELECTED = 1, PAINT_TREE_FOCUSED = 2, PAINT_FOCUS_ROW = 4 };

  // What the tree gives each row it paints; the row's bottom is top plus
  // its own getItemHeight().
  struct PaintContext {
    CDC* dc;        // the tree's off-screen context
    int top;        // client y; negative when partly scrolled out
    int indent;     // client x where the content starts
    int depth;      // 0 for a top-level row
    int rowIndex;   // display position counted from the tree's first row
    int width;      // the tree's client width
    std::vector<std::pair<int, std::wstring>> columns;
    int flags;      // PaintFlags
  };

  SkinXtdTreeItem();
  virtual ~SkinXtdTreeItem();

  virtual void getLookInfo(LookInfo& info);
  virtual void setLookInfo(const LookInfo& info);
  virtual SkinXtdTree* getTree();
  virtual void setTree(SkinXtdTree* tree);
  virtual bool isCollapsed();
  virtual void setCollapsed(bool collapsed);
  virtual std::wstring getText();
  virtual void setText(std::wstring text);
  virtual std::wstring getAccessibleName();
  virtual int getItemHeight();
  virtual void paintItem(const PaintContext& context);
  // y of both points is relative to the row's top, x is the tree's client x.
  virtual void onLButtonUp(const POINT& pressed, const POINT& released);
  // A row with a collapse button of its own answers whether the point is on it.
  virtual bool isCollapseButtonClicked(const POINT& point);
  // Reloads the row's look from its skin property set; nothing in the base.
  virtual void resetProperties();

  // Tells the tree, when there is one, that the row must be redrawn.
  void notifyChanged();

  // While one lives, the row's changes are told to the tree once, when the
  // last ends (a row whose text and picture change together is one change).
  class ChangeBatch {
   public:
    explicit ChangeBatch(SkinXtdTreeItem& item) : item_(item) { ++item_.batchDepth_; }
    ~ChangeBatch();
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

   private:
    SkinXtdTreeItem& item_;
  };

 protected:
  SkinXtdTree* tree_;
  LookInfo lookInfo_;
  bool collapsed_;
  std::wstring text_;

 private:
  friend class SkinXtdTree;

  int batchDepth_ = 0;
  bool changedInBatch_ = false;
  // Where the tree's layout numbered `layout` placed the row among the shown
  // rows (-1 inside a folded group): a row's change then finds its place
  // without a look-up in the tree's maps, and a row the layout of the day
  // did not place never matches.
  std::uint64_t layout_ = 0;
  int shownRow_ = -1;

  SkinXtdTreeItem(const SkinXtdTreeItem&) = delete;
  SkinXtdTreeItem& operator=(const SkinXtdTreeItem&) = delete;
};

}  // namespace UI
}  // namespace VRQ

#pragma once
// The child window that holds skinned components and places them by their
// anchors. It keeps one layout record per child and places the children
// again whenever its own size, a child's layout, a splitter or a collapsing
// child changes. Towards the window above it, it passes on its children's
// commands, notifications and mouse messages, so a top-level window handles
// the controls of all its containers as if they were its own. Its face is a
// background bitmap (colour, gradient, image and composite children) that it
// paints once and lays down through a pattern brush, which it also lends to
// transparent children.

#include <afxwin.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ImageEngine/ManagedImage.h"
#include "Skin/ISkinWindow.h"
#include "Skin/ManagedGdiObjects.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinningRun.h"
#include "Controls/ClickHandlers.h"
#include "Controls/ContainerScrollBar.h"
#include "Misc/IdMap.h"

struct NMHDR;

namespace VRQ {
namespace UI {

class SkinContainer : public CWnd, public VRQ::Skin::ISkinWindow, private VRQ::Skin::IDeferredSkinWork {
 public:
  // A click on child `id` runs `handler` ahead of the message map; a plain container passes clicks to its owner.
  void bindClick(UINT id, std::function<void()> handler) { clicks_.bind(id, std::move(handler)); }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override {
    return clicks_.dispatch(id, code, handlerInfo) || CWnd::OnCmdMsg(id, code, extra, handlerInfo);
  }

  // The layout of one child.
  struct ComponentInfo {
    explicit ComponentInfo(int id = 0);

    bool defaultAnchor_;  // true until the child's `anchor` is set
    int id_;
    POINT location_;      // design position in the client area
    SIZE offset_;         // distance a splitter was dragged (cx, cy)
    SIZE size_;           // current size: the design size or what the child asked for
    SIZE designSize_;     // as the skin gave it
    SIZE maxSize_;        // -1: no limit
    SIZE minSize_;
    SIZE preferredSize_;  // kept, not used by the layout
    int anchor_;          // AnchorLayout bits
    VRQ::Skin::SiblingAnchorList siblingAnchors_;
    int weightX_;  // kept, not used by the layout
    int weightY_;
  };

  // The union of the children's rectangles, for an automatic scroll range.
  struct AccumulatedAreaInfo {
    SkinContainer* container_;
    RECT area_;
  };

  SkinContainer();
  ~SkinContainer() override;

  // ---- ISkinWindow ----
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void setLayoutProperty(const std::wstring& name, const std::wstring& value, int childId) override;
  bool setLayoutPlace(int childId, const POINT& location, const SIZE& size) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  // In the parent's client coordinates.
  void getBounds(int& x, int& y, int& width, int& height) override;
  COLORREF getBackgroundColor() override;
  int getID() override;
  void doneSkinning() override;

  // ---- Window ----
  INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Removes the child's record and hides the child at the empty rectangle;
  // throws NotAChildException when there is no record.
  virtual void resetLayoutProperties(int childId);
  // Creates the window as child `id` of `parent`; throws
  // CreateSkinContainerException when it cannot be made.
  virtual void create(CWnd* parent, int id);
  // The same, the window made at `place` in its parent (create makes it
  // empty at the parent's origin).
  void createAt(CWnd* parent, int id, const RECT& place);

  // ---- Layout ----
  // With `resizeParent`, a parent container keeps the new size in its record
  // of this container and lays itself out again.
  void setBounds(int x, int y, int width, int height, bool resizeParent);
  // The design size of the client area, against which anchors measure.
  void setInitialWidth(int width);
  void setInitialHeight(int height);
  int getInitialWidth() const { return initialWidth_; }
  int getInitialHeight() const { return initialHeight_; }
  void updateLayout();
  void updateChildLayout(ComponentInfo& record);
  // The container's client rectangle over one pass of its children: asked
  // once, and again only after a child was given new bounds (which may
  // change it).
  struct PassClient {
    CRect rect;
    bool known = false;
  };
  void updateChildLayout(ComponentInfo& record, PassClient& client);
  // -1 keeps that dimension; the design size is not touched.
  void setChildSize(int childId, int width, int height);
  bool isDirectChild(int id);
  // True when every child with a record is hidden, has no area, is a static
  // or is itself an empty container.
  bool isEmpty();
  // Gives sibling anchors that named `name` before it had an id that id.
  void updateSiblingAnchor(const std::wstring& name, int id);
  // The layout record of a child; null when it has none.
  const ComponentInfo* getComponentInfo(int childId) const;
  // Tells the container of a window just made or moved into it, so finding
  // it by id costs no search.
  void rememberChild(int childId, HWND child);

  // ---- Look ----
  void setBackgroundColor(COLORREF colour);
  // Builds the background bitmap and its pattern brush.
  void GenerateBitmap(int width, int height);
  bool hasCompositeChildren() const { return hasCompositeChildren_; }
  // The brush a transparent child paints its background with; null when it
  // has none to lend.
  HBRUSH getChildBackgroundBrush(CDC* dc, CWnd* child);
  // Every pixel of the background whose colour is not `colourKey`; the caller
  // owns the region.
  HRGN createRegion(COLORREF colourKey);
  void updateScrollBars();

 protected:
  // Containers with a face of their own (title bars, floating panels)
  // paint their own background colour rather than their parent's.
  void setOwnBackground(bool own) { ownBackground_ = own; }
  // The children's layout records, for containers that place their children
  // by a rule of their own before the layout runs.
  std::deque<ComponentInfo>& layoutRecords() { return components_; }

  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

  DECLARE_MESSAGE_MAP()

 private:
  ClickHandlers clicks_;
  static BOOL CALLBACK accumulateChildAreaProc(HWND child, LPARAM lParam);

  bool createWindow(CWnd* parent, int id, const RECT& place);
  // During a skinning run, placement and the background wait for its end.
  bool deferWhileSkinning();
  void finishDeferredSkinWork() override;
  // The direct child with that id; null when there is none.
  HWND childWindow(int childId);
  ComponentInfo* findRecord(int childId);
  size_t recordIndex(int childId);  // appends a record when there is none
  bool checkSiblingCircularReference(int childId, const VRQ::Skin::SiblingAnchorList& anchors,
                                     std::vector<int>& visited);
  void storeLayoutValue(ComponentInfo& record, const std::wstring& name, const std::wstring& value);
  // The child by that id when it is a container: a `size` given to it is
  // its initial size too.
  SkinContainer* childContainer(HWND direct, int childId);
  void setInitialSize(const SIZE& size);
  // The child placed by its record now, or at the run's end while skinning.
  void placeChild(ComponentInfo& record);
  void processSiblingAnchor(const ComponentInfo& record, RECT& rect);
  LRESULT forwardToOwner(UINT message, WPARAM wParam, LPARAM lParam);
  bool ownerHearsParentNotify();
  void finishDeferredLayout();
  // Redraws the container and its children; in a skinning run once, at its
  // end, and not at all when a container around it will.
  void redrawWithChildren();
  LRESULT onCollapse(WPARAM wParam, LPARAM lParam);
  void rebuildBackground();
  // Paints the face into a bitmap of that size and makes the brush of it;
  // false when there is none.
  bool paintBackgroundBitmap(int bitmapWidth, int bitmapHeight, int width, int height);
  void onScroll(int bar, UINT code, UINT position, CScrollBar* scrollBar);
  bool toolTipRequest(NMHDR* header, LRESULT* result);

  // A deque: records never move, and a container of many children asks the
  // allocator for no block large enough to make it sweep its free lists.
  std::deque<ComponentInfo> components_;
  IdMap<size_t> recordIndex_;  // child id to its record in components_
  IdMap<HWND> childWindows_;    // checked on every use
  // Whether a child's notice goes on from this container to its parent (a
  // child without WS_EX_NOPARENTNOTIFY): known for noticesFor_, asked again
  // after a style change.
  HWND noticesFor_ = nullptr;
  bool noticesGoOn_ = false;
  bool anySiblingAnchors_ = false;                    // some record is placed against a sibling
  bool deferring_ = false;
  // Set while create() resets the properties of the window it just made.
  bool windowMadeAnew_ = false;
  bool layoutPending_ = false;
  bool backgroundPending_ = false;
  bool redrawPending_ = false;  // redrawn with its children when the run ends
  unsigned finishedRun_ = 0;  // the skinning run whose work was done early
  int initialWidth_;
  int initialHeight_;
  // Held in place: every container has both, and they live as long as it.
  ContainerScrollBar hScrollBar_;
  ContainerScrollBar vScrollBar_;
  bool ownBackground_;
  COLORREF bgColor_;
  bool hasCompositeChildren_;
  bool skinningDone_;
  bool generatingBackground_;
  int gradientStyle_;
  COLORREF gradientTop_;
  COLORREF gradientBottom_;
  CBitmap bgBitmap_;
  VRQ::Skin::ManagedBrush bgBrush_;
  ManagedImage image_;
  int imageVAlign_;
  int imageHAlign_;
  int drawingStyles_;
  std::wstring toolTipTextW_;
  std::string toolTipTextA_;
  // Records being placed now: a child reached again through its own
  // dependants is not placed a second time.
  std::vector<int> placing_;
};

}  // namespace UI
}  // namespace VRQ

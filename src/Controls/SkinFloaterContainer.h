#pragma once
// A layout container that is laid out in its window's skin and then lifted
// out as a small window of its own, floating over or under that window (or
// inside another window the caller names) at a position anchored to a corner
// or the centre of its host window or of the screen. It has two positions,
// A and B, and slides between them on a 10-ms timer placed by the time
// elapsed, so late timer messages do not lengthen a slide. It follows its
// window as an IUIUpdate listener, never takes activation and goes home when
// the theme changes.

#include "Skin/SkinManager.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinPopupContainer.h"
#include "Controls/SkinTopLevelWindowImpl.h"

namespace VRQ {
namespace UI {

class SkinFloaterContainer : public SkinContainer,
                             public VRQ::Skin::SkinManager::IThemeChange,
                             public SkinTopLevelWindowImpl::IUIUpdate {
 public:
  struct PositionInfo {
    RECT rect;   // moved by the anchor point of `anchor`
    int anchor;  // an AnchorCode
  };

  enum AnchorCode {
    TOP_LEFT = 0,
    TOP_RIGHT = 1,
    BOTTOM_LEFT = 2,
    BOTTOM_RIGHT = 3,
    CENTER = 4,
    SCREEN_TOP_LEFT = 5,
    SCREEN_TOP_RIGHT = 6,
    SCREEN_BOTTOM_LEFT = 7,
    SCREEN_BOTTOM_RIGHT = 8,
    SCREEN_CENTER = 9
  };

  enum ZLevel { OVER_WINDOW = 0, UNDER_WINDOW = 1, TOPMOST = 2 };

  class IAnimationListener {
   public:
    virtual void animationStarted(SkinFloaterContainer* floater, bool towardB) = 0;
    virtual void animationCompleted(SkinFloaterContainer* floater, bool atB) = 0;

   protected:
    virtual ~IAnimationListener() = default;
  };

  // Answers as the popup container's placeholder does.
  typedef SkinPopupContainer::FakeComponent SkinFloaterPlaceholder;

  static const UINT_PTR SLIDE_TIMER_ID = 1;
  static const UINT SLIDE_TIMER_PERIOD = 10;

  explicit SkinFloaterContainer(IAnimationListener* listener = nullptr);
  ~SkinFloaterContainer() override;

  // Lifts the container out at position A; with `newParent` it becomes a
  // child of that window instead of a top-level window. `forceVisible`
  // shows it even while its owner is hidden, for as long as it is shown.
  void show(bool forceVisible, HWND newParent);
  // Back into the home parent, hidden, with the home control id.
  void hide();
  // Slides to the other position.
  void toggle();
  bool isShown() const { return isShown_; }
  bool isAtPositionB() const { return atB_; }
  bool isSliding() const { return sliding_; }
  void getPositionRect(int which, RECT& out) const;
  void setPositionRect(int which, const RECT& rect);
  int getPositionAnchor(int which) const;
  // Puts position B at a rectangle of the screen and position A where it
  // lies from B as the skin has it: a notification placed near the
  // notification area stays there, whatever its positions were anchored to.
  void placeOnScreen(const RECT& place);
  int getSlideDuration() const { return slideDuration_; }
  int getZLevel() const { return zLevel_; }
  // Where the floater window is placed now, its dialog frame inside.
  RECT getCurrentRect() const { return current_; }

  void onUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) override;
  void onThemeChange() override;

  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void doneSkinning() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

 protected:
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  // The position's rectangle moved by its anchor point; against the host
  // window's window rectangle when no reference is given.
  RECT computePositionRect(const PositionInfo& position, const RECT* reference) const;
  void reposition(const RECT* reference, bool forceVisible);
  void slideStep();
  void setPosition(PositionInfo& position, const std::wstring& value);
  void removeRegion();

  PositionInfo positionA_;
  PositionInfo positionB_;
  int slideDuration_;
  int zLevel_;
  bool isShown_;
  bool shownWhateverOwner_;
  bool atB_;
  RECT slideStart_;
  RECT current_;
  DWORD slideStartTick_;
  bool sliding_;
  COLORREF colorKey_;
  bool colorKeySet_;
  int homeId_;
  CWnd* homeParent_;
  SkinFloaterPlaceholder placeholder_;
  HWND hostWindow_;
  IAnimationListener* listener_;
};

}  // namespace UI
}  // namespace VRQ

#pragma once
// A layout container that can be lifted out of its parent as a top-most
// tool window exactly where it was drawn, and put back: it goes back when it
// loses activation, on Escape, on a close request or when its owner calls
// unpopup. Meanwhile a placeholder keeps its control id in the parent, and
// the parent stays its owner, so its notifications still reach it.

#include "Skin/ISkinWindow.h"
#include "Controls/PreTranslateHelper.h"
#include "Controls/SkinContainer.h"

namespace VRQ {
namespace UI {

class SkinPopupContainer : public SkinContainer {
 public:
  // Stands in the parent while the container floats: an invisible, inert
  // component with the container's control id.
  class FakeComponent : public CWnd, public VRQ::Skin::ISkinWindow {
   public:
    // An invisible child of `parent` with control id `id`.
    void create(CWnd* parent, int id);
    void getProperty(const std::wstring& name, std::wstring& value) override;
    void setProperty(const std::wstring&, const std::wstring&) override {}
    void setLayoutProperty(const std::wstring&, const std::wstring&, int) override {}
    void resetProperties() override {}
    void setBounds(int, int, int, int) override {}
    void getBounds(int& x, int& y, int& width, int& height) override;
    COLORREF getBackgroundColor() override { return 0; }
    int getID() override { return GetDlgCtrlID(); }
    void doneSkinning() override {}
  };

  SkinPopupContainer();
  ~SkinPopupContainer() override;

  void resetProperties() override;
  void popup();
  void unpopup();
  bool isPoppedUp() const { return poppedUp_; }
  // The maximum size a direct child's layout gives it (-1 where none, 0 and
  // 0 without a record); throws NotAChildException for other ids.
  void getChildMaxSize(int childId, int& width, int& height);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const override;

 protected:
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnClose();
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  DECLARE_MESSAGE_MAP()

 private:
  FakeComponent placeholder_;
  bool poppedUp_;
  RECT homeRect_;
  int homeId_;
  CWnd* homeParent_;
  HWND rememberedFocus_;
  PreTranslateHelper keyboard_;
};

}  // namespace UI
}  // namespace VRQ

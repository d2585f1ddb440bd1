#pragma once
// Windows around a layout container in tests: the top-level owner that notes
// what reaches it, and plain components to place inside the container.

#include <afxwin.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Skin/ISkinManagerEventListener.h"
#include "Skin/ISkinWindow.h"
#include "Controls/ICollapsible.h"
#include "Controls/ICompositable.h"
#include "Controls/SkinNotify.h"

namespace VRQ {
namespace UI {
class SkinContainer;
}
}  // namespace VRQ

namespace containertest {

// One message as the owner received it; skin notifications are copied, since
// their records live on the sender's stack.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  int notifyCode;                      // WM_APP+1 only
  HWND notifySender;                   // WM_APP+1 only
  VRQ::UI::notifySizeChange sizeChange;  // code 4 only
};

// A visible pop-up that notes every message and, while `answer` is not 0,
// answers the messages a container passes on with it.
class OwnerWindow : public CWnd {
 public:
  OwnerWindow(int width = 400, int height = 300);
  ~OwnerWindow() override;

  std::vector<Received> received;
  LRESULT answer = 0;

  // The messages of one kind, in order.
  std::vector<Received> all(UINT message) const;
  // The skin notifications with `code`.
  std::vector<Received> notifications(int code) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A plain component: moves where it is told, answers a settable background
// colour (-1: transparent, it then paints its face with the container's
// brush), can be collapsed, and when composite paints a solid colour into its
// parent's background.
class FakeComponent : public CWnd,
                      public VRQ::Skin::ISkinWindow,
                      public VRQ::UI::ICollapsible,
                      public VRQ::UI::ICompositable {
 public:
  FakeComponent(CWnd* parent, int id, const RECT& rect = RECT{0, 0, 0, 0});
  ~FakeComponent() override;

  COLORREF background = RGB(1, 2, 3);
  bool composite = false;
  COLORREF compositeColour = RGB(200, 100, 50);
  int collapsedState = 0;
  bool refuseBounds = false;
  int setBoundsCalls = 0;
  std::map<std::wstring, std::wstring> properties;

  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) override;
  void resetProperties() override {}
  void setBounds(int x, int y, int width, int height) override;
  void getBounds(int& x, int& y, int& width, int& height) override;
  COLORREF getBackgroundColor() override { return background; }
  int getID() override { return GetDlgCtrlID(); }
  void doneSkinning() override {}

  void collapse(int type) override { collapsedState = type; }
  void collapse() override { collapsedState = 1; }
  void uncollapse() override { collapsedState = 0; }
  int getCollapsedState() override { return collapsedState; }
  void setDefaultCollapseType(int) override {}
  int getDefaultCollapseType() override { return 1; }
  void setAffectsParentSize(bool) override {}
  bool getAffectsParentSize() override { return true; }
  void resetCollapsibleProperties() override {}

  bool isComposite() override { return composite; }
  void paintComposite(CDC* dc, const RECT* rect) override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()
};

// Names skin elements for sibling anchors while it lives (installed as the
// skin manager's event listener); names are looked up lower-cased.
class ElementIds : public VRQ::Skin::ISkinManagerEventListener {
 public:
  ElementIds();
  ~ElementIds();
  std::map<std::wstring, int> ids;

  int onRetrieveComponentId(const std::wstring& idName) override;
  std::wstring onRetrieveSkinFilename(int) override { return std::wstring(); }
  void onParseError(const VRQ::Skin::ParseLocationInfo&, VRQ::Skin::ParseErrorType::Enum) override {}
};

// The message of the E that `f` throws, or "<nothing thrown>".
template <class E>
std::string thrownMessage(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "<nothing thrown>";
}

// Creates `container` as child `id` of `parent`, designed at and sized to
// `width` x `height`.
void createContainer(VRQ::UI::SkinContainer& container, CWnd* parent, int id, int width, int height);

// A child window's rectangle in its parent's client coordinates.
CRect boundsOf(CWnd* window);

}  // namespace containertest

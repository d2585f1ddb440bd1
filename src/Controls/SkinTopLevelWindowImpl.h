#pragma once
// The common base of every skinned top-level window (frames, dialogs, dock
// clients). It owns what the skin manager builds into the window: the main
// container over the client area, further containers, statics and view
// containers; it finds components by control id, lays the main container out
// when the window is resized, tears the tree down before a re-skin and lets
// its owners follow its move, size, activation and show messages.

#include <afxwin.h>

#include <vector>

#include "Misc/HandlerList.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Controls/ClickHandlers.h"
#include "Misc/IdMap.h"

namespace VRQ {
namespace Skin {
class ISkinWindow;
}

namespace UI {

class SkinContainer;

class SkinTopLevelWindowImpl : public CWnd, public VRQ::Skin::ISkinTopLevelWindow {
 public:
  // A click on child `id` runs `handler`, ahead of the message map.
  void bindClick(UINT id, std::function<void()> handler) { clicks_.bind(id, std::move(handler)); }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override {
    return clicks_.dispatch(id, code, handlerInfo) || CWnd::OnCmdMsg(id, code, extra, handlerInfo);
  }

  // Hears a copy of the window's WM_SIZE, WM_MOVE, WM_SIZING,
  // WM_EXITSIZEMOVE, WM_ACTIVATE and WM_SHOWWINDOW.
  class IUIUpdate {
   public:
    virtual ~IUIUpdate() = default;
    virtual void onUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  };

  SkinTopLevelWindowImpl();
  ~SkinTopLevelWindowImpl() override;

  int createMainContainer() override;
  int createStatic(const std::wstring& type) override;
  int createContainer() override;
  int createStaticUnder(const std::wstring& type, int parentID, const VRQ::Skin::StaticPreview* preview) override;
  void prepareStaticsUnder(int parentID, const std::vector<VRQ::Skin::StaticToMake>& statics) override;
  using VRQ::Skin::ISkinTopLevelWindow::createContainerUnder;
  int createContainerUnder(int parentID, const VRQ::Skin::ContainerPreview* preview) override;
  void setParent(int childID, int parentID) override;
  VRQ::Skin::ISkinWindow* getControl(int controlID) override;
  void resize(int width, int height) override;
  void resetSkin() override;
  void setUserValue(int value) override;
  int getUserValue() override;
  bool addViewContainer(const std::wstring& id, const std::wstring& view) override;
  bool addViewContainerLayoutProperty(const std::wstring& id, const std::wstring& name,
                                      const std::wstring& value) override;
  bool addViewContainerLookProperty(const std::wstring& id, const std::wstring& name,
                                    const std::wstring& value) override;
  void createViewContainers() override;
  void refreshViewContainers() override;
  VRQ::Skin::ViewContainerMap* getViewContainers() override;

  // Owners add and remove themselves here.
  HandlerList<IUIUpdate>& uiUpdateHandlers() { return uiUpdateHandlers_; }
  // Null before the first skinning pass and after resetSkin.
  SkinContainer* getMainContainer() const { return mainContainer_; }

 protected:
  // The client size the main container starts with.
  virtual void getMainContainerInitialSize(int& width, int& height) = 0;
  // After a new "size": the main container (when there is one) takes the
  // initial size as its design size and is laid out at it.
  void applyMainContainerInitialSize();

  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT onExitSizeMove(WPARAM wParam, LPARAM lParam);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  DECLARE_MESSAGE_MAP()

 private:
  ClickHandlers clicks_;
  static BOOL CALLBACK handleChildWindow(HWND hwnd, LPARAM list);
  void notifyUIUpdate(UINT message, WPARAM wParam, LPARAM lParam);
  SkinContainer* newChildContainer(CWnd* parent, int id, const RECT& place = RECT{0, 0, 0, 0});
  void deleteAllStatics();
  void deleteAllContainers();
  // The descendant with that control id; null when there is none.
  HWND findDescendant(int id);
  void remember(int id, HWND window);
  // A window made ahead for the static of a preview (prepareStaticsUnder),
  // with the id it was made with.
  struct Prepared {
    const VRQ::Skin::StaticPreview* preview;
    HWND parent;
    HWND window;
    int id;
  };
  // The one made for `preview` in `parent`, taken out of the list; those
  // made before it and not taken go. False when there is none (and all
  // go).
  bool takePrepared(const VRQ::Skin::StaticPreview* preview, HWND parent, Prepared& taken);
  // Destroys the windows made ahead and not taken, up to `end` (all by
  // default).
  void dropPrepared(std::size_t end = static_cast<std::size_t>(-1));
  // A static or container made in `parent`, recorded by its new id (the
  // id and window made for it ahead when given).
  int addStatic(const std::wstring& type, CWnd* parent, const VRQ::Skin::StaticPreview* preview = nullptr,
                const Prepared* made = nullptr);
  int addContainer(CWnd* parent, const RECT& place = RECT{0, 0, 0, 0});
  // The new window `id` goes to the top of `parent`, where moving it there
  // would put it; a null parent (unknown `parentID`) throws InvalidIDException.
  void placeInParent(int id, HWND parent, int parentID, HWND madeOnTop);
  // The control made last, which the skin manager asks for next.
  void rememberMade(int id);

  HandlerList<IUIUpdate> uiUpdateHandlers_;
  int userValue_;
  SkinContainer* mainContainer_;
  std::vector<SkinContainer*> containers_;
  std::vector<VRQ::Skin::ISkinWindow*> statics_;
  VRQ::Skin::ViewContainerMap viewContainers_;
  // Descendants by control id, filled as they are made or first searched,
  // and checked on every use (a handle names no later window for long).
  IdMap<HWND> windowsById_;
  struct LastMade {
    int id = 0;
    HWND window = nullptr;
    CWnd* object = nullptr;
    VRQ::Skin::ISkinWindow* component = nullptr;
  };
  LastMade lastMade_;
  // The windows made ahead, in their order, from preparedNext_ on not yet taken.
  std::vector<Prepared> prepared_;
  std::size_t preparedNext_ = 0;

  SkinTopLevelWindowImpl(const SkinTopLevelWindowImpl&) = delete;
  SkinTopLevelWindowImpl& operator=(const SkinTopLevelWindowImpl&) = delete;
};

}  // namespace UI
}  // namespace VRQ

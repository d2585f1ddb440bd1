#pragma once
// The site through which the conversation pane hosts the browser control.
// The browser asks it about its host user interface and it declines every
// question but the context menu, which it replaces by the skinned menu with
// two commands, copy and select all: the browser's own menu never shows.
// Reference counted: the pane keeps one reference and the browser another
// while the site is set.

#include <mshtml.h>

#include <atomic>

#include "Controls/SkinDynamicMenu.h"

namespace VRQ {
namespace UI {

class SkinHtmlEdit;

class SkinHtmlEditControlSite : public IUnknown {
 public:
  // The control id of the menu's window inside the pane.
  static constexpr int kContextMenuId = 5303;
  // The numbers of the two commands.
  static constexpr int kCopyCommand = 0;
  static constexpr int kSelectAllCommand = 1;

  // Builds the menu once, both commands enabled; the menu's window is made
  // with the pane as its parent.
  explicit SkinHtmlEditControlSite(SkinHtmlEdit* pane);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // The command tree for the menu's next display; the menu's window is made
  // here when it does not exist yet.
  void createContextMenu(SkinHtmlEdit* parent, bool copyEnabled, bool selectAllEnabled);

  SkinDynamicMenu& contextMenu() { return contextMenu_; }
  IDocHostUIHandler* docHostUIHandler() { return &xDocHostUIHandler_; }

  class XDocHostUIHandler : public IDocHostUIHandler {
   public:
    explicit XDocHostUIHandler(SkinHtmlEditControlSite& site) : site_(site) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // Shows the skinned menu at the point (S_OK); S_FALSE without a point.
    HRESULT ShowContextMenu(DWORD id, POINT* pt, IUnknown* commandTarget, IDispatch* object) override;
    HRESULT GetHostInfo(DOCHOSTUIINFO* info) override;
    HRESULT ShowUI(DWORD id, IUnknown* activeObject, IUnknown* commandTarget, IUnknown* frame,
                   IUnknown* document) override;
    HRESULT HideUI() override;
    HRESULT UpdateUI() override;
    HRESULT EnableModeless(BOOL enable) override;
    HRESULT OnDocWindowActivate(BOOL activate) override;
    HRESULT OnFrameWindowActivate(BOOL activate) override;
    HRESULT ResizeBorder(LPCRECT border, IUnknown* window, BOOL frameWindow) override;
    HRESULT TranslateAccelerator(MSG* msg, const GUID* group, DWORD id) override;
    HRESULT GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
    HRESULT GetDropTarget(IUnknown* dropTarget, IUnknown** result) override;
    HRESULT GetExternal(IDispatch** external) override;
    HRESULT TranslateUrl(DWORD translate, OLECHAR* url, OLECHAR** translated) override;
    HRESULT FilterDataObject(IUnknown* object, IUnknown** result) override;

   private:
    SkinHtmlEditControlSite& site_;
  };

 protected:
  virtual ~SkinHtmlEditControlSite();

 private:
  SkinHtmlEditControlSite(const SkinHtmlEditControlSite&) = delete;
  SkinHtmlEditControlSite& operator=(const SkinHtmlEditControlSite&) = delete;

  SkinDynamicMenu contextMenu_;
  SkinHtmlEdit* parent_;
  XDocHostUIHandler xDocHostUIHandler_;
  std::atomic<ULONG> references_{1};
};

}  // namespace UI
}  // namespace VRQ

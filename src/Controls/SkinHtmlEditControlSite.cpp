#include "Controls/SkinHtmlEditControlSite.h"

#include <cstddef>

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Controls/ComRef.h"
#include "Controls/SkinHtmlEdit.h"
#include "vrqmisc/Command.h"

namespace VRQ {
namespace UI {

namespace {

// String tables come with themes and translations, so their texts go
// through the checked formatting.
std::wstring menuText(const wchar_t* key) { return formatString(Data::text(key)); }

CommandNode menuCommand(int id, const wchar_t* textKey, bool enabled, Functor action) {
  Command command;
  command.defaultValues();
  command.id = id;
  command.text = menuText(textKey);
  command.action = std::move(action);
  command.enabled = enabled;
  return CommandNode(command);
}

}  // namespace

SkinHtmlEditControlSite::SkinHtmlEditControlSite(SkinHtmlEdit* pane) : parent_(nullptr), xDocHostUIHandler_(*this) {
  createContextMenu(pane, true, true);
  parent_ = pane;
}

SkinHtmlEditControlSite::~SkinHtmlEditControlSite() = default;

HRESULT SkinHtmlEditControlSite::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown) {
    *ppv = static_cast<IUnknown*>(this);
  } else if (riid == IID_IDocHostUIHandler) {
    *ppv = static_cast<IDocHostUIHandler*>(&xDocHostUIHandler_);
  } else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG SkinHtmlEditControlSite::AddRef() { return ++references_; }

ULONG SkinHtmlEditControlSite::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

void SkinHtmlEditControlSite::createContextMenu(SkinHtmlEdit* parent, bool copyEnabled, bool selectAllEnabled) {
  VRQ_TRACE_FUNCTION_ARGS("copyEnabled=" << copyEnabled << " selectAllEnabled=" << selectAllEnabled);
  VRQ_ASSERT(parent != NULL);
  CommandNode root;
  root.addChild(menuCommand(kCopyCommand, L"INSTANTMESSAGE_COPY", copyEnabled, makeFunctor([parent] {
                              if (parent != nullptr) parent->onCopy(0, 0);
                            })));
  root.addChild(menuCommand(kSelectAllCommand, L"INSTANTMESSAGE_SELECTALL", selectAllEnabled, makeFunctor([parent] {
                              if (parent != nullptr) parent->onSelectAll();
                            })));
  // Without a pane there is no window to give the menu.
  if (parent != nullptr && !::IsWindow(contextMenu_.m_hWnd)) contextMenu_.create(parent, kContextMenuId);
  contextMenu_.setCommand(root);
}

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::QueryInterface(REFIID riid, void** ppv) {
  return site_.QueryInterface(riid, ppv);
}

ULONG SkinHtmlEditControlSite::XDocHostUIHandler::AddRef() { return site_.AddRef(); }

ULONG SkinHtmlEditControlSite::XDocHostUIHandler::Release() { return site_.Release(); }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::ShowContextMenu(DWORD, POINT* pt, IUnknown*, IDispatch*) {
  VRQ_TRACE_FUNCTION();
  if (pt == nullptr) return S_FALSE;
  SkinHtmlEdit* pane = site_.parent_;
  // The browser asks only while it shows the pane's page; without one there is nothing to offer.
  ComRef<IHTMLDocument2> document;
  if (pane == nullptr || !pane->GetDHtmlDocument(document.out()) || !document) return E_FAIL;
  ComRef<IHTMLSelectionObject> selection;
  HRESULT hr = document->get_selection(selection.out());
  if (FAILED(hr)) return hr;
  if (!selection) return E_FAIL;
  ComString type;
  hr = selection->get_type(type.out());
  if (FAILED(hr)) return hr;
  const bool copyEnabled = type.str() != L"None" || SkinHtmlEdit::isRangeInAnchor(document.get());
  site_.contextMenu_.clearContextMenu();
  site_.createContextMenu(pane, copyEnabled, true);
  site_.contextMenu_.showContextMenu(*pt);
  return S_OK;
}

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO*) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::ShowUI(DWORD, IUnknown*, IUnknown*, IUnknown*, IUnknown*) {
  return E_NOTIMPL;
}

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::HideUI() { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::UpdateUI() { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::EnableModeless(BOOL) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::OnDocWindowActivate(BOOL) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::OnFrameWindowActivate(BOOL) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::ResizeBorder(LPCRECT, IUnknown*, BOOL) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::TranslateAccelerator(MSG*, const GUID*, DWORD) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::GetOptionKeyPath(LPOLESTR*, DWORD) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::GetDropTarget(IUnknown*, IUnknown**) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::GetExternal(IDispatch**) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::TranslateUrl(DWORD, OLECHAR*, OLECHAR**) { return E_NOTIMPL; }

HRESULT SkinHtmlEditControlSite::XDocHostUIHandler::FilterDataObject(IUnknown*, IUnknown**) { return E_NOTIMPL; }

}  // namespace UI
}  // namespace VRQ

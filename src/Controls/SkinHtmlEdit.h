#pragma once
// The conversation pane of the instant-message, chat-room and broadcast
// windows: a child window that hosts the browser control and shows one page
// that it writes itself (a head with the style sheet and a base address for
// pictures, a body to which the owner appends message fragments). What
// remote users send is cleaned by the document before it is shown: no
// scripts, nothing loaded from the network. The browser never follows a
// link: every navigation away from the start document is cancelled and
// told to the parent as skin notification 16, whose owner decides what to
// open. A restyle writes the page again with every fragment appended since
// the last clear, so the conversation survives it.

#include <afxwin.h>
#include <com/oleauto.h>
#include <kernel/hresult.h>

#include <list>
#include <string>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinLeafControl.h"
#include "Controls/SkinNotify.h"

struct IDispatch;
struct IHTMLDocument2;
struct IWebBrowser2;

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateSkinHtmlEditException, ComponentException);

class SkinHtmlEditControlSite;

// Code 16: the address a link or the content asked for, as the browser gave it.
struct SkinHtmlEditNotify {
  notifyHeader header;
  std::wstring url;
};

class SkinHtmlEdit : public SkinLeafControl<CWnd> {
 public:
  // No document write is longer than this (characters).
  static constexpr std::size_t appendHTMLSubstringLength_ = 10000;
  // The control id of the browser window inside the pane.
  static constexpr int kBrowserId = 0xE900;

  SkinHtmlEdit();
  ~SkinHtmlEdit() override;

  // Makes the window and the browser and starts loading the start document.
  // Throws CreateSkinHtmlEditException.
  virtual void create(CWnd* parent, int id);

  // Remembers the fragment and shows it (at once, or once the start
  // document has loaded); the result of the scroll to the bottom.
  HRESULT appendHTML(const std::wstring& html);
  // Forgets the fragments and writes the page without them; with
  // `keepDocument` the open document is written on instead of restarted.
  HRESULT clear(bool keepDocument);
  // Rebuilds the style sheet and writes the page again with the conversation.
  void stylesheetChanged(bool useSystemColors);
  // The page's head block with the current style sheet.
  const std::wstring& getStyleSheetHtml();

  // The browser's document; TRUE only with one. Virtual for hosts that
  // watch or replace it.
  virtual BOOL GetDHtmlDocument(IHTMLDocument2** document);
  const wchar_t* GetStartDocument() const;

  // Puts the selection on the clipboard as plain text, pictures replaced by
  // their alternative text. Also run by the context menu with 0, 0.
  afx_msg LRESULT onCopy(WPARAM wParam, LPARAM lParam);
  void onSelectAll();
  // True when the document's focus is on a link.
  static bool isRangeInAnchor(IHTMLDocument2* document);

  HRESULT scrollToBottom();
  HRESULT getScrollInfo(long& scrollHeight, long& scrollTop, long& clientHeight);
  // Keeps the distance between the visible area and the end of the content.
  HRESULT restoreScrollPosition(long oldScrollHeight, long oldScrollTop, long oldClientHeight);

  // Skin::ISkinWindow
  // "tooltip" and "customtooltip" read as empty; other names throw.
  void getProperty(const std::wstring& name, std::wstring& value) override;
  // "htmlstylesheet", "statichtmlcontent", "htmlimagerelpath".
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  void doneSkinning() override;

  // The rules of the style sheet, for the owners and tests.
  const std::list<std::wstring>& styleSheet() const { return styleSheet_; }
  const std::list<std::wstring>& skinStyleSheet() const { return skinStyleSheet_; }
  bool documentReady() const { return documentReady_; }
  IWebBrowser2* browser() const { return browser_; }
  HWND browserWindow() const { return browserWnd_.m_hWnd; }

  // "RGB(r,g,b)".
  static std::wstring toCssColor(COLORREF colour);
  // Adds "name:value;" to the end of a rule's block, after a ";" when the
  // declarations before it do not end with one.
  static void addStyleAttribute(std::wstring& rule, const std::wstring& name, const std::wstring& value);
  // The rules of a style-sheet text, each up to and with its "}".
  static std::list<std::wstring> splitStyleRules(const std::wstring& css, bool& valid);

 protected:
  // Makes the site through which the browser asks its host about its user
  // interface; the pane keeps the reference it is given.
  virtual BOOL CreateControlSite(SkinHtmlEditControlSite** ppSite);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT onSysColorChange(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The browser's events, reflected to the pane.
  void _OnBeforeNavigate2(IDispatch* browser, VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                          VARIANT* headers, VARIANT_BOOL* cancel);
  void _OnNavigateComplete2(IDispatch* browser, VARIANT* url);

 private:
  class EventSink;

  SkinHtmlEdit(const SkinHtmlEdit&) = delete;
  SkinHtmlEdit& operator=(const SkinHtmlEdit&) = delete;

  // One write of one piece as a one-element vector of strings.
  static HRESULT writeDocument(IHTMLDocument2* document, const std::wstring& html);
  HRESULT appendHTMLInternal(const std::wstring& html);
  // Writes a fragment in pieces of at most appendHTMLSubstringLength_.
  void writeInPieces(const std::wstring& fragment);
  void buildDefaultStyleSheet();
  HRESULT getSelectedHTML(std::wstring& html);
  HRESULT replaceImgTagsWithAltAttributes(const std::wstring& html, std::wstring& text, bool& haveText);
  HRESULT setUnicodeTextClipboardData(const std::wstring* text);
  std::wstring interpretResourceTags(const std::wstring& text) const;
  void finishOnNavigateComplete2();
  // Lets go of the browser, its site and its events.
  void releaseBrowser();

  IWebBrowser2* browser_ = nullptr;
  CWnd browserWnd_;
  std::list<std::wstring> pendingFragments_;
  std::list<std::wstring> fragments_;
  bool documentReady_ = false;
  bool useSystemColors_ = false;
  std::list<std::wstring> styleSheet_;
  std::list<std::wstring> skinStyleSheet_;
  std::wstring styleSheetHtml_;
  std::wstring staticHtmlContent_;
  std::wstring htmlImageRelPath_;
  SkinHtmlEditControlSite* site_ = nullptr;
  EventSink* eventSink_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ

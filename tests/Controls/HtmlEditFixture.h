#pragma once
// A conversation pane in a parent window that notes the addresses the pane
// hands it, with the document writes the pane makes (their lengths) and how
// often it asks for its document; and the clipboard's text.

#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controls/SkinHtmlEdit.h"
#include "support/ScratchFolder.h"

namespace html {
class HtmlDocument;
}

namespace VRQTest {

class HtmlParent : public CWnd {
 public:
  HtmlParent();
  ~HtmlParent() override;

  struct Navigation {
    HWND sender;
    int id;
    std::wstring url;
  };
  std::vector<Navigation> navigations;

 protected:
  afx_msg LRESULT OnVRQNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class RecordingHtmlEdit : public VRQ::UI::SkinHtmlEdit {
 public:
  BOOL GetDHtmlDocument(IHTMLDocument2** document) override;

  std::vector<std::size_t> writes;
  int documentRequests = 0;
};

class HtmlEditFixture : public ::testing::Test {
 protected:
  HtmlEditFixture();
  ~HtmlEditFixture() override;

  // Creates and skins the pane 300x100 at (10, 10) and, with `load`, lets the
  // start document load.
  void createPane(bool load = true);
  html::HtmlDocument& document();
  HWND view() { return pane.browserWindow(); }
  std::wstring conversation();
  // Distance between the bottom of the visible area and the end of the content.
  int distanceFromEnd();
  void scrollViewTo(int top);

  gdi::ScopedTestFontEverywhere testFont;
  ScratchFolder strings;
  HtmlParent parent;
  RecordingHtmlEdit pane;
};

// The clipboard's CF_UNICODETEXT; `none` when it holds none.
std::wstring clipboardText(const std::wstring& none = L"<no text>");
void putClipboardText(const std::wstring& text);

}  // namespace VRQTest

#pragma once
// The multi-line message-entry field: a rich edit with a skinned font, an
// edit context menu the parent can extend, and red zig-zag marks under the
// words the parent reports as misspelled. The field checks no spelling
// itself: it offers its word list to the parent (notification 20) whenever
// the words change and draws marks under the words the parent left unmarked;
// before its menu opens it asks the parent for extra items (19) and reports
// the parent's commands back to it (21).

#include <afxcmn.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "Controls/SkinLeafControl.h"
#include "Controls/SkinMenu.h"
#include "Controls/SkinNotify.h"
#include "Misc/WordParser.h"

namespace VRQ {
namespace UI {

class SkinRichEdit : public SkinLeafControl<CRichEditCtrl> {
 public:
  enum CustomMenuAction { NotifyParent = 0, ReplaceWord = 1, NoAction = 2 };

  // An extra menu item supplied by the parent.
  struct CustomMenuItem {
    unsigned int flags = 0;  // as for AppendMenu: 0, MF_GRAYED or MF_SEPARATOR
    unsigned int id = 0;     // must differ from the standard items' 1 to 6
    std::wstring text;       // for ReplaceWord also the replacement
    int action = NoAction;
  };

  SkinRichEdit();
  ~SkinRichEdit() override;

  // Throws CreateSkinRichEditException when there is no parent or no window.
  void create(CWnd* parentWnd, int controlID);
  // Offers the word list to the parent again at the next paint (after the
  // spell-check settings changed).
  void refresh();
  // The word under a screen point; empty when there is none.
  std::wstring getText(int x, int y);
  // Replaces the word under a screen point, undoably, caret after it.
  void replaceText(int x, int y, const std::wstring& text);

  // Skin::ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  // "textfont", "textsize" and "tooltip"; everything else is refused.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;

 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void buildContextMenu();
  void appendEditMenuItems();
  void updateContextMenu();
  void recreateContextMenu(const std::vector<CustomMenuItem>& items);
  void handleEditOperation(unsigned int command, int x, int y, const std::vector<CustomMenuItem>& items);
  void updateWordList();
  void drawErrors();
  void drawSquiggle(CDC& dc, int firstChar, int length);
  int getLineHeight(int line, int length);
  // Start and length in the control's character positions.
  bool getWordAtPoint(POINT screenPoint, int& start, int& length);
  std::wstring windowText() const;
  // Reads the default character format, lets `change` edit it and writes
  // it back; a failure is logged and leaves the format as it was.
  template <typename Change>
  void changeDefaultFormat(Change change);

  DWORD style_;
  std::wstring tooltip_;
  SkinMenu contextMenu_;
  bool isWin2000OrLater_ = false;
  HWND parentWnd_ = nullptr;
  WordParser words_;
};

// Codes 19 and 21.
struct SkinRichEditNotify {
  notifyHeader header;
  bool handled = false;
  std::wstring word;
  std::vector<SkinRichEdit::CustomMenuItem> items;
};

// Code 20: the parent marks each word's `valid` and sets `accepted`.
struct SkinRichEditWordsNotify {
  notifyHeader header;
  bool accepted = false;
  WordParser words;
};

}  // namespace UI
}  // namespace VRQ

#pragma once
// The editable list: one column of unique texts edited in place. Row 0 is
// the new-entry row (editing its label adds an entry); the entries follow
// it in sorted order and editing one renames it. Every change, and every
// text refused as a duplicate or as too long, is told to the parent through
// the skin notification (codes 5 to 9).

#include <afxcmn.h>

#include <list>
#include <set>
#include <string>

#include "Controls/ComponentExceptions.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinLeafControl.h"
#include "Controls/SkinNotify.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(EditItemTextTooLongException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(EditItemAlreadyExistsException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSkinListEditException, ComponentException);

// Case-blind order; of two texts that differ only in case the greater by
// character code comes first (abc before ABC), so a lookup by text matches
// only the identical text.
struct EditItemLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

// Codes 5 to 9; the texts that the code does not carry are empty.
struct SkinListEditNotify {
  notifyHeader header;
  std::wstring text;
  std::wstring oldText;
};

class SkinListEdit : public SkinLeafControl<CListCtrl> {
 public:
  SkinListEdit();
  ~SkinListEdit() override;

  // Throws CreateSkinListEditException when there is no parent or no window.
  void create(CWnd* parentWnd, int id);

  // A negative maximum means no limit; entries already there are not
  // measured against a new one.
  void setMaxTextLength(int maxTextLength) { maxTextLength_ = maxTextLength; }
  // The row drawn as the default entry (the first entry is row 1); rows are
  // sorted again at each change, so the owner sets it again after each.
  void setDefaultItem(int row);

  // With notification; a refused text is told as code 8 or 9.
  void addEditItem(const std::wstring& text);
  // A refused text is skipped without a word.
  void addEditItems(const std::list<std::wstring>& texts, bool notify);
  // Throws EditItemTextTooLongException or EditItemAlreadyExistsException;
  // the rows are not rebuilt.
  void addItem(const std::wstring& text, bool notify);
  // Only the identical text; the rows are not rebuilt.
  bool removeItem(const std::wstring& text, bool notify);
  void removeSelectedItems();
  void clear();
  std::list<std::wstring> getEditItemList() const;
  // Rebuilds the rows; the row of the text (when it is not empty) is
  // selected and focused, row 0 when no entry has it.
  void updateListEdit(const std::wstring& textToSelect);
  void notifyDuplicateError();
  void notifyTextLengthError();

  // Skin::ISkinWindow
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  COLORREF getBackgroundColor() override;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLvnItemActivate(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLvnEndlabeleditA(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLvnEndlabeleditW(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLvnBeginlabeleditA(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLvnBeginlabeleditW(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  DECLARE_MESSAGE_MAP()

 private:
  void sendNotify(int code, const std::wstring& text, const std::wstring& oldText);
  // Adds with notification and tells a refusal; false when refused.
  bool addOrTell(const std::wstring& text, bool notify);
  void endLabelEdit(int row, const std::wstring* edited, bool selectAdded);
  void selectRow(int row);

  DefaultControlPropertyHandler propertyHandler_;
  std::set<std::wstring, EditItemLess> items_;
  int maxTextLength_;
  std::wstring newEntryText_;
  int defaultItem_;
};

}  // namespace UI
}  // namespace VRQ

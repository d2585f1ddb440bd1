#pragma once
// The common dialogs: choosing a file to open or save, and a colour. Both
// are plain dialogs of this framework (they work on every display backend)
// and answer IDOK or IDCANCEL from DoModal; tests drive them through the
// modal answer like any other dialog, by their control ids.

#include <afxwin.h>

#include <string>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_ANYCOLOR 0x00000100

// Control ids of the file dialog.
#define stc1 0x0440
#define cmb1 0x0470
#define lst1 0x0460
#define edt1 0x0480
#define stc2 0x0441
#define stc3 0x0442

// Control ids of the colour dialog: the red, green and blue fields, the
// chosen colour, and the first of the basic colours.
#define COLOR_RED 706
#define COLOR_GREEN 707
#define COLOR_BLUE 708
#define COLOR_CURRENT 709
#define COLOR_BOX1 720

struct OPENFILENAMEW {
  DWORD lStructSize = sizeof(OPENFILENAMEW);
  HWND hwndOwner = nullptr;
  LPCWSTR lpstrFilter = nullptr;  // pairs of name and patterns, each ended by a null, then a null
  DWORD nFilterIndex = 1;         // one-based
  LPWSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPCWSTR lpstrInitialDir = nullptr;
  LPCWSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  LPCWSTR lpstrDefExt = nullptr;
};

struct CHOOSECOLORW {
  DWORD lStructSize = sizeof(CHOOSECOLORW);
  HWND hwndOwner = nullptr;
  COLORREF rgbResult = 0;
  COLORREF* lpCustColors = nullptr;
  DWORD Flags = 0;
};

class CFileDialog : public CDialog {
 public:
  // `lpszFilter` in the framework's form: "Name|*.a;*.b|Other|*.c||".
  explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  ~CFileDialog() override;

  INT_PTR DoModal() override;

  // The chosen file's full path, its name and its extension (without the point).
  std::wstring GetPathName() const { return pathName_; }
  std::wstring GetFileName() const;
  std::wstring GetFileExt() const;
  // The folder the dialog shows.
  std::wstring GetFolderPath() const { return folder_; }

  // lpstrInitialDir and lpstrTitle may be set before DoModal. After a
  // choice, Flags holds OFN_EXTENSIONDIFFERENT when the chosen name has an
  // extension other than the default one (case aside).
  OPENFILENAMEW m_ofn;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void onListSelChange();
  afx_msg void onListDblClk();
  afx_msg void onFilterChange();
  DECLARE_MESSAGE_MAP()

 private:
  void showFolder(const std::wstring& folder);

  BOOL open_;
  std::wstring defExt_;
  std::wstring fileName_;
  std::wstring filter_;  // the pairs with null separators, as m_ofn points at
  std::wstring initialDir_;
  std::wstring title_;
  std::wstring folder_;
  std::wstring pathName_;
  // The controls of the template, subclassed when the dialog starts.
  CComboBox types_;
  CListBox list_;
};

class CColorDialog : public CDialog {
 public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  ~CColorDialog() override;

  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }

  CHOOSECOLORW m_cc;
  // The basic colours offered, in order.
  static const COLORREF kBasicColors[16];

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg void onBasicColor(UINT id);
  afx_msg void onComponentChange();
  DECLARE_MESSAGE_MAP()

 private:
  void showColor(COLORREF color);
  COLORREF typedColor() const;

  COLORREF current_;
  bool settingFields_;
};

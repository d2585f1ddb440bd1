// The colour chooser: sixteen basic colours to click, the red, green and
// blue values to type, and the chosen colour beside them.

#include <afxdlgs.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Sixteen boxes at eight to a row make two rows; DoModal derives each box's place from this.
const int kColumns = 8;
const WORD kRedLabel = 730;
const WORD kGreenLabel = 731;
const WORD kBlueLabel = 732;

// Reads a field as a colour component in 0 to 255. The extra buffer element holds the terminator.
// Text without digits gives 0 from wcstol, so an empty field counts as 0, and 300 is held to 255.
int componentOf(CWnd* field) {
  std::vector<wchar_t> buffer(static_cast<size_t>(field->GetWindowTextLength()) + 1, L'\0');
  field->GetWindowText(buffer.data(), static_cast<int>(buffer.size()));
  const long value = std::wcstol(buffer.data(), nullptr, 10);
  return value < 0 ? 0 : value > 255 ? 255 : static_cast<int>(value);
}

}  // namespace

// The index is the box's control ID minus COLOR_BOX1, used both for drawing and for clicks, so
// reordering the table moves the colours on screen.
const COLORREF CColorDialog::kBasicColors[16] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

// The range entry must span exactly as many IDs as kBasicColors has entries, since onBasicColor
// indexes the table without a check.
BEGIN_MESSAGE_MAP(CColorDialog, CDialog)
  ON_WM_DRAWITEM()
  ON_CONTROL_RANGE(BN_CLICKED, COLOR_BOX1, COLOR_BOX1 + 15, &CColorDialog::onBasicColor)
  ON_EN_CHANGE(COLOR_RED, &CColorDialog::onComponentChange)
  ON_EN_CHANGE(COLOR_GREEN, &CColorDialog::onComponentChange)
  ON_EN_CHANGE(COLOR_BLUE, &CColorDialog::onComponentChange)
END_MESSAGE_MAP()

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : current_(clrInit), settingFields_(false) {
  m_pParentWnd = pParentWnd;
  m_cc.hwndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
  m_cc.rgbResult = clrInit;
  m_cc.Flags = dwFlags;
}

CColorDialog::~CColorDialog() = default;

INT_PTR CColorDialog::DoModal() {
  // The start colour is taken afresh from m_cc on each run, so without CC_RGBINIT in the flags the
  // dialog opens on black whatever clrInit was.
  current_ = (m_cc.Flags & CC_RGBINIT) != 0 ? m_cc.rgbResult : 0;
  mfc::DialogTemplate dialog(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 180, 118,
                             L"Color");
  for (int i = 0; i < 16; ++i) {
    // Box 10 is in column 2 of row 1, so it lies at x = 7 + 2 * 21 = 49 and y = 7 + 17 = 24.
    dialog.add(L"Button", L"", static_cast<WORD>(COLOR_BOX1 + i), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
               static_cast<short>(7 + (i % kColumns) * 21), static_cast<short>(7 + (i / kColumns) * 17), 18, 14);
  }
  // Each label comes just before its edit field because a label's mnemonic moves the focus to the
  // next control that can take it.
  dialog.add(L"Static", L"&Red:", kRedLabel, WS_CHILD | WS_VISIBLE, 7, 48, 26, 8)
      .add(L"Edit", L"", COLOR_RED, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 36, 46, 26, 12)
      .add(L"Static", L"&Green:", kGreenLabel, WS_CHILD | WS_VISIBLE, 7, 64, 26, 8)
      .add(L"Edit", L"", COLOR_GREEN, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 36, 62, 26, 12)
      .add(L"Static", L"&Blue:", kBlueLabel, WS_CHILD | WS_VISIBLE, 7, 80, 26, 8)
      .add(L"Edit", L"", COLOR_BLUE, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 36, 78, 26, 12)
      .add(L"Button", L"", COLOR_CURRENT, WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, 72, 46, 101, 44)
      .add(L"Button", L"OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 69, 98, 50, 14)
      .add(L"Button", L"Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 123, 98, 50, 14);
  if (!InitModalIndirect(dialog.get(), m_pParentWnd)) return -1;
  const INT_PTR result = CDialog::DoModal();
  // The template belongs to the local builder, which ends with this call, so the member must not
  // keep pointing at it.
  m_lpDialogTemplate = nullptr;
  return result;
}

BOOL CColorDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The fields exist only once the dialog window has been created, so the start colour is shown
  // here and not in DoModal.
  showColor(current_);
  return TRUE;
}

void CColorDialog::showColor(COLORREF color) {
  current_ = color;
  // Setting an edit's text sends its change notification at once. Without this flag
  // onComponentChange would run after the first field and mix the new red with the old green and
  // blue.
  settingFields_ = true;
  GetDlgItem(COLOR_RED)->SetWindowText(std::to_wstring(GetRValue(color)).c_str());
  GetDlgItem(COLOR_GREEN)->SetWindowText(std::to_wstring(GetGValue(color)).c_str());
  GetDlgItem(COLOR_BLUE)->SetWindowText(std::to_wstring(GetBValue(color)).c_str());
  settingFields_ = false;
  GetDlgItem(COLOR_CURRENT)->Invalidate();
}

COLORREF CColorDialog::typedColor() const {
  return RGB(componentOf(GetDlgItem(COLOR_RED)), componentOf(GetDlgItem(COLOR_GREEN)),
             componentOf(GetDlgItem(COLOR_BLUE)));
}

void CColorDialog::onBasicColor(UINT id) { showColor(kBasicColors[id - COLOR_BOX1]); }

void CColorDialog::onComponentChange() {
  if (settingFields_) return;
  current_ = typedColor();
  GetDlgItem(COLOR_CURRENT)->Invalidate();
}

void CColorDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item) {
  COLORREF color = current_;
  // Any control other than the sixteen boxes and the current-colour panel is left undrawn; the
  // panel keeps current_ as its fill.
  if (nIDCtl >= COLOR_BOX1 && nIDCtl < COLOR_BOX1 + 16) color = kBasicColors[nIDCtl - COLOR_BOX1];
  else if (nIDCtl != COLOR_CURRENT) return;
  HBRUSH fill = ::CreateSolidBrush(color);
  ::FillRect(item->hDC, &item->rcItem, fill);
  ::DeleteObject(fill);
  ::FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  if ((item->itemState & ODS_FOCUS) != 0) {
    // The focus mark sits two pixels inside the black frame, so both stay visible.
    RECT inner = item->rcItem;
    ::InflateRect(&inner, -2, -2);
    ::DrawFocusRect(item->hDC, &inner);
  }
}

void CColorDialog::OnOK() {
  // The result is stored only here, before the base class ends the dialog, so Cancel leaves
  // rgbResult as it was.
  m_cc.rgbResult = typedColor();
  CDialog::OnOK();
}

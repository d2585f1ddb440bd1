/*
 * Builds dialogs from templates as ordinary windows and runs them modal or modeless. Create and
 * DoModal both end in createFromTemplate, which makes the font, derives the base units from it,
 * creates the controls and sends WM_INITDIALOG, whose handler loads the controls through
 * UpdateData. DoModal then loops until EndDialog, and OnOK gets there only when saving the
 * controls' values succeeds. MapDialogRect relies on the base units of that creation.
 */
#include <afxwin.h>
#include <mfc/CDataExchange.h>
#include <mfc/CDialog.h>
#include <mfc/DialogTemplate.h>
#include <win/modal.h>

#include <algorithm>

namespace {

const wchar_t kDialogClass[] = L"#32770";

LPCWSTR dialogClass() {
  // The static initialiser registers the class once, on first use; a failure is remembered too,
  // and later calls return null.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kDialogClass;
    return AfxRegisterClass(&wc) != FALSE;
  }();
  return registered ? kDialogClass : nullptr;
}

// Pixels of 4 horizontal and 8 vertical dialog units: the font's average
// letter width and its height.
SIZE baseUnitsOf(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SIZE letters{0, 0};
  GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  // The font must be out of the DC before the DC goes, as the dialog still uses and later deletes
  // it.
  SelectObject(dc, old);
  DeleteDC(dc);
  // 52 letters divided by 26 give twice the average width, and the +1 rounds the halving: 338 / 26
  // = 13, (13 + 1) / 2 = 7.
  SIZE units{(letters.cx / 26 + 1) / 2, tm.tmHeight};
  // Zero units would shrink every control to nothing, so a failed measurement falls back to fixed
  // ones.
  if (units.cx <= 0) units.cx = 6;
  if (units.cy <= 0) units.cy = 13;
  return units;
}

// The first control the Tab key would reach.
HWND firstTabStop(HWND dialog) {
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    // The style bits are read because the dialog is still hidden here, and IsWindowVisible would
    // be false for its controls.
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return h;
  }
  return nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
}

LPCDLGTEMPLATE CDialog::templateToUse() const {
  // A template given to InitModalIndirect wins over the id.
  return m_lpDialogTemplate ? m_lpDialogTemplate : mfc::DialogTemplate::find(m_nIDTemplate);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  return CreateIndirect(mfc::DialogTemplate::find(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  if (!pParentWnd) pParentWnd = AfxGetMainWnd();
  m_pParentWnd = pParentWnd;
  return createFromTemplate(lpDialogTemplate, mfc::safeHwnd(pParentWnd), 0);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  // Only the pointer is kept, so the template must stay alive until DoModal has built the dialog.
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  return lpDialogTemplate != nullptr;
}

BOOL CDialog::createFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hWndParent, LPARAM initParam) {
  mfc::DialogTemplateContents t;
  if (!mfc::readDialogTemplate(lpTemplate, t)) return FALSE;

  m_font.DeleteObject();
  if (!t.fontFace.empty()) {
    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading, at 96 pixels per
    // inch: 8 points become -11.
    lf.lfHeight = -MulDiv(t.pointSize, 96, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Leaves the last character of lfFaceName as the zero set above, so a long name is cut but
    // still terminated.
    const size_t length = std::min<size_t>(t.fontFace.size(), LF_FACESIZE - 1);
    std::copy_n(t.fontFace.c_str(), length, lf.lfFaceName);
    m_font.CreateFontIndirect(&lf);
  }
  // These units scale the whole layout: with 6 by 13, a client area of 280 by 176 units becomes
  // 420 by 286 pixels.
  m_baseUnits = baseUnitsOf(static_cast<HFONT>(m_font.GetSafeHandle()));

  // The template gives the client area; the window adds its frame.
  CRect rect(0, 0, MulDiv(t.cx, m_baseUnits.cx, 4), MulDiv(t.cy, m_baseUnits.cy, 8));
  // The window stays hidden until its controls exist and WM_INITDIALOG has run; t.style still
  // tells whether to show it.
  const DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
  ::AdjustWindowRectEx(&rect, style, FALSE, t.exStyle);
  POINT origin{MulDiv(t.x, m_baseUnits.cx, 4), MulDiv(t.y, m_baseUnits.cy, 8)};
  // Pop-ups are placed relative to their owner's client area.
  if (!(style & WS_CHILD) && !(style & DS_ABSALIGN) && hWndParent) ::ClientToScreen(hWndParent, &origin);
  LPCWSTR className = t.className.empty() ? dialogClass() : t.className.c_str();
  if (!CreateEx(t.exStyle, className, t.caption.c_str(), style, origin.x, origin.y, rect.Width(), rect.Height(),
                hWndParent, nullptr))
    return FALSE;
  // A copy, because a WM_INITDIALOG handler may destroy the window, and the old handle is needed
  // to notice that.
  const HWND hWnd = m_hWnd;
  const WPARAM font = reinterpret_cast<WPARAM>(m_font.GetSafeHandle());
  if (font) SendMessage(WM_SETFONT, font, FALSE);

  // The template's default push button is the dialog's default id.
  m_nDefID = 0;
  // Creation follows the template's order, which thereby becomes the Tab order.
  for (const auto& item : t.items) {
    HWND control = ::CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
                                     item.style | WS_CHILD, MulDiv(item.x, m_baseUnits.cx, 4),
                                     MulDiv(item.y, m_baseUnits.cy, 8), MulDiv(item.cx, m_baseUnits.cx, 4),
                                     MulDiv(item.cy, m_baseUnits.cy, 8), hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), nullptr, nullptr);
    if (!control) {
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow();
      return FALSE;
    }
    if (font) ::SendMessageW(control, WM_SETFONT, font, FALSE);
    // The control itself says whether it is a default button; the first one to say so wins, as 0
    // means none yet.
    if (!m_nDefID && (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) m_nDefID = item.id;
  }

  CRect before;
  GetWindowRect(&before);
  HWND first = firstTabStop(hWnd);
  const LRESULT focusFirst = SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  if (!::IsWindow(hWnd)) return FALSE;
  // A handler that returns FALSE has placed the focus itself, so it is left alone.
  if (focusFirst && first && ::IsWindow(first)) GotoDlgCtrl(CWnd::FromHandle(first));
  // A dialog that did not place itself while starting is centred.
  CRect after;
  GetWindowRect(&after);
  if (!(style & WS_CHILD) && !(GetStyle() & WS_VISIBLE) && before == after) CenterWindow();
  if (t.style & WS_VISIBLE) ShowWindow(SW_SHOWNORMAL);
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  LPCDLGTEMPLATE lpTemplate = templateToUse();
  if (!lpTemplate) return -1;
  HWND hWndTop = nullptr;
  HWND hWndParent = mfc::safeHwnd(CWnd::GetSafeOwner(m_pParentWnd, &hWndTop));
  // The owner is disabled before the dialog exists, so no input slips in.
  win::ModalOwner owner(hWndParent);
  m_nModalResult = -1;
  // Set before creation so that an EndDialog from OnInitDialog reaches EndModalLoop; if the flag
  // is gone afterwards, the loop is not entered.
  m_nFlags |= WF_CONTINUEMODAL;
  if (createFromTemplate(lpTemplate, hWndParent, 0) && (m_nFlags & WF_CONTINUEMODAL)) {
    DWORD flags = MLF_SHOWONIDLE;
    if (GetStyle() & DS_NOIDLEMSG) flags |= MLF_NOIDLEMSG;
    RunModalLoop(flags);
  }
  m_nFlags &= ~WF_CONTINUEMODAL;
  // Comes before DestroyWindow: Windows cannot activate a disabled owner and would bring some
  // other window forward.
  owner.giveBack(m_hWnd);
  DestroyWindow();
  if (hWndTop && ::IsWindow(hWndTop)) ::EnableWindow(hWndTop, TRUE);
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
    EndModalLoop(nResult);
  else if (m_hWnd)
    ShowWindow(SW_HIDE);  // a modeless dialog is only hidden
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  // The first refused value ends the exchange; variables saved before it keep their new values.
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CDataExchange::Failure&) {
    // The refused control has the focus; the caller keeps the dialog open.
    return FALSE;
  }
  return TRUE;
}

void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

// Converts dialog units to pixels in place, so the dialog must have been created first.
void CDialog::MapDialogRect(LPRECT lpRect) const {
  lpRect->left = MulDiv(lpRect->left, m_baseUnits.cx, 4);
  lpRect->right = MulDiv(lpRect->right, m_baseUnits.cx, 4);
  lpRect->top = MulDiv(lpRect->top, m_baseUnits.cy, 8);
  lpRect->bottom = MulDiv(lpRect->bottom, m_baseUnits.cy, 8);
}

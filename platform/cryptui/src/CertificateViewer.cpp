/*
 * Shows a certificate as plain text in a modal dialog. CryptUIDlgViewCertificateW checks the
 * request, gathers the stores and has certificateText build the whole text before any window
 * exists. The dialog keeps its own copy and puts it into a read-only edit box once its controls
 * have been created.
 */
#include <afxwin.h>
#include <cryptuiapi.h>
#include <mfc/DialogTemplate.h>

#include <kernel/errors.h>

namespace cryptui {

std::wstring certificateText(PCCERT_CONTEXT context, const std::vector<HCERTSTORE>& stores) {
  certs::CertificateDescription d;
  if (!certs::describeCertificate(context, d)) return L"The certificate could not be read.";
  std::wstring text;
  text += L"Issued to:\r\n    " + d.subject + L"\r\n";
  text += L"Issued by:\r\n    " + d.issuer + L"\r\n";
  text += L"Valid from " + d.validFrom + L" to " + d.validTo + L"\r\n";
  text += L"Serial number: " + d.serialNumber + L"\r\n";
  text += L"SHA-256 fingerprint:\r\n    " + d.sha256Fingerprint + L"\r\n";
  text += L"\r\nCertification path:\r\n";
  std::wstring indent = L"    ";
  text += indent + (d.subjectCommonName.empty() ? d.subject : d.subjectCommonName) + L"\r\n";
  // Up the chain, as far as the stores go; a loop of issuers ends it too.
  PCCERT_CONTEXT current = CertDuplicateCertificateContext(context);
  // current is always a reference owned here: each step frees it and takes the issuer's instead,
  // which is why the walk starts from a duplicate and not the caller's context. With two issuers
  // found, the path lines are indented by 4, 6 and 8 spaces.
  for (int depth = 0; depth < 16; ++depth) {
    PCCERT_CONTEXT issuer = certs::findIssuer(current, stores);
    CertFreeCertificateContext(current);
    current = issuer;
    if (current == nullptr) break;
    certs::CertificateDescription up;
    certs::describeCertificate(current, up);
    indent += L"  ";
    text += indent + (up.subjectCommonName.empty() ? up.subject : up.subjectCommonName) + L"\r\n";
  }
  // Still set only when all 16 steps were used; otherwise the walk ended on null.
  if (current != nullptr) CertFreeCertificateContext(current);
  if (!d.selfSigned && stores.empty()) text += L"    (the issuers were not given)\r\n";
  return text;
}

}  // namespace cryptui

namespace {

class CertificateViewerDialog : public CDialog {
 public:
  CertificateViewerDialog(CWnd* parent, std::wstring title, std::wstring text)
      : parent_(parent), title_(std::move(title)), text_(std::move(text)) {}

  // Gives -1 when the dialog cannot be set up. InitModalIndirect only prepares it and the window
  // is created in DoModal, so the template must live until then.
  INT_PTR run() {
    const DWORD visible = WS_CHILD | WS_VISIBLE;
    mfc::DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 300, 190, title_, 0,
                          L"MS Shell Dlg", 8);
    // Positions are in dialog units with a margin of 7: the box ends at 7 + 286 = 293 of 300, and
    // so does the button at 243 + 50.
    t.add(L"Edit", L"", cryptui::kDetailsId,
          visible | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 7, 7, 286,
          155)
        .add(L"Button", L"OK", IDOK, visible | WS_TABSTOP | BS_DEFPUSHBUTTON, 243, 169, 50, 14);
    if (!InitModalIndirect(t.get(), parent_)) return -1;
    return DoModal();
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(cryptui::kDetailsId, text_.c_str());
    GotoDlgCtrl(GetDlgItem(IDOK));
    // FALSE tells the dialog manager that the focus has been set by hand. TRUE would move it to
    // the first tab stop, the edit box.
    return FALSE;
  }

 private:
  CWnd* parent_;
  std::wstring title_;
  std::wstring text_;
};

}  // namespace

BOOL CryptUIDlgViewCertificateW(PCCRYPTUI_VIEWCERTIFICATE_STRUCTW viewInfo, BOOL* propertiesChanged) {
  // Set before the checks, so the caller gets a defined value on failure too.
  if (propertiesChanged != nullptr) *propertiesChanged = FALSE;
  if (viewInfo == nullptr || viewInfo->dwSize != sizeof(CRYPTUI_VIEWCERTIFICATE_STRUCTW) ||
      viewInfo->pCertContext == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<HCERTSTORE> stores;
  for (DWORD i = 0; i < viewInfo->cStores && viewInfo->rghStores != nullptr; ++i) stores.push_back(viewInfo->rghStores[i]);
  const std::wstring title = viewInfo->szTitle != nullptr ? viewInfo->szTitle : L"Certificate";
  CertificateViewerDialog dialog(CWnd::FromHandle(viewInfo->hwndParent), title,
                                 cryptui::certificateText(viewInfo->pCertContext, stores));
  // OK and the close box both count as success; only a dialog that could not be shown gives FALSE.
  return dialog.run() >= 0 ? TRUE : FALSE;
}

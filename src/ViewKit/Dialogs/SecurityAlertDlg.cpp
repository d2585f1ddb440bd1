#include "ViewKit/Dialogs/SecurityAlertDlg.h"

#include <cryptuiapi.h>
#include <mfc/DialogTemplate.h>
#include <mfc/MessageBox.h>
#include <win/static.h>

#include <mutex>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"

namespace VRQ {
namespace UI {

namespace {

void registerTemplate() {
  static std::once_flag once;
  std::call_once(once, [] {
    const DWORD visible = WS_CHILD | WS_VISIBLE;
    const DWORD button = visible | WS_TABSTOP;
    mfc::DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT, 0, 0, 247, 92,
                          L"Security Alert", 0, L"MS Shell Dlg", 8);
    // No is the default: Enter refuses an unverified certificate, which only
    // a deliberate Yes accepts.
    t.add(L"Button", L"Yes", SecurityAlertDlg::YES_BUTTON, button | BS_PUSHBUTTON, 33, 68, 50, 14)
        .add(L"Button", L"No", SecurityAlertDlg::NO_BUTTON, button | BS_DEFPUSHBUTTON, 91, 68, 50, 14)
        .add(L"Button", L"View Certificate", SecurityAlertDlg::VIEW_CERTIFICATE_BUTTON, button | BS_PUSHBUTTON, 149,
             68, 70, 14)
        .add(L"Static", L"Sip signalling requires a secure connection, which includes server authentication.",
             SecurityAlertDlg::MESSAGE1_TEXT, visible, 33, 7, 199, 19)
        .add(L"Static", L"The certificate for this site is untrusted or unknown.", SecurityAlertDlg::ALERT_TEXT,
             visible, 33, 33, 194, 15)
        .add(L"Static", L"Do you want to proceed?", SecurityAlertDlg::MESSAGE3_TEXT, visible, 33, 49, 82, 8)
        .add(L"Static", L"", SecurityAlertDlg::WARNING_ICON, visible | SS_ICON, 7, 7, 20, 20);
    t.registerAs(SecurityAlertDlg::IDD);
  });
}

using VRQ::Data::text;

constexpr DWORD kEncoding = PKCS_7_ASN_ENCODING | X509_ASN_ENCODING;

}  // namespace

IMPLEMENT_DYNAMIC(SecurityAlertDlg, CDialog)

BEGIN_MESSAGE_MAP(SecurityAlertDlg, CDialog)
  ON_BN_CLICKED(SecurityAlertDlg::YES_BUTTON, &SecurityAlertDlg::OnBnClickedYes)
  ON_BN_CLICKED(SecurityAlertDlg::NO_BUTTON, &SecurityAlertDlg::OnBnClickedNo)
  ON_BN_CLICKED(SecurityAlertDlg::VIEW_CERTIFICATE_BUTTON, &SecurityAlertDlg::OnBnClickedViewCerificate)
END_MESSAGE_MAP()

SecurityAlertDlg::SecurityAlertDlg(CWnd* parent, const std::wstring& alertText)
    : CDialog((registerTemplate(), static_cast<UINT>(IDD)), parent), alertText_(alertText) {}

SecurityAlertDlg::~SecurityAlertDlg() {
  setCertificateContext(nullptr);
  if (certificateStore_ != nullptr) CertCloseStore(certificateStore_, CERT_CLOSE_STORE_CHECK_FLAG);
}

void SecurityAlertDlg::setCertificateData(const unsigned char* const* certificates, const int* sizes, int count) {
  if (certificates == nullptr || sizes == nullptr) {
    VRQ_TRACE_ERROR("certificate chain contains no data");
    return;
  }
  if (certificateStore_ != nullptr) CertCloseStore(certificateStore_, CERT_CLOSE_STORE_CHECK_FLAG);
  certificateStore_ = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
  setCertificateContext(nullptr);
  for (int i = 0; i < count; ++i) {
    if (certificates[i] == nullptr) {
      VRQ_TRACE_ERROR("a certificate with no data i=" << i);
      break;
    }
    const DWORD size = sizes[i] > 0 ? static_cast<DWORD>(sizes[i]) : 0;
    if (i == 0) {
      PCCERT_CONTEXT leaf = CertCreateCertificateContext(kEncoding, certificates[i], size);
      if (leaf == nullptr) continue;
      CertAddCertificateContextToStore(certificateStore_, leaf, CERT_STORE_ADD_NEWER, nullptr);
      setCertificateContext(leaf);
    } else {
      CertAddEncodedCertificateToStore(certificateStore_, kEncoding, certificates[i], size, CERT_STORE_ADD_NEWER,
                                       nullptr);
    }
  }
}

void SecurityAlertDlg::setCertificateContext(PCCERT_CONTEXT context) {
  if (certificateContext_ != nullptr) CertFreeCertificateContext(certificateContext_);
  certificateContext_ = context;
}

void SecurityAlertDlg::DoDataExchange(CDataExchange* pDX) {
  VRQ_TRACE_FUNCTION();
  CDialog::DoDataExchange(pDX);
}

BOOL SecurityAlertDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(text(L"CERT_DLG_TITLE").c_str());
  SetDlgItemText(MESSAGE1_TEXT, text(L"CERT_DLG_ALERT_MSG1_LABEL").c_str());
  SetDlgItemText(ALERT_TEXT, alertText_.c_str());
  SetDlgItemText(MESSAGE3_TEXT, text(L"CERT_DLG_ALERT_MSG3_LABEL").c_str());
  SetDlgItemText(VIEW_CERTIFICATE_BUTTON, text(L"CERT_DLG_VIEW_CERT_BUTTON_LABEL").c_str());
  SetDlgItemText(YES_BUTTON, text(L"YES").c_str());
  SetDlgItemText(NO_BUTTON, text(L"NO").c_str());
  if (CWnd* icon = GetDlgItem(WARNING_ICON))
    icon->SendMessage(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_WARNING)));
  // The client may be in the tray when a reconnection raises the question.
  SetForegroundWindow();
  SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  GotoDlgCtrl(GetDlgItem(NO_BUTTON));
  return FALSE;
}

void SecurityAlertDlg::OnBnClickedYes() { OnOK(); }

void SecurityAlertDlg::OnBnClickedNo() { OnCancel(); }

void SecurityAlertDlg::OnBnClickedViewCerificate() {
  if (certificateContext_ == nullptr) return;
  CRYPTUI_VIEWCERTIFICATE_STRUCTW view{};
  view.dwSize = sizeof(view);
  view.hwndParent = m_hWnd;
  // No install-certificate offer: what the user looks at here is never made
  // trusted beyond this connection.
  view.dwFlags = 0;
  view.pCertContext = certificateContext_;
  view.cStores = 1;
  view.rghStores = &certificateStore_;
  BOOL changed = FALSE;
  CryptUIDlgViewCertificateW(&view, &changed);
}

}  // namespace UI
}  // namespace VRQ

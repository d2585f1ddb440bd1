#pragma once
// The question put to the user when the server's certificate chain did not
// verify: why it failed, a look at the chain in the certificate viewer, and
// the answer, proceed (Yes) or not (No, the default). A dialog from a fixed
// template; the caller runs it modally and reads IDOK for Yes, IDCANCEL for
// anything else.

#include <afxwin.h>
#include <wincrypt.h>

#include <string>

namespace VRQ {
namespace UI {

class SecurityAlertDlg : public CDialog {
  DECLARE_DYNAMIC(SecurityAlertDlg)

 public:
  enum { IDD = 137 };
  enum ControlId {
    YES_BUTTON = 6,
    NO_BUTTON = 7,
    VIEW_CERTIFICATE_BUTTON = 1016,
    MESSAGE1_TEXT = 1017,
    ALERT_TEXT = 1018,
    WARNING_ICON = 1019,
    MESSAGE3_TEXT = 1020,
  };

  SecurityAlertDlg(CWnd* parent, const std::wstring& alertText);
  ~SecurityAlertDlg() override;

  // The chain, the server's own certificate first; called once before the
  // dialog runs. Missing arrays leave the chain as it is.
  void setCertificateData(const unsigned char* const* certificates, const int* sizes, int count);
  // Frees the current certificate and keeps `context` (owned from now on).
  void setCertificateContext(PCCERT_CONTEXT context);

  PCCERT_CONTEXT certificateContext() const { return certificateContext_; }
  HCERTSTORE certificateStore() const { return certificateStore_; }
  const std::wstring& alertText() const { return alertText_; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedYes();
  afx_msg void OnBnClickedNo();
  afx_msg void OnBnClickedViewCerificate();
  DECLARE_MESSAGE_MAP()

 private:
  PCCERT_CONTEXT certificateContext_ = nullptr;
  HCERTSTORE certificateStore_ = nullptr;
  std::wstring alertText_;
};

}  // namespace UI
}  // namespace VRQ

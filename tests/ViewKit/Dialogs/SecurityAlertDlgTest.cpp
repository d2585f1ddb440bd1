#include "ViewKit/Dialogs/SecurityAlertDlg.h"

#include <afxwin.h>
#include <cryptuiapi.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <win/modal.h>
#include <win/testing.h>

#include <memory>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/UiInput.h"
#include "support/WindowTexts.h"

namespace {

using VRQ::UI::SecurityAlertDlg;
using Der = std::vector<unsigned char>;

// A certificate named `name`, signed by `issuerKey` under `issuerName` (or
// by its own key when those are null).
Der makeCertificate(const char* name, EVP_PKEY* key, const char* issuerName, EVP_PKEY* issuerKey, long serial) {
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
  X509_NAME* issuer = X509_NAME_new();
  X509_NAME_add_entry_by_txt(issuer, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(issuerName ? issuerName : name), -1, -1, 0);
  X509_set_issuer_name(cert, issuer);
  X509_NAME_free(issuer);
  X509_set_pubkey(cert, key);
  X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
  unsigned char* der = nullptr;
  const int size = i2d_X509(cert, &der);
  Der out(der, der + size);
  OPENSSL_free(der);
  X509_free(cert);
  return out;
}

// A server certificate issued by a test authority: {server, authority}.
std::vector<Der> makeChain() {
  EVP_PKEY* authorityKey = EVP_EC_gen("P-256");
  EVP_PKEY* serverKey = EVP_EC_gen("P-256");
  std::vector<Der> chain{makeCertificate("sip.example.test", serverKey, "Example Test Authority", authorityKey, 2),
                         makeCertificate("Example Test Authority", authorityKey, nullptr, nullptr, 1)};
  EVP_PKEY_free(serverKey);
  EVP_PKEY_free(authorityKey);
  return chain;
}

struct ChainView {
  std::vector<const unsigned char*> pointers;
  std::vector<int> sizes;
  explicit ChainView(const std::vector<Der>& chain) {
    for (const Der& c : chain) {
      pointers.push_back(c.data());
      sizes.push_back(static_cast<int>(c.size()));
    }
  }
};

int storeSize(HCERTSTORE store) {
  int n = 0;
  PCCERT_CONTEXT c = nullptr;
  while ((c = CertEnumCertificatesInStore(store, c)) != nullptr) ++n;
  return n;
}

class SecurityAlertDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VRQ::Data::ResourcesManager& strings = VRQ::Data::ResourcesManager::instance();
    strings.setResourcesPath(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang"));
    strings.loadResourceFile(false);
  }
};

TEST_F(SecurityAlertDlgTest, TheChainGoesIntoAStoreWithTheServersCertificateFirst) {
  const std::vector<Der> chain = makeChain();
  const std::vector<Der> twice{chain[0], chain[1], chain[1]};
  ChainView view(twice);
  SecurityAlertDlg dialog(nullptr, L"why");
  dialog.setCertificateData(view.pointers.data(), view.sizes.data(), 3);
  ASSERT_NE(dialog.certificateContext(), nullptr);
  EXPECT_EQ(dialog.certificateContext()->cbCertEncoded, chain[0].size());
  // A certificate that comes twice is stored once.
  EXPECT_EQ(storeSize(dialog.certificateStore()), 2);

  const std::wstring text = cryptui::certificateText(dialog.certificateContext(), {dialog.certificateStore()});
  EXPECT_NE(text.find(L"CN=sip.example.test"), std::wstring::npos) << VRQ::toUtf8(text);
  // The path climbs to the authority found in the store.
  const auto path = text.find(L"Certification path:");
  ASSERT_NE(path, std::wstring::npos);
  EXPECT_NE(text.find(L"Example Test Authority", path), std::wstring::npos) << VRQ::toUtf8(text);
}

TEST_F(SecurityAlertDlgTest, BrokenChainsAreLoggedAndLeaveNoCertificate) {
  VRQTest::ScopedCapture capture("ERROR");
  const std::vector<Der> chain = makeChain();
  {
    SecurityAlertDlg dialog(nullptr, L"why");
    dialog.setCertificateData(nullptr, nullptr, 2);
    EXPECT_TRUE(capture.logger().contains("certificate chain contains no data"));
    EXPECT_EQ(dialog.certificateStore(), nullptr);
  }
  {
    // A count of 0: an empty store and no certificate.
    SecurityAlertDlg dialog(nullptr, L"why");
    ChainView view(chain);
    dialog.setCertificateData(view.pointers.data(), view.sizes.data(), 0);
    ASSERT_NE(dialog.certificateStore(), nullptr);
    EXPECT_EQ(storeSize(dialog.certificateStore()), 0);
    EXPECT_EQ(dialog.certificateContext(), nullptr);
  }
  {
    // A missing buffer ends the chain; what came before stays.
    SecurityAlertDlg dialog(nullptr, L"why");
    ChainView view(chain);
    view.pointers[1] = nullptr;
    dialog.setCertificateData(view.pointers.data(), view.sizes.data(), 2);
    EXPECT_TRUE(capture.logger().contains("a certificate with no data i=1"));
    EXPECT_EQ(storeSize(dialog.certificateStore()), 1);
    EXPECT_NE(dialog.certificateContext(), nullptr);
  }
  {
    // A first buffer that does not parse: no certificate to view.
    SecurityAlertDlg dialog(nullptr, L"why");
    const unsigned char junk[] = {1, 2, 3};
    const unsigned char* pointers[] = {junk, chain[1].data()};
    const int sizes[] = {3, static_cast<int>(chain[1].size())};
    dialog.setCertificateData(pointers, sizes, 2);
    EXPECT_EQ(dialog.certificateContext(), nullptr);
    EXPECT_EQ(storeSize(dialog.certificateStore()), 1);
  }
}

// Runs the dialog with `drive` as the answer of its loop; the dialog's
// answer and what it showed.
struct AlertRun {
  INT_PTR result = -2;
  std::wstring title, message3, alert, yes, defaultButtonText;
};

AlertRun runDialog(const std::function<void(SecurityAlertDlg&, win::ModalLoop&)>& drive) {
  const std::vector<Der> chain = makeChain();
  ChainView view(chain);
  SecurityAlertDlg dialog(nullptr, L"The certificate for this site has expired or is not valid. ");
  dialog.setCertificateData(view.pointers.data(), view.sizes.data(), 2);
  AlertRun run;
  bool first = true;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (!first) return;
    first = false;
    run.title = VRQTest::windowText(dialog.m_hWnd);
    run.message3 = VRQTest::windowText(dialog.GetDlgItem(SecurityAlertDlg::MESSAGE3_TEXT)->m_hWnd);
    run.alert = VRQTest::windowText(dialog.GetDlgItem(SecurityAlertDlg::ALERT_TEXT)->m_hWnd);
    run.yes = VRQTest::windowText(dialog.GetDlgItem(SecurityAlertDlg::YES_BUTTON)->m_hWnd);
    const DWORD def = static_cast<DWORD>(dialog.SendMessage(DM_GETDEFID, 0, 0));
    if (HIWORD(def) == DC_HASDEFID)
      run.defaultButtonText = VRQTest::windowText(dialog.GetDlgItem(LOWORD(def))->m_hWnd);
    drive(dialog, loop);
  });
  run.result = dialog.DoModal();
  return run;
}

TEST_F(SecurityAlertDlgTest, EnterRefusesOnlyYesAccepts) {
  const struct {
    const char* name;
    std::function<void(SecurityAlertDlg&, win::ModalLoop&)> drive;
    INT_PTR result;
  } cases[] = {
      {"Enter", [](SecurityAlertDlg&, win::ModalLoop&) { VRQTest::pressKey(VK_RETURN); }, IDCANCEL},
      {"Escape", [](SecurityAlertDlg&, win::ModalLoop&) { VRQTest::pressKey(VK_ESCAPE); }, IDCANCEL},
      {"close box", [](SecurityAlertDlg& d, win::ModalLoop&) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
      {"No", [](SecurityAlertDlg& d, win::ModalLoop&) { d.SendMessage(WM_COMMAND, SecurityAlertDlg::NO_BUTTON, 0); },
       IDCANCEL},
      {"Yes", [](SecurityAlertDlg& d, win::ModalLoop&) { d.SendMessage(WM_COMMAND, SecurityAlertDlg::YES_BUTTON, 0); },
       IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AlertRun run = runDialog(c.drive);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.title, L"Security Alert");
    // The text table's wording, not the template's.
    EXPECT_EQ(run.message3, L"Do you wish to proceed?");
    EXPECT_EQ(run.alert, L"The certificate for this site has expired or is not valid. ");
    EXPECT_EQ(run.yes, L"Yes");
    EXPECT_EQ(run.defaultButtonText, L"No");
  }
}

TEST_F(SecurityAlertDlgTest, TheViewerOpensOverTheAlertWhichStillWaits) {
  std::vector<std::wstring> viewerTexts;
  int loops = 0;
  const std::vector<Der> chain = makeChain();
  ChainView view(chain);
  SecurityAlertDlg dialog(nullptr, L"why");
  dialog.setCertificateData(view.pointers.data(), view.sizes.data(), 2);
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    ++loops;
    if (loops == 1) {
      // The alert: open the viewer (a nested loop), then answer Yes.
      dialog.SendMessage(WM_COMMAND, SecurityAlertDlg::VIEW_CERTIFICATE_BUTTON, 0);
      EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
      dialog.SendMessage(WM_COMMAND, SecurityAlertDlg::YES_BUTTON, 0);
    } else if (loops == 2) {
      // The viewer: its details, and no button to install the certificate.
      HWND details = ::GetDlgItem(loop.window(), cryptui::kDetailsId);
      viewerTexts.push_back(VRQTest::windowText(details));
      for (HWND child = ::GetWindow(loop.window(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        EXPECT_EQ(VRQTest::windowText(child).find(L"Install"), std::wstring::npos);
      loop.end(IDOK);
    }
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(loops, 2);
  ASSERT_EQ(viewerTexts.size(), 1u);
  EXPECT_NE(viewerTexts[0].find(L"sip.example.test"), std::wstring::npos);
}

TEST_F(SecurityAlertDlgTest, WithoutACertificateViewingDoesNothing) {
  int loops = 0;
  SecurityAlertDlg dialog(nullptr, L"why");
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (++loops > 1) {
      loop.end(IDOK);
      return;
    }
    dialog.SendMessage(WM_COMMAND, SecurityAlertDlg::VIEW_CERTIFICATE_BUTTON, 0);
    dialog.SendMessage(WM_COMMAND, SecurityAlertDlg::NO_BUTTON, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(loops, 1);
}

}  // namespace

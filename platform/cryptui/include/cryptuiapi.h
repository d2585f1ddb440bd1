#pragma once
// The certificate viewer. The install-certificate flag is accepted and
// ignored: a certificate shown here is never added to a trusted store.

#include <wincrypt.h>
#include <windows.h>

#define CRYPTUI_HIDE_HIERARCHYPAGE 0x00000001
#define CRYPTUI_HIDE_DETAILSPAGE 0x00000002
#define CRYPTUI_DISABLE_EDITPROPERTIES 0x00000004
#define CRYPTUI_ENABLE_EDITPROPERTIES 0x00000008
#define CRYPTUI_DISABLE_ADDTOSTORE 0x00000010
#define CRYPTUI_ENABLE_ADDTOSTORE 0x00000020

struct CRYPTUI_VIEWCERTIFICATE_STRUCTW {
  DWORD dwSize;
  HWND hwndParent;
  DWORD dwFlags;
  LPCWSTR szTitle;
  PCCERT_CONTEXT pCertContext;
  LPCSTR* rgszPurposes;
  DWORD cPurposes;
  const void* pCryptProviderData;
  BOOL fpCryptProviderDataTrustedUsage;
  DWORD idxSigner;
  DWORD idxCert;
  BOOL fCounterSigner;
  DWORD idxCounterSigner;
  DWORD cStores;
  HCERTSTORE* rghStores;
  DWORD cPropSheetPages;
  const void* rgPropSheetPages;
  DWORD nStartPage;
};
typedef const CRYPTUI_VIEWCERTIFICATE_STRUCTW* PCCRYPTUI_VIEWCERTIFICATE_STRUCTW;

// Runs the viewer modally over hwndParent. FALSE without a certificate or a
// structure of the wrong size. Nothing can be edited, so
// *propertiesChanged is FALSE.
BOOL CryptUIDlgViewCertificateW(PCCRYPTUI_VIEWCERTIFICATE_STRUCTW viewInfo, BOOL* propertiesChanged);

namespace cryptui {

// The text the viewer shows for a certificate: its fields, then the
// certification path from the certificate up to the last issuer found in
// `stores`.
std::wstring certificateText(PCCERT_CONTEXT context, const std::vector<HCERTSTORE>& stores);

// The viewer's control ids.
constexpr int kDetailsId = 1001;

}  // namespace cryptui

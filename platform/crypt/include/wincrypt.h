#pragma once
// Certificate stores and certificate contexts: the in-memory store and the
// functions that fill it from DER-encoded certificates. A context is
// reference-counted: each store that holds it and each caller given one owns
// a reference, released by CertFreeCertificateContext or CertCloseStore.

#include <kernel/base.h>

#include <string>
#include <vector>

typedef void* HCERTSTORE;

struct CERT_CONTEXT {
  DWORD dwCertEncodingType;
  BYTE* pbCertEncoded;
  DWORD cbCertEncoded;
  void* pCertInfo;  // the parsed certificate (internal)
  HCERTSTORE hCertStore;
};
typedef const CERT_CONTEXT* PCCERT_CONTEXT;

#define X509_ASN_ENCODING 0x00000001
#define PKCS_7_ASN_ENCODING 0x00010000
#define CERT_STORE_PROV_MEMORY (reinterpret_cast<LPCSTR>(2))
#define CERT_STORE_ADD_NEW 1
#define CERT_STORE_ADD_USE_EXISTING 2
#define CERT_STORE_ADD_REPLACE_EXISTING 3
#define CERT_STORE_ADD_ALWAYS 4
#define CERT_STORE_ADD_NEWER 6
#define CERT_CLOSE_STORE_FORCE_FLAG 0x00000001
#define CERT_CLOSE_STORE_CHECK_FLAG 0x00000002
// Errors (GetLastError).
#define CRYPT_E_EXISTS 0x80092005u
#define CRYPT_E_ASN1_BADTAG 0x8009310Bu
#define CRYPT_E_PENDING_CLOSE 0x8009200Fu

HCERTSTORE CertOpenStore(LPCSTR storeProvider, DWORD encodingType, ULONG_PTR cryptProv, DWORD flags,
                         const void* para);
// With CERT_CLOSE_STORE_CHECK_FLAG: FALSE (CRYPT_E_PENDING_CLOSE) when
// contexts taken from the store are still held; the store closes anyway.
BOOL CertCloseStore(HCERTSTORE store, DWORD flags);
// Null (CRYPT_E_ASN1_BADTAG) when the buffer is not a DER certificate.
PCCERT_CONTEXT CertCreateCertificateContext(DWORD encodingType, const BYTE* encoded, DWORD size);
PCCERT_CONTEXT CertDuplicateCertificateContext(PCCERT_CONTEXT context);
BOOL CertFreeCertificateContext(PCCERT_CONTEXT context);
// CERT_STORE_ADD_NEWER keeps one copy of a certificate (the same issuer and
// serial number), the one valid from the later date; an equal or older one
// is not added (CRYPT_E_EXISTS).
BOOL CertAddCertificateContextToStore(HCERTSTORE store, PCCERT_CONTEXT context, DWORD disposition,
                                      PCCERT_CONTEXT* storeContext);
BOOL CertAddEncodedCertificateToStore(HCERTSTORE store, DWORD encodingType, const BYTE* encoded, DWORD size,
                                      DWORD disposition, PCCERT_CONTEXT* storeContext);
// The next context of the store after `previous` (whose reference it
// releases); null at the end.
PCCERT_CONTEXT CertEnumCertificatesInStore(HCERTSTORE store, PCCERT_CONTEXT previous);

namespace certs {

// What a certificate says, as a viewer shows it.
struct CertificateDescription {
  std::wstring subject;     // RFC 2253 form
  std::wstring subjectCommonName;
  std::wstring issuer;
  std::wstring validFrom;   // "2026-01-31 12:00:00 UTC"
  std::wstring validTo;
  std::wstring serialNumber;       // hexadecimal
  std::wstring sha256Fingerprint;  // hexadecimal pairs joined by ':'
  bool selfSigned = false;
};
bool describeCertificate(PCCERT_CONTEXT context, CertificateDescription& out);
// The issuer of `context` among the stores' certificates (a new reference),
// or null.
PCCERT_CONTEXT findIssuer(PCCERT_CONTEXT context, const std::vector<HCERTSTORE>& stores);

}  // namespace certs

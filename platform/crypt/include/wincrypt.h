#pragma once
// Certificate stores and certificate contexts: the in-memory store and the
// functions that fill it from DER-encoded certificates. A context is
// reference-counted: each store that holds it and each caller given one owns
// a reference, released by CertFreeCertificateContext or CertCloseStore.

#include <kernel/base.h>

#include <string>
#include <vector>

typedef void* HCERTSTORE;

struct CRYPT_DATA_BLOB {
  DWORD cbData;
  BYTE* pbData;
};
typedef CRYPT_DATA_BLOB CRYPT_INTEGER_BLOB;
typedef CRYPT_DATA_BLOB CERT_NAME_BLOB;
typedef CRYPT_DATA_BLOB* PCRYPT_DATA_BLOB;

// What identifies a certificate: its issuer (the DER name) and its serial
// number (little-endian, as the system gives it), and its subject.
struct CERT_INFO {
  DWORD dwVersion;
  CRYPT_INTEGER_BLOB SerialNumber;
  CERT_NAME_BLOB Issuer;
  CERT_NAME_BLOB Subject;
  void* internal;  // the certificate it belongs to, if any
};
typedef CERT_INFO* PCERT_INFO;

struct CERT_CONTEXT {
  DWORD dwCertEncodingType;
  BYTE* pbCertEncoded;
  DWORD cbCertEncoded;
  PCERT_INFO pCertInfo;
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

#define CERT_COMPARE_SHIFT 16
#define CERT_FIND_SUBJECT_CERT (11 << CERT_COMPARE_SHIFT)
// TRUE when both name the same issuer and serial number.
BOOL CertCompareCertificate(DWORD encodingType, PCERT_INFO certId1, PCERT_INFO certId2);
// CERT_FIND_SUBJECT_CERT: the certificate whose issuer and serial number are
// those of the CERT_INFO given in `findPara`. Releases `previous`.
PCCERT_CONTEXT CertFindCertificateInStore(HCERTSTORE store, DWORD encodingType, DWORD findFlags, DWORD findType,
                                          const void* findPara, PCCERT_CONTEXT previous);

// Hashing: SHA-1 through a verify-only provider.
typedef ULONG_PTR HCRYPTPROV;
typedef ULONG_PTR HCRYPTHASH;
typedef ULONG_PTR HCRYPTKEY;
typedef unsigned int ALG_ID;
#define PROV_RSA_FULL 1
#define CRYPT_VERIFYCONTEXT 0xF0000000u
#define CALG_SHA1 0x00008004u
#define HP_HASHVAL 0x0002
#define HP_HASHSIZE 0x0004
#define NTE_BAD_ALGID 0x80090008u
#define NTE_BAD_TYPE 0x8009000Au
#define NTE_BAD_FLAGS 0x80090009u

BOOL CryptAcquireContextW(HCRYPTPROV* prov, LPCWSTR container, LPCWSTR provider, DWORD provType, DWORD flags);
BOOL CryptReleaseContext(HCRYPTPROV prov, DWORD flags);
BOOL CryptCreateHash(HCRYPTPROV prov, ALG_ID algorithm, HCRYPTKEY key, DWORD flags, HCRYPTHASH* hash);
BOOL CryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length, DWORD flags);
// HP_HASHSIZE (a DWORD) or HP_HASHVAL; a null `data` asks for the size.
// Once the value was read the hash takes no more data.
BOOL CryptGetHashParam(HCRYPTHASH hash, DWORD param, BYTE* data, DWORD* length, DWORD flags);
BOOL CryptDestroyHash(HCRYPTHASH hash);

// PKCS #7 signed data (CMS), decoded and verified by OpenSSL.
typedef void* HCRYPTMSG;
#define CMSG_DETACHED_FLAG 0x00000004
#define CMSG_SIGNER_COUNT_PARAM 5
#define CMSG_SIGNER_INFO_PARAM 6
#define CMSG_CERT_COUNT_PARAM 11
#define CMSG_CERT_PARAM 12
#define CMSG_ENCODED_MESSAGE 29
#define CRYPT_E_INVALID_INDEX 0x80091008u
#define CRYPT_E_NO_SIGNER 0x8009200Eu
#define CRYPT_E_HASH_VALUE 0x80091007u
#define CRYPT_E_UNEXPECTED_MSG_TYPE 0x8009200Au
#define CRYPT_E_BAD_ENCODE 0x80092002u
#define CRYPT_E_NOT_FOUND 0x80092004u

// CMSG_SIGNER_INFO_PARAM: the signer's certificate identity; its blobs point
// into the same buffer, after the record.
struct CMSG_SIGNER_INFO {
  DWORD dwVersion;
  CERT_NAME_BLOB Issuer;
  CRYPT_INTEGER_BLOB SerialNumber;
};
typedef CMSG_SIGNER_INFO* PCMSG_SIGNER_INFO;

HCRYPTMSG CryptMsgOpenToDecode(DWORD encodingType, DWORD flags, DWORD msgType, HCRYPTPROV prov, void* recipientInfo,
                               void* streamInfo);
// The whole message in one final update.
BOOL CryptMsgUpdate(HCRYPTMSG msg, const BYTE* data, DWORD length, BOOL final);
// A null `data` asks for the size.
BOOL CryptMsgGetParam(HCRYPTMSG msg, DWORD paramType, DWORD index, void* data, DWORD* length);
BOOL CryptMsgClose(HCRYPTMSG msg);

typedef PCCERT_CONTEXT(WINAPI* PFN_CRYPT_GET_SIGNER_CERTIFICATE)(void* arg, DWORD encodingType, PCERT_INFO signerId,
                                                                 HCERTSTORE msgCertStore);
struct CRYPT_VERIFY_MESSAGE_PARA {
  DWORD cbSize;
  DWORD dwMsgAndCertEncodingType;
  HCRYPTPROV hCryptProv;
  PFN_CRYPT_GET_SIGNER_CERTIFICATE pfnGetSignerCertificate;
  void* pvGetArg;
};
typedef CRYPT_VERIFY_MESSAGE_PARA* PCRYPT_VERIFY_MESSAGE_PARA;

// The signature of signer `signerIndex` over the detached content (its parts
// joined). Only the signature is checked here, not the signer's chain.
BOOL CryptVerifyDetachedMessageSignature(PCRYPT_VERIFY_MESSAGE_PARA verifyPara, DWORD signerIndex,
                                         const BYTE* detachedSignBlob, DWORD detachedSignSize, DWORD toBeSignedCount,
                                         const BYTE* toBeSigned[], DWORD toBeSignedSize[],
                                         PCCERT_CONTEXT* signerCert);

// Certificate chains, built to the platform's trusted roots: the
// installation's "trusted-roots.pem" and the one in the per-user data
// folder. The system's own bundle is not trusted, so that no public
// authority can vouch for what this system checks.
typedef void* HCERTCHAINENGINE;
#define CERT_CHAIN_CACHE_END_CERT 0x00000001

struct CERT_CHAIN_ENGINE_CONFIG {
  DWORD cbSize;
  HCERTSTORE hRestrictedRoot;
  HCERTSTORE hRestrictedTrust;
  HCERTSTORE hRestrictedOther;
  DWORD cAdditionalStore;
  HCERTSTORE* rghAdditionalStore;
  DWORD dwFlags;
  DWORD dwUrlRetrievalTimeout;
  DWORD MaximumCachedCertificates;
  DWORD CycleDetectionModulus;
};
typedef CERT_CHAIN_ENGINE_CONFIG* PCERT_CHAIN_ENGINE_CONFIG;

#define CERT_TRUST_NO_ERROR 0x00000000
#define CERT_TRUST_IS_NOT_TIME_VALID 0x00000001
#define CERT_TRUST_IS_NOT_TIME_NESTED 0x00000002
#define CERT_TRUST_IS_REVOKED 0x00000004
#define CERT_TRUST_IS_NOT_SIGNATURE_VALID 0x00000008
#define CERT_TRUST_IS_NOT_VALID_FOR_USAGE 0x00000010
#define CERT_TRUST_IS_UNTRUSTED_ROOT 0x00000020
#define CERT_TRUST_REVOCATION_STATUS_UNKNOWN 0x00000040
#define CERT_TRUST_IS_CYCLIC 0x00000080
#define CERT_TRUST_INVALID_EXTENSION 0x00000100
#define CERT_TRUST_INVALID_POLICY_CONSTRAINTS 0x00000200
#define CERT_TRUST_INVALID_BASIC_CONSTRAINTS 0x00000400
#define CERT_TRUST_INVALID_NAME_CONSTRAINTS 0x00000800
#define CERT_TRUST_IS_PARTIAL_CHAIN 0x01000000

struct CERT_TRUST_STATUS {
  DWORD dwErrorStatus;
  DWORD dwInfoStatus;
};

struct CERT_USAGE_MATCH {
  DWORD dwType;
  DWORD cUsageIdentifier;
  LPSTR* rgpszUsageIdentifier;
};
struct CERT_CHAIN_PARA {
  DWORD cbSize;
  CERT_USAGE_MATCH RequestedUsage;
};
typedef CERT_CHAIN_PARA* PCERT_CHAIN_PARA;

struct CERT_CHAIN_CONTEXT {
  DWORD cbSize;
  CERT_TRUST_STATUS TrustStatus;
  DWORD cChain;
};
typedef const CERT_CHAIN_CONTEXT* PCCERT_CHAIN_CONTEXT;

struct FILETIME;

BOOL CertCreateCertificateChainEngine(PCERT_CHAIN_ENGINE_CONFIG config, HCERTCHAINENGINE* engine);
void CertFreeCertificateChainEngine(HCERTCHAINENGINE engine);
// The chain of `cert` at `time` (null: now), with the certificates of the
// cert's own store and of `additionalStore` as intermediates. Every error
// met on the way is gathered into TrustStatus.dwErrorStatus.
BOOL CertGetCertificateChain(HCERTCHAINENGINE engine, PCCERT_CONTEXT cert, const FILETIME* time,
                             HCERTSTORE additionalStore, PCERT_CHAIN_PARA chainPara, DWORD flags, void* reserved,
                             PCCERT_CHAIN_CONTEXT* chainContext);
void CertFreeCertificateChain(PCCERT_CHAIN_CONTEXT chainContext);

namespace certs {

// The trusted-root files the chains are built to, installation's first.
std::vector<std::string> trustedRootFiles();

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

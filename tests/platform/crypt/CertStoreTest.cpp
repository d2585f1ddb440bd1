/*
 * Checks the certificate store calls with certificates that OpenSSL makes afresh for each test, so
 * no stored files are needed. The certificate() helper returns DER bytes, which a test puts in a
 * memory store or wraps in a context; contents() reads a store back as DER, so whole encodings are
 * compared. The tests share no state and each opens what it needs. Every context handed out has to
 * be freed by its holder, since closing a store with the check flag reports those still held.
 */
#include <gtest/gtest.h>
#include <kernel/errors.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <wincrypt.h>

#include <vector>

namespace {

using Der = std::vector<unsigned char>;

// A self-signed certificate; `daysBack` moves its start into the past.
Der certificate(const char* name, long serial, long daysBack) {
  // Each call makes a new key, so two calls with equal arguments still give different bytes. Tests
  // must keep the result they want to compare with.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // The field counts from zero, so 2 means version 3.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Offsets are in seconds from now: 10 days back is -864000. The end is one day ahead, so the
  // certificate is valid while the test runs.
  X509_gmtime_adj(X509_getm_notBefore(cert), -daysBack * 86400);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
  // Copies the subject as it is now, so the name must be complete before this line.
  X509_set_issuer_name(cert, X509_get_subject_name(cert));
  X509_set_pubkey(cert, key);
  // The signature covers the fields set above, so it has to come last.
  X509_sign(cert, key, EVP_sha256());
  unsigned char* der = nullptr;
  // Given a null pointer, i2d_X509 allocates the buffer itself, and OPENSSL_free must release it.
  const int size = i2d_X509(cert, &der);
  Der out(der, der + size);
  OPENSSL_free(der);
  X509_free(cert);
  EVP_PKEY_free(key);
  return out;
}

std::vector<Der> contents(HCERTSTORE store) {
  std::vector<Der> out;
  PCCERT_CONTEXT c = nullptr;
  // Each call frees the context passed in, so running to the end leaves none held. Leaving the
  // loop early would mean freeing c by hand.
  while ((c = CertEnumCertificatesInStore(store, c)) != nullptr)
    out.emplace_back(c->pbCertEncoded, c->pbCertEncoded + c->cbCertEncoded);
  return out;
}

BOOL add(HCERTSTORE store, const Der& der) {
  // Compares start times when issuer and serial match. The null at the end means no context comes
  // back to be freed.
  return CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()),
                                          CERT_STORE_ADD_NEWER, nullptr);
}

TEST(CertStore, AddNewerKeepsOneCopyTheLaterOne) {
  const Der older = certificate("server", 7, 10);
  const Der newer = certificate("server", 7, 1);
  const Der other = certificate("server", 8, 1);
  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(add(store, older));
  EXPECT_TRUE(add(store, newer));  // same issuer and serial, later start: replaces
  EXPECT_FALSE(add(store, older));  // an older one is not added
  EXPECT_EQ(GetLastError(), CRYPT_E_EXISTS);
  EXPECT_FALSE(add(store, newer));  // nor the same again
  EXPECT_TRUE(add(store, other));
  EXPECT_EQ(contents(store), (std::vector<Der>{newer, other}));
  EXPECT_TRUE(CertCloseStore(store, CERT_CLOSE_STORE_CHECK_FLAG));
}

TEST(CertStore, ContextsOutliveTheStoreThatHeldThem) {
  const Der der = certificate("server", 1, 1);
  PCCERT_CONTEXT mine = CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()));
  ASSERT_NE(mine, nullptr);
  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
  PCCERT_CONTEXT stored = nullptr;
  // The store hands back a context of its own besides the caller's, so both are freed at the end.
  ASSERT_TRUE(CertAddCertificateContextToStore(store, mine, CERT_STORE_ADD_NEWER, &stored));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->hCertStore, store);
  // A context still held: the check flag says so, and the context stays valid.
  EXPECT_FALSE(CertCloseStore(store, CERT_CLOSE_STORE_CHECK_FLAG));
  // The FALSE reports the held context; the store handle is given up all the same and must not be
  // closed again.
  EXPECT_EQ(GetLastError(), CRYPT_E_PENDING_CLOSE);
  EXPECT_EQ(Der(stored->pbCertEncoded, stored->pbCertEncoded + stored->cbCertEncoded), der);
  CertFreeCertificateContext(stored);
  CertFreeCertificateContext(mine);
}

TEST(CertStore, BadInputIsRefusedWithAnError) {
  const unsigned char junk[] = {0x30, 0x03, 0x02, 0x01};
  EXPECT_EQ(CertCreateCertificateContext(X509_ASN_ENCODING, junk, sizeof junk), nullptr);
  EXPECT_EQ(GetLastError(), CRYPT_E_ASN1_BADTAG);
  EXPECT_EQ(CertCreateCertificateContext(X509_ASN_ENCODING, nullptr, 0), nullptr);
  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
  EXPECT_FALSE(CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, junk, sizeof junk, CERT_STORE_ADD_NEWER,
                                                nullptr));
  EXPECT_TRUE(contents(store).empty());
  CertCloseStore(store, 0);
  // Only in-memory stores exist.
  EXPECT_EQ(CertOpenStore(reinterpret_cast<LPCSTR>(10), 0, 0, 0, nullptr), nullptr);
}

TEST(CertStore, DescriptionOfACertificate) {
  const Der der = certificate("sip.example.test", 0x1234, 1);
  PCCERT_CONTEXT c = CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()));
  certs::CertificateDescription d;
  ASSERT_TRUE(certs::describeCertificate(c, d));
  EXPECT_EQ(d.subject, L"CN=sip.example.test");
  EXPECT_EQ(d.subjectCommonName, L"sip.example.test");
  EXPECT_EQ(d.serialNumber, L"1234");
  // Two hex digits for each of the 32 bytes and one separator between bytes: 32 * 3 - 1 = 95
  // characters.
  EXPECT_EQ(d.sha256Fingerprint.size(), 32u * 3 - 1);
  EXPECT_TRUE(d.selfSigned);
  // A self-signed certificate has no issuer to find.
  EXPECT_EQ(certs::findIssuer(c, {}), nullptr);
  CertFreeCertificateContext(c);
}

}  // namespace

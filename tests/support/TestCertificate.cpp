/*
 * Builds a P-256 key and an X.509 certificate in memory, signs the certificate with that same key,
 * and keeps both until the object goes. The fields and the extension are filled in first and the
 * signature comes last, because it covers all of them.
 */
#include "support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace VRQTest {

std::unique_ptr<TestCertificate> TestCertificate::selfSigned(const std::string& subjectAltName, long notBefore,
                                                             long notAfter) {
  std::unique_ptr<TestCertificate> out(new TestCertificate);
  out->key_ = EVP_EC_gen("P-256");
  // Held by the object from the start, so a throw further down frees it through the destructor.
  out->certificate_ = X509_new();
  X509* cert = out->certificate_;
  if (out->key_ == nullptr || cert == nullptr) throw std::runtime_error("cannot make a test key");
  // The field counts from zero: 2 means X.509 v3, the version that may carry extensions.
  X509_set_version(cert, 2);
  unsigned char serial[8];
  RAND_bytes(serial, sizeof serial);
  // With the top bit clear, the serial fits a positive eight-byte DER integer.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
  BN_free(bn);
  X509_gmtime_adj(X509_getm_notBefore(cert), notBefore);
  X509_gmtime_adj(X509_getm_notAfter(cert), notAfter);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Quenby test server"), -1,
                             -1, 0);
  X509_set_issuer_name(cert, name);
  X509_set_pubkey(cert, out->key_);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, subjectAltName.c_str());
  if (san == nullptr) throw std::runtime_error("bad subjectAltName");
  // The certificate takes a copy, so the extension is still ours to free.
  X509_add_ext(cert, san, -1);
  X509_EXTENSION_free(san);
  if (X509_sign(cert, out->key_, EVP_sha256()) == 0) throw std::runtime_error("cannot sign the test certificate");
  return out;
}

TestCertificate::~TestCertificate() {
  X509_free(certificate_);
  EVP_PKEY_free(key_);
}

}  // namespace VRQTest

#pragma once
// Keys and certificates made on the spot for the signature checks: roots,
// intermediates and signers with the validity a test asks for, and the
// per-user trusted-root file that makes a root trusted.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Signing.h"

namespace UpdateTest {

class TestCertificate {
 public:
  typedef std::vector<unsigned char> Bytes;

  // Self-signed when `issuer` is null. Validity in seconds from now.
  TestCertificate(const std::string& name, const TestCertificate* issuer, bool authority, long serial,
                  long notBefore = -3600, long notAfter = 86400, EVP_PKEY* reuseKey = nullptr)
      : key_(reuseKey != nullptr ? reuseKey : EVP_EC_gen("P-256")), certificate_(X509_new()) {
    if (reuseKey != nullptr) EVP_PKEY_up_ref(reuseKey);
    X509_set_version(certificate_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate_), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate_), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), notAfter);
    X509_NAME* subject = X509_get_subject_name(certificate_);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()),
                               -1, -1, 0);
    X509_set_issuer_name(certificate_, issuer ? X509_get_subject_name(issuer->certificate_) : subject);
    X509_set_pubkey(certificate_, key_);
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer ? issuer->certificate_ : certificate_, certificate_, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext =
            X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, authority ? "critical,CA:TRUE" : "CA:FALSE")) {
      X509_add_ext(certificate_, ext, -1);
      X509_EXTENSION_free(ext);
    }
    X509_sign(certificate_, issuer ? issuer->key_ : key_, EVP_sha256());
    identity_.key = key_;
    identity_.certificate = certificate_;
  }
  ~TestCertificate() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
  }
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  // The signer identity, carrying `chain` above it.
  const signing::Identity* identity(std::vector<const TestCertificate*> chain = {}) {
    identity_.chain.clear();
    for (const TestCertificate* c : chain) identity_.chain.push_back(c->certificate_);
    return &identity_;
  }
  Bytes der() const {
    unsigned char* out = nullptr;
    const int n = i2d_X509(certificate_, &out);
    Bytes bytes(out, out + (n > 0 ? n : 0));
    OPENSSL_free(out);
    return bytes;
  }
  std::string pem() const {
    BIO* out = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(out, certificate_);
    char* data = nullptr;
    const long n = BIO_get_mem_data(out, &data);
    std::string text(data, static_cast<std::size_t>(n));
    BIO_free(out);
    return text;
  }
  EVP_PKEY* key() const { return key_; }

 private:
  EVP_PKEY* key_;
  X509* certificate_;
  signing::Identity identity_;
};

}  // namespace UpdateTest

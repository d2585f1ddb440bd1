#pragma once
// A key and a self-signed certificate made on the spot, for HTTPS servers
// in tests: nothing is read from disk and no authority trusts it.

#include <memory>
#include <string>

struct evp_pkey_st;
struct x509_st;

namespace VRQTest {

class TestCertificate {
 public:
  // `subjectAltName` as OpenSSL writes it ("IP:127.0.0.1", "DNS:host");
  // validity relative to now, in seconds.
  static std::unique_ptr<TestCertificate> selfSigned(const std::string& subjectAltName, long notBefore = -3600,
                                                     long notAfter = 86400);
  ~TestCertificate();

  evp_pkey_st* key() const { return key_; }
  x509_st* certificate() const { return certificate_; }

 private:
  TestCertificate() = default;
  evp_pkey_st* key_ = nullptr;
  x509_st* certificate_ = nullptr;
};

}  // namespace VRQTest

#pragma once
// OpenSSL objects as the byte blobs the certificate functions hand out.

#include <openssl/bn.h>
#include <openssl/x509.h>

#include <kernel/base.h>

#include <vector>

namespace cryptdetail {

// The DER encoding by one of OpenSSL's i2d functions; empty on failure.
template <class T>
std::vector<BYTE> der(const T* object, int (*encode)(const T*, unsigned char**)) {
  unsigned char* out = nullptr;
  const int n = encode(object, &out);
  std::vector<BYTE> bytes;
  if (n > 0) bytes.assign(out, out + n);
  OPENSSL_free(out);
  return bytes;
}

// A certificate read from its DER encoding: a reference of its own, which
// the caller frees. The last few read are kept, since the same ones come
// again and again (an update's archives are all one signer's) and reading
// one, its key above all, costs more than the checks made with it.
X509* x509FromDer(const unsigned char* encoded, std::size_t size);

// A serial number little-endian, as the system gives it.
inline std::vector<BYTE> serialBytes(const ASN1_INTEGER* serial) {
  std::vector<BYTE> bytes;
  if (BIGNUM* bn = ASN1_INTEGER_to_BN(serial, nullptr)) {
    bytes.resize(static_cast<std::size_t>(BN_num_bytes(bn)));
    if (!bytes.empty()) BN_bn2lebinpad(bn, bytes.data(), static_cast<int>(bytes.size()));
    BN_free(bn);
  }
  return bytes;
}

}  // namespace cryptdetail

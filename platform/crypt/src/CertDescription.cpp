/*
 * Turns a certificate into display text and looks up its issuer in a set of stores. Both entry
 * points decode the context's DER bytes afresh through x509Of and hold the result in a unique_ptr,
 * so no OpenSSL object outlives a call. The text helpers each take one field, have OpenSSL render
 * it and pass what comes back through widen. Nothing here verifies a signature.
 */
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <wincrypt.h>

#include <ctime>
#include <memory>

#include "DerBytes.h"

namespace certs {

namespace {

X509* x509Of(PCCERT_CONTEXT context) {
  if (context == nullptr || context->pbCertEncoded == nullptr) return nullptr;
  return cryptdetail::x509FromDer(context->pbCertEncoded, context->cbCertEncoded);
}

// mbrtowc decodes by the process's current C locale, so names beyond ASCII come out whole only
// under a UTF-8 one. There the bytes C3 A9 give one character and advance `p` by 2.
std::wstring widen(const std::string& utf8) {
  // Names are UTF-8; the viewer shows them as they are, one code unit per
  // decoded character.
  std::wstring out;
  std::mbstate_t state{};
  const char* p = utf8.c_str();
  std::size_t left = utf8.size();
  while (left > 0) {
    wchar_t w = 0;
    std::size_t n = std::mbrtowc(&w, p, left, &state);
    // A zero byte, an invalid sequence or one cut off at the end costs one byte and shows as '?'.
    // The state is reset because it is unspecified after an error.
    if (n == 0 || n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      out.push_back(L'?');
      ++p;
      --left;
      state = std::mbstate_t{};
      continue;
    }
    out.push_back(w);
    p += n;
    left -= n;
  }
  return out;
}

std::wstring nameText(X509_NAME* name) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
  // Without ESC_MSB, bytes above 7F stay raw UTF-8 for widen to decode, instead of being printed
  // as escapes such as \C3\A9.
  X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
  char* data = nullptr;
  // The data belongs to the BIO and has no terminating zero, so it is copied by length while the
  // BIO lives.
  long size = BIO_get_mem_data(bio.get(), &data);
  return widen(std::string(data, static_cast<std::size_t>(size)));
}

std::wstring commonName(X509_NAME* name) {
  // Searching from -1 starts at the first entry. A name with several common names gives the first,
  // one with none an empty string.
  int at = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
  if (at < 0) return std::wstring();
  ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at));
  unsigned char* utf8 = nullptr;
  int size = ASN1_STRING_to_UTF8(&utf8, value);
  if (size < 0) return std::wstring();
  std::wstring out = widen(std::string(reinterpret_cast<char*>(utf8), static_cast<std::size_t>(size)));
  OPENSSL_free(utf8);
  return out;
}

std::wstring timeText(const ASN1_TIME* time) {
  struct tm t {};
  // The conversion gives the time in GMT, so the fixed "UTC" in the format holds. The text takes
  // 23 characters and a zero, within the 32.
  if (ASN1_TIME_to_tm(time, &t) != 1) return L"?";
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &t);
  return widen(buffer);
}

// The bytes 0A F3 with ":" give "0A:F3"; the separator goes only between pairs.
std::wstring hexPairs(const unsigned char* data, unsigned size, const wchar_t* separator) {
  static const wchar_t digits[] = L"0123456789ABCDEF";
  std::wstring out;
  for (unsigned i = 0; i < size; ++i) {
    if (i != 0) out += separator;
    out.push_back(digits[data[i] >> 4]);
    out.push_back(digits[data[i] & 15]);
  }
  return out;
}

}  // namespace

bool describeCertificate(PCCERT_CONTEXT context, CertificateDescription& out) {
  std::unique_ptr<X509, decltype(&X509_free)> x509(x509Of(context), &X509_free);
  if (x509 == nullptr) return false;
  X509_NAME* subject = X509_get_subject_name(x509.get());
  X509_NAME* issuer = X509_get_issuer_name(x509.get());
  out.subject = nameText(subject);
  out.subjectCommonName = commonName(subject);
  out.issuer = nameText(issuer);
  out.validFrom = timeText(X509_get0_notBefore(x509.get()));
  out.validTo = timeText(X509_get0_notAfter(x509.get()));
  // A serial number may be longer than any built-in integer, so it goes through a BIGNUM.
  std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(ASN1_INTEGER_to_BN(X509_get0_serialNumber(x509.get()), nullptr),
                                                     &BN_free);
  if (serial != nullptr) {
    char* hex = BN_bn2hex(serial.get());
    out.serialNumber = widen(hex);
    OPENSSL_free(hex);
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  if (X509_digest(x509.get(), EVP_sha256(), digest, &size) == 1) out.sha256Fingerprint = hexPairs(digest, size, L":");
  // Compares only the names; the certificate's signature is not tried against its own key.
  out.selfSigned = X509_NAME_cmp(subject, issuer) == 0;
  return true;
}

PCCERT_CONTEXT findIssuer(PCCERT_CONTEXT context, const std::vector<HCERTSTORE>& stores) {
  std::unique_ptr<X509, decltype(&X509_free)> x509(x509Of(context), &X509_free);
  if (x509 == nullptr) return nullptr;
  // A certificate that names itself as issuer has nothing above it, so a caller climbing issuer by
  // issuer stops here.
  if (X509_NAME_cmp(X509_get_subject_name(x509.get()), X509_get_issuer_name(x509.get())) == 0) return nullptr;
  for (HCERTSTORE store : stores) {
    PCCERT_CONTEXT candidate = nullptr;
    while ((candidate = CertEnumCertificatesInStore(store, candidate)) != nullptr) {
      std::unique_ptr<X509, decltype(&X509_free)> c(x509Of(candidate), &X509_free);
      // Returning from inside the loop skips the enumeration step that would release `candidate`,
      // so its reference passes to the caller. X509_check_issued compares names and key
      // identifiers where present, not the signature. Stores are tried in the given order and the
      // first match wins.
      if (c != nullptr && X509_check_issued(c.get(), x509.get()) == X509_V_OK) return candidate;
    }
  }
  return nullptr;
}

}  // namespace certs

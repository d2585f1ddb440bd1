// Arbitrary bytes as a certificate of a certificate alert (the server's
// chain, DER): made into a context, described for the security alert and
// its viewer, and added to a store the way the alert keeps its chain.

#include <wincrypt.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PCCERT_CONTEXT context = CertCreateCertificateContext(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, data,
                                                        static_cast<DWORD>(size));
  if (context == nullptr) return 0;
  certs::CertificateDescription description;
  certs::describeCertificate(context, description);
  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
  if (store != nullptr) {
    CertAddCertificateContextToStore(store, context, CERT_STORE_ADD_ALWAYS, nullptr);
    certs::findIssuer(context, {store});
    CertCloseStore(store, 0);
  }
  CertFreeCertificateContext(context);
  return 0;
}

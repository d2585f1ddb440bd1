/*
 * Keeps certificates in memory stores and hands them out as reference-counted contexts. A
 * certificate enters by being parsed from DER into a Context, whose public record points into
 * buffers the Context owns; adding one to a store goes through addLocked, which settles
 * duplicates. The public functions find the Context again through the record's `internal` pointer.
 * One mutex guards reference counts and store contents, while parsing happens before it is taken.
 * Beneath this, x509FromDer keeps the last few decoded certificates under a lock of its own.
 */
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <wincrypt.h>

#include <kernel/errors.h>

#include "DerBytes.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include <mutex>

namespace {

struct Context;

// Each pointer stands for one reference. Deleting the Store does not release them, so
// CertCloseStore does so first.
struct Store {
  std::vector<Context*> certificates;
};

// `pub` and `info` point into this object's own vectors and at the object itself, so a Context
// must not be copied, nor its vectors changed, once parse has filled it.
struct Context {
  CERT_CONTEXT pub{};
  CERT_INFO info{};
  std::vector<BYTE> der;
  std::vector<BYTE> serial;  // little-endian
  std::vector<BYTE> issuer;
  std::vector<BYTE> subject;
  X509* x509 = nullptr;
  int references = 1;
  Store* store = nullptr;  // the store whose copy this is, if any
};

// One lock for every store and context: the stores are small and rarely used.
std::mutex& lock() {
  // Not recursive: code that holds it must call release and not CertFreeCertificateContext, which
  // would lock again.
  static std::mutex m;
  return m;
}

// Works only for contexts made by parse, which sets `internal`. Null comes back for a null context
// or one without its info.
Context* contextOf(PCCERT_CONTEXT context) {
  return context == nullptr || context->pCertInfo == nullptr ? nullptr
                                                             : static_cast<Context*>(context->pCertInfo->internal);
}

// Returns a Context with one reference, the caller's. It touches no shared counts or stores, so
// the callers run it without holding lock().
Context* parse(const BYTE* encoded, DWORD size) {
  if (encoded == nullptr || size == 0) return nullptr;
  X509* x509 = cryptdetail::x509FromDer(encoded, size);
  if (x509 == nullptr) return nullptr;
  auto* c = new Context;
  c->der.assign(encoded, encoded + size);
  c->x509 = x509;
  c->pub.dwCertEncodingType = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;
  c->pub.pbCertEncoded = c->der.data();
  c->pub.cbCertEncoded = size;
  c->issuer = cryptdetail::der(X509_get_issuer_name(x509), i2d_X509_NAME);
  c->subject = cryptdetail::der(X509_get_subject_name(x509), i2d_X509_NAME);
  c->serial = cryptdetail::serialBytes(X509_get0_serialNumber(x509));
  // OpenSSL counts versions from zero, so an X.509 v3 certificate gives 2.
  c->info.dwVersion = static_cast<DWORD>(X509_get_version(x509));
  c->info.SerialNumber = {static_cast<DWORD>(c->serial.size()), c->serial.data()};
  c->info.Issuer = {static_cast<DWORD>(c->issuer.size()), c->issuer.data()};
  c->info.Subject = {static_cast<DWORD>(c->subject.size()), c->subject.data()};
  c->info.internal = c;
  c->pub.pCertInfo = &c->info;
  return c;
}

// With the lock held.
void release(Context* c) {
  // Drops one reference and destroys the Context at the last, so `c` must not be used afterwards
  // unless another reference is known to exist. Freeing `x509` drops only this Context's share;
  // the decoded object may live on in other contexts or among the recent ones.
  if (--c->references > 0) return;
  X509_free(c->x509);
  delete c;
}

bool sameCertificate(const Context* a, const Context* b) {
  // X509_NAME_cmp compares names in canonical form, ignoring differences of letter case and
  // spacing, whereas CertCompareCertificate compares the encoded bytes.
  return X509_NAME_cmp(X509_get_issuer_name(a->x509), X509_get_issuer_name(b->x509)) == 0 &&
         ASN1_INTEGER_cmp(X509_get0_serialNumber(a->x509), X509_get0_serialNumber(b->x509)) == 0;
}

// With the lock held: `c` (a fresh reference) goes into the store.
BOOL addLocked(Store* store, Context* c, DWORD disposition, PCCERT_CONTEXT* storeContext) {
  auto existing = std::find_if(store->certificates.begin(), store->certificates.end(),
                               [c](const Context* e) { return sameCertificate(e, c); });
  // CERT_STORE_ADD_ALWAYS skips the whole question, so a store may hold several copies of one
  // certificate. Without a match the disposition does not matter.
  if (existing != store->certificates.end() && disposition != CERT_STORE_ADD_ALWAYS) {
    // Strictly later: an existing start of 2025-01-01 gives way to 2026-01-01, but an equal start
    // does not, nor does a date that cannot be compared.
    const bool newer = ASN1_TIME_compare(X509_get0_notBefore(c->x509), X509_get0_notBefore((*existing)->x509)) > 0;
    const bool replace = disposition == CERT_STORE_ADD_REPLACE_EXISTING || (disposition == CERT_STORE_ADD_NEWER && newer);
    if (!replace) {
      if (storeContext != nullptr && disposition == CERT_STORE_ADD_USE_EXISTING) {
        ++(*existing)->references;
        *storeContext = &(*existing)->pub;
      }
      // `c` is dropped in favour of the copy already there. Only USE_EXISTING counts that as
      // success; the others report CRYPT_E_EXISTS and leave `storeContext` unwritten.
      release(c);
      if (disposition == CERT_STORE_ADD_USE_EXISTING) return TRUE;
      SetLastError(CRYPT_E_EXISTS);
      return FALSE;
    }
    (*existing)->store = nullptr;
    // Only the store's reference goes: a caller still holding the replaced context can keep
    // reading it.
    release(*existing);
    store->certificates.erase(existing);
  }
  c->store = store;
  c->pub.hCertStore = store;
  store->certificates.push_back(c);
  if (storeContext != nullptr) {
    ++c->references;
    *storeContext = &c->pub;
  }
  return TRUE;
}

}  // namespace

namespace cryptdetail {

// Returns a reference of the caller's own to an object that others may share, so it must be freed
// once and not modified. Repeated requests for the same bytes skip the decoding.
X509* x509FromDer(const unsigned char* encoded, std::size_t size) {
  if (encoded == nullptr || size == 0) return nullptr;
  static std::mutex recentLock;
  // Never freed: kept until the process ends, and reachable until then.
  static auto* recent = new std::vector<std::pair<std::string, X509*>>();
  const std::string key(reinterpret_cast<const char*>(encoded), size);
  {
    std::lock_guard<std::mutex> hold(recentLock);
    for (auto it = recent->begin(); it != recent->end(); ++it) {
      if (it->first != key) continue;
      X509* found = it->second;
      // Taken while the lock is held, as another thread could otherwise push the entry out and
      // free it before the caller has its share.
      X509_up_ref(found);
      // Moves the hit to the front and shifts those before it back by one, which keeps the list in
      // order of last use.
      std::rotate(recent->begin(), it, it + 1);
      return found;
    }
  }
  const unsigned char* p = encoded;
  // Decoding runs outside the lock, so two threads may both miss and insert the same key. Each
  // entry has its own reference and a lookup takes the first, so that does no harm.
  X509* x509 = d2i_X509(nullptr, &p, static_cast<long>(size));
  // Only a whole encoding is kept: the bytes after one read are not its.
  if (x509 == nullptr || p != encoded + size) return x509;
  std::lock_guard<std::mutex> hold(recentLock);
  X509_up_ref(x509);
  recent->insert(recent->begin(), {key, x509});
  // A seventeenth entry pushes out the one unused for longest. Only the list's reference is freed;
  // contexts using that certificate keep theirs.
  if (recent->size() > 16) {
    X509_free(recent->back().second);
    recent->pop_back();
  }
  return x509;
}

}  // namespace cryptdetail

HCERTSTORE CertOpenStore(LPCSTR storeProvider, DWORD /*encodingType*/, ULONG_PTR /*cryptProv*/, DWORD /*flags*/,
                         const void* /*para*/) {
  // The provider is a small number cast to a pointer, so it is compared by value and must not be
  // read as a string.
  if (storeProvider != CERT_STORE_PROV_MEMORY) {
    // Only in-memory stores exist here: there is no system store.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return new Store;
}

BOOL CertCloseStore(HCERTSTORE handle, DWORD flags) {
  auto* store = static_cast<Store*>(handle);
  if (store == nullptr) return TRUE;
  bool pending = false;
  {
    std::lock_guard<std::mutex> guard(lock());
    for (Context* c : store->certificates) {
      c->store = nullptr;
      c->pub.hCertStore = nullptr;
      // Read before release, while the store's own reference still counts as one; anything above
      // that is held by a caller. Such contexts stay valid after the store is gone.
      if (c->references > 1) pending = true;
      release(c);
    }
  }
  delete store;
  if ((flags & CERT_CLOSE_STORE_CHECK_FLAG) != 0 && pending) {
    SetLastError(CRYPT_E_PENDING_CLOSE);
    return FALSE;
  }
  return TRUE;
}

PCCERT_CONTEXT CertCreateCertificateContext(DWORD /*encodingType*/, const BYTE* encoded, DWORD size) {
  Context* c = parse(encoded, size);
  if (c == nullptr) {
    SetLastError(CRYPT_E_ASN1_BADTAG);
    return nullptr;
  }
  return &c->pub;
}

PCCERT_CONTEXT CertDuplicateCertificateContext(PCCERT_CONTEXT context) {
  Context* c = contextOf(context);
  if (c == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(lock());
  ++c->references;
  return context;
}

BOOL CertFreeCertificateContext(PCCERT_CONTEXT context) {
  Context* c = contextOf(context);
  if (c == nullptr) return TRUE;
  std::lock_guard<std::mutex> guard(lock());
  release(c);
  return TRUE;
}

BOOL CertAddCertificateContextToStore(HCERTSTORE store, PCCERT_CONTEXT context, DWORD disposition,
                                      PCCERT_CONTEXT* storeContext) {
  Context* source = contextOf(context);
  if (store == nullptr || source == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The store keeps a copy of its own, as the caller's context stays theirs.
  Context* copy = parse(source->der.data(), static_cast<DWORD>(source->der.size()));
  if (copy == nullptr) return FALSE;
  std::lock_guard<std::mutex> guard(lock());
  return addLocked(static_cast<Store*>(store), copy, disposition, storeContext);
}

BOOL CertAddEncodedCertificateToStore(HCERTSTORE store, DWORD /*encodingType*/, const BYTE* encoded, DWORD size,
                                      DWORD disposition, PCCERT_CONTEXT* storeContext) {
  if (store == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Context* c = parse(encoded, size);
  if (c == nullptr) {
    SetLastError(CRYPT_E_ASN1_BADTAG);
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(lock());
  return addLocked(static_cast<Store*>(store), c, disposition, storeContext);
}

PCCERT_CONTEXT CertEnumCertificatesInStore(HCERTSTORE handle, PCCERT_CONTEXT previous) {
  auto* store = static_cast<Store*>(handle);
  std::lock_guard<std::mutex> guard(lock());
  if (store == nullptr) return nullptr;
  std::size_t next = 0;
  if (Context* p = contextOf(previous)) {
    // The position is looked up before `previous` is released, since that may destroy it. In a
    // store of three, index 0 leads to 1, and index 2 to 3, the end. A context no longer in the
    // store also ends the walk.
    auto at = std::find(store->certificates.begin(), store->certificates.end(), p);
    next = at == store->certificates.end() ? store->certificates.size() : static_cast<std::size_t>(at - store->certificates.begin()) + 1;
    release(p);
  }
  if (next >= store->certificates.size()) return nullptr;
  Context* c = store->certificates[next];
  // This reference is the caller's. Passing the context back as `previous` gives it up, so a loop
  // left early must free it.
  ++c->references;
  return &c->pub;
}

namespace {

// Serial numbers compare as numbers: high zero bytes do not count.
std::size_t significant(const CRYPT_INTEGER_BLOB& serial) {
  // Little-endian puts the high bytes last, so zeros are trimmed from the end: 34 12 00 has length
  // 2 and equals 34 12. A serial of zero has length 0.
  std::size_t n = serial.cbData;
  while (n > 0 && serial.pbData[n - 1] == 0) --n;
  return n;
}

bool sameBlob(const BYTE* a, std::size_t na, const BYTE* b, std::size_t nb) {
  // Two empty blobs are equal, and their pointers, which may be null, are not touched.
  return na == nb && (na == 0 || std::equal(a, a + na, b));
}

}  // namespace

BOOL CertCompareCertificate(DWORD /*encodingType*/, PCERT_INFO certId1, PCERT_INFO certId2) {
  if (certId1 == nullptr || certId2 == nullptr) return FALSE;
  return sameBlob(certId1->Issuer.pbData, certId1->Issuer.cbData, certId2->Issuer.pbData, certId2->Issuer.cbData) &&
         sameBlob(certId1->SerialNumber.pbData, significant(certId1->SerialNumber), certId2->SerialNumber.pbData,
                  significant(certId2->SerialNumber));
}

PCCERT_CONTEXT CertFindCertificateInStore(HCERTSTORE store, DWORD encodingType, DWORD /*findFlags*/, DWORD findType,
                                          const void* findPara, PCCERT_CONTEXT previous) {
  if (findType != CERT_FIND_SUBJECT_CERT || findPara == nullptr) {
    // `previous` is given up even on bad arguments, so the caller never has to free it after this
    // call.
    if (previous != nullptr) CertFreeCertificateContext(previous);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* wanted = const_cast<PCERT_INFO>(static_cast<const CERT_INFO*>(findPara));
  // The search resumes after `previous`, so repeated calls step through duplicate copies. No lock
  // is taken here, because each enumeration step takes it.
  for (PCCERT_CONTEXT c = CertEnumCertificatesInStore(store, previous); c != nullptr;
       c = CertEnumCertificatesInStore(store, c)) {
    if (CertCompareCertificate(encodingType, c->pCertInfo, wanted)) return c;
  }
  SetLastError(CRYPT_E_NOT_FOUND);
  return nullptr;
}

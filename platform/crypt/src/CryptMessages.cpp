// Hashing and PKCS #7 signed messages over OpenSSL: what the update engine
// checks signed archives and programs with. Nothing cryptographic is done
// by hand here.

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <wincrypt.h>

#include <kernel/errors.h>

#include "DerBytes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Every provider handle is this one constant, so acquiring one allocates nothing and releasing it
// is only a comparison.
const std::uintptr_t kProviderMark = 0x50524f56;  // a provider holds nothing

// The object behind an HCRYPTHASH. It owns ctx, and CryptDestroyHash deletes it. A non-empty value
// means the digest has been finished.
struct Hash {
  EVP_MD_CTX* ctx = nullptr;
  std::vector<BYTE> value;  // set once read; the hash then takes no more data
  ~Hash() { EVP_MD_CTX_free(ctx); }
};

// The object behind an HCRYPTMSG. Bytes gather in data until the final update. A non-null cms
// marks the message as decoded, and the destructor frees it; freeing a null one does nothing.
struct Message {
  bool detached = false;
  std::vector<BYTE> data;
  CMS_ContentInfo* cms = nullptr;
  ~Message() { CMS_ContentInfo_free(cms); }
};

BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The size protocol of the Get functions: a null buffer asks for the size.
BOOL giveBytes(const void* bytes, std::size_t size, void* data, DWORD* length) {
  if (length == nullptr) return fail(ERROR_INVALID_PARAMETER);
  if (data == nullptr) {
    *length = static_cast<DWORD>(size);
    return TRUE;
  }
  if (*length < size) {
    *length = static_cast<DWORD>(size);
    return fail(ERROR_MORE_DATA);
  }
  // Callers pass null bytes when they already know the buffer is absent or too short and want only
  // the size reported.
  if (size > 0 && bytes != nullptr) std::memcpy(data, bytes, size);
  *length = static_cast<DWORD>(size);
  return TRUE;
}

std::vector<BYTE> derOf(X509* certificate) { return cryptdetail::der(certificate, i2d_X509); }

// An empty vector may return a null data(), which BIO_new_mem_buf refuses. This gives it a valid
// pointer for content of length zero.
const void* content_or_empty(const std::vector<BYTE>& content) {
  return content.empty() ? static_cast<const void*>("") : static_cast<const void*>(content.data());
}

// Parses a DER message and accepts only the signed-data type; any other CMS type gives null, like
// a parse failure. The caller owns the result.
CMS_ContentInfo* decodeSigned(const BYTE* data, std::size_t size) {
  if (data == nullptr || size == 0) return nullptr;
  // d2i advances the pointer it is given, so it gets a copy.
  const unsigned char* p = data;
  CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(size));
  if (cms == nullptr) return nullptr;
  if (OBJ_obj2nid(CMS_get0_type(cms)) != NID_pkcs7_signed) {
    CMS_ContentInfo_free(cms);
    return nullptr;
  }
  return cms;
}

}  // namespace

// *prov is zeroed before the type and flags are checked, so a refused call never leaves an old
// handle behind.
BOOL CryptAcquireContextW(HCRYPTPROV* prov, LPCWSTR /*container*/, LPCWSTR /*provider*/, DWORD provType,
                          DWORD flags) {
  if (prov == nullptr) return fail(ERROR_INVALID_PARAMETER);
  *prov = 0;
  if (provType != PROV_RSA_FULL) return fail(NTE_BAD_TYPE);
  // Only the verify-only form: no key container exists here.
  if ((flags & CRYPT_VERIFYCONTEXT) == 0) return fail(NTE_BAD_FLAGS);
  *prov = kProviderMark;
  return TRUE;
}

BOOL CryptReleaseContext(HCRYPTPROV prov, DWORD /*flags*/) {
  return prov == kProviderMark ? TRUE : fail(ERROR_INVALID_HANDLE);
}

BOOL CryptCreateHash(HCRYPTPROV prov, ALG_ID algorithm, HCRYPTKEY /*key*/, DWORD /*flags*/, HCRYPTHASH* hash) {
  if (hash == nullptr) return fail(ERROR_INVALID_PARAMETER);
  *hash = 0;
  if (prov != kProviderMark) return fail(ERROR_INVALID_HANDLE);
  if (algorithm != CALG_SHA1) return fail(NTE_BAD_ALGID);
  // The unique_ptr frees the context on the failure return below. After release() the handle is
  // the only owner, until CryptDestroyHash.
  auto made = std::make_unique<Hash>();
  made->ctx = EVP_MD_CTX_new();
  if (made->ctx == nullptr || EVP_DigestInit_ex(made->ctx, EVP_sha1(), nullptr) != 1)
    return fail(ERROR_NOT_ENOUGH_MEMORY);
  *hash = reinterpret_cast<HCRYPTHASH>(made.release());
  return TRUE;
}

BOOL CryptHashData(HCRYPTHASH handle, const BYTE* data, DWORD length, DWORD /*flags*/) {
  auto* hash = reinterpret_cast<Hash*>(handle);
  if (hash == nullptr) return fail(ERROR_INVALID_HANDLE);
  // A finished EVP context cannot take more data, so once the digest has been read further input
  // is refused.
  if (!hash->value.empty()) return fail(NTE_BAD_FLAGS);
  if (length > 0 && data == nullptr) return fail(ERROR_INVALID_PARAMETER);
  return EVP_DigestUpdate(hash->ctx, data, length) == 1 ? TRUE : fail(ERROR_INVALID_PARAMETER);
}

// Reading the value finishes the hash, but asking for its size does not: a null or short buffer is
// answered before the context is touched, and data can still be added afterwards.
BOOL CryptGetHashParam(HCRYPTHASH handle, DWORD param, BYTE* data, DWORD* length, DWORD /*flags*/) {
  auto* hash = reinterpret_cast<Hash*>(handle);
  if (hash == nullptr) return fail(ERROR_INVALID_HANDLE);
  if (param == HP_HASHSIZE) {
    // SHA-1 digests are 20 bytes, and CryptCreateHash accepts no other algorithm. The literal 20s
    // below rest on that too.
    const DWORD size = 20;
    return giveBytes(&size, sizeof size, data, length);
  }
  if (param != HP_HASHVAL) return fail(ERROR_INVALID_PARAMETER);
  if (data == nullptr) return giveBytes(nullptr, 20, nullptr, length);
  if (hash->value.empty()) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (length == nullptr || *length < 20) return giveBytes(nullptr, 20, data, length);
    if (EVP_DigestFinal_ex(hash->ctx, digest, &size) != 1) return fail(ERROR_INVALID_PARAMETER);
    // EVP_DigestFinal_ex may run only once per initialisation, so the digest is kept and later
    // reads are served from here.
    hash->value.assign(digest, digest + size);
  }
  return giveBytes(hash->value.data(), hash->value.size(), data, length);
}

BOOL CryptDestroyHash(HCRYPTHASH handle) {
  auto* hash = reinterpret_cast<Hash*>(handle);
  if (hash == nullptr) return fail(ERROR_INVALID_HANDLE);
  delete hash;
  return TRUE;
}

HCRYPTMSG CryptMsgOpenToDecode(DWORD /*encodingType*/, DWORD flags, DWORD /*msgType*/, HCRYPTPROV /*prov*/,
                               void* /*recipientInfo*/, void* /*streamInfo*/) {
  auto* message = new Message;
  message->detached = (flags & CMSG_DETACHED_FLAG) != 0;
  return message;
}

// Pieces are only collected until final is set, then decoded together, so a DER element may be
// split across calls. After a failed decode cms stays null and CryptMsgGetParam refuses the
// handle.
BOOL CryptMsgUpdate(HCRYPTMSG handle, const BYTE* data, DWORD length, BOOL final) {
  auto* message = static_cast<Message*>(handle);
  if (message == nullptr) return fail(ERROR_INVALID_HANDLE);
  if (message->cms != nullptr) return fail(ERROR_INVALID_PARAMETER);
  if (length > 0 && data != nullptr) message->data.insert(message->data.end(), data, data + length);
  if (!final) return TRUE;
  message->cms = decodeSigned(message->data.data(), message->data.size());
  return message->cms != nullptr ? TRUE : fail(CRYPT_E_BAD_ENCODE);
}

// Works only after a successful final CryptMsgUpdate. Each answer goes out by the size protocol of
// giveBytes, so callers can ask for the size first.
BOOL CryptMsgGetParam(HCRYPTMSG handle, DWORD paramType, DWORD index, void* data, DWORD* length) {
  auto* message = static_cast<Message*>(handle);
  if (message == nullptr || message->cms == nullptr) return fail(ERROR_INVALID_HANDLE);
  CMS_ContentInfo* cms = message->cms;
  switch (paramType) {
    case CMSG_CERT_COUNT_PARAM: {
      // CMS_get1_certs returns a new stack with a reference on each certificate, so both must be
      // released. It is null when the message carries none.
      STACK_OF(X509)* certs = CMS_get1_certs(cms);
      const DWORD count = certs ? static_cast<DWORD>(sk_X509_num(certs)) : 0;
      sk_X509_pop_free(certs, X509_free);
      return giveBytes(&count, sizeof count, data, length);
    }
    case CMSG_CERT_PARAM: {
      STACK_OF(X509)* certs = CMS_get1_certs(cms);
      const int count = certs ? sk_X509_num(certs) : 0;
      std::vector<BYTE> der;
      // The encoding is copied out before the stack is released. The index is tested again
      // afterwards, so that the error return does not leak the stack.
      if (static_cast<int>(index) < count) der = derOf(sk_X509_value(certs, static_cast<int>(index)));
      sk_X509_pop_free(certs, X509_free);
      if (static_cast<int>(index) >= count) return fail(CRYPT_E_INVALID_INDEX);
      return giveBytes(der.data(), der.size(), data, length);
    }
    case CMSG_SIGNER_COUNT_PARAM: {
      // Unlike the certificates, this stack still belongs to cms and must not be freed.
      STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms);
      const DWORD count = signers ? static_cast<DWORD>(sk_CMS_SignerInfo_num(signers)) : 0;
      return giveBytes(&count, sizeof count, data, length);
    }
    case CMSG_SIGNER_INFO_PARAM: {
      STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms);
      if (signers == nullptr || static_cast<int>(index) >= sk_CMS_SignerInfo_num(signers))
        return fail(CRYPT_E_INVALID_INDEX);
      // CMS names a signer either by issuer and serial number or by key identifier. In the second
      // form issuer and serial stay null, and the record below cannot be filled.
      ASN1_OCTET_STRING* keyId = nullptr;
      X509_NAME* issuer = nullptr;
      ASN1_INTEGER* serial = nullptr;
      if (CMS_SignerInfo_get0_signer_id(sk_CMS_SignerInfo_value(signers, static_cast<int>(index)), &keyId, &issuer,
                                        &serial) != 1 ||
          issuer == nullptr || serial == nullptr)
        return fail(CRYPT_E_NO_SIGNER);
      const std::vector<BYTE> name = cryptdetail::der(issuer, i2d_X509_NAME);
      const std::vector<BYTE> serialBytes = cryptdetail::serialBytes(serial);
      if (name.empty()) return fail(CRYPT_E_NO_SIGNER);
      // The record, then the issuer's bytes, then the serial's.
      const std::size_t nameSize = name.size();
      // Everything goes into one caller buffer. With a 100-byte name and an 8-byte serial, the
      // name starts right after the record, the serial 100 bytes later, and needed is the record's
      // size plus 108.
      const std::size_t needed = sizeof(CMSG_SIGNER_INFO) + nameSize + serialBytes.size();
      if (data == nullptr || length == nullptr || *length < needed) return giveBytes(nullptr, needed, data, length);
      auto* info = static_cast<CMSG_SIGNER_INFO*>(data);
      BYTE* after = static_cast<BYTE*>(data) + sizeof(CMSG_SIGNER_INFO);
      std::memcpy(after, name.data(), nameSize);
      if (!serialBytes.empty()) std::memcpy(after + nameSize, serialBytes.data(), serialBytes.size());
      info->dwVersion = 1;
      // Both blobs point into the caller's own buffer, so they are valid only while it stays in
      // place. Copying the record elsewhere leaves them pointing at the old buffer.
      info->Issuer = {static_cast<DWORD>(nameSize), after};
      info->SerialNumber = {static_cast<DWORD>(serialBytes.size()), after + nameSize};
      *length = static_cast<DWORD>(needed);
      return TRUE;
    }
    case CMSG_ENCODED_MESSAGE: {
      // With out null, i2d allocates the buffer itself, so it is released with OPENSSL_free on
      // both ways out. The bytes are encoded anew from the parsed message, not taken from
      // message->data.
      unsigned char* out = nullptr;
      const int n = i2d_CMS_ContentInfo(cms, &out);
      if (n <= 0) {
        OPENSSL_free(out);
        return fail(CRYPT_E_BAD_ENCODE);
      }
      const BOOL given = giveBytes(out, static_cast<std::size_t>(n), data, length);
      OPENSSL_free(out);
      return given;
    }
    default: return fail(ERROR_INVALID_PARAMETER);
  }
}

// Deleting null does nothing, so closing a null handle succeeds, whereas the other message
// functions refuse one.
BOOL CryptMsgClose(HCRYPTMSG handle) {
  delete static_cast<Message*>(handle);
  return TRUE;
}

// Checks that the chosen signer's signature covers the given content, using a certificate carried
// in the message. Who issued that certificate is not examined here, so that question stays with
// the caller.
BOOL CryptVerifyDetachedMessageSignature(PCRYPT_VERIFY_MESSAGE_PARA verifyPara, DWORD signerIndex,
                                         const BYTE* detachedSignBlob, DWORD detachedSignSize, DWORD toBeSignedCount,
                                         const BYTE* toBeSigned[], DWORD toBeSignedSize[],
                                         PCCERT_CONTEXT* signerCert) {
  if (signerCert != nullptr) *signerCert = nullptr;
  if (verifyPara == nullptr) return fail(ERROR_INVALID_PARAMETER);
  std::unique_ptr<CMS_ContentInfo, decltype(&CMS_ContentInfo_free)> cms(
      decodeSigned(detachedSignBlob, detachedSignSize), &CMS_ContentInfo_free);
  if (!cms) return fail(CRYPT_E_BAD_ENCODE);
  STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms.get());
  if (signers == nullptr || static_cast<int>(signerIndex) >= sk_CMS_SignerInfo_num(signers))
    return fail(CRYPT_E_NO_SIGNER);
  // The pieces are joined in order and verified as one run of bytes: pieces of 3 and 5 bytes are
  // checked as 8.
  std::vector<BYTE> content;
  for (DWORD i = 0; i < toBeSignedCount; ++i)
    if (toBeSigned != nullptr && toBeSigned[i] != nullptr && toBeSignedSize != nullptr)
      content.insert(content.end(), toBeSigned[i], toBeSigned[i] + toBeSignedSize[i]);
  // The signer's certificate from those the message carries.
  CMS_set1_signers_certs(cms.get(), nullptr, 0);
  CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(signers, static_cast<int>(signerIndex));
  // Borrowed from the signer, so it lives only as long as cms. It stays null when no carried
  // certificate matches the signer.
  X509* certificate = nullptr;
  CMS_SignerInfo_get0_algs(signer, nullptr, &certificate, nullptr, nullptr);
  if (certificate == nullptr) return fail(CRYPT_E_NOT_FOUND);
  // With signed attributes the signature covers the attributes, which hold the content's digest,
  // so two checks are needed: the signature here and the digest below. A count of -1 means there
  // are no attributes; the signature then covers the content directly and
  // CMS_SignerInfo_verify_content checks it.
  if (CMS_signed_get_attr_count(signer) >= 0 && CMS_SignerInfo_verify(signer) != 1) return fail(CRYPT_E_HASH_VALUE);
  // The content read through the message's digest chain, which the
  // signer's check reads its digest from.
  BIO* source = BIO_new_mem_buf(content_or_empty(content), static_cast<int>(content.size()));
  BIO* chain = source ? CMS_dataInit(cms.get(), source) : nullptr;
  bool verified = chain != nullptr;
  if (verified) {
    char buffer[4096];
    // The bytes read are thrown away; reading is what feeds the digest filters. Content of 10000
    // bytes passes in reads of 4096, 4096 and 1808. Without this loop the check below would see
    // the digest of nothing.
    while (BIO_read(chain, buffer, sizeof buffer) > 0) {
    }
    verified = CMS_SignerInfo_verify_content(signer, chain) == 1;
  }
  // Frees the filters CMS_dataInit put on top and stops at source, which is freed once below, also
  // when no chain was made.
  while (chain != nullptr && chain != source) {
    BIO* next = BIO_pop(chain);
    BIO_free(chain);
    chain = next;
  }
  BIO_free(source);
  if (!verified) return fail(CRYPT_E_HASH_VALUE);
  if (signerCert != nullptr) {
    // The certificate must be encoded before cms goes out of scope and takes it along.
    const std::vector<BYTE> der = derOf(certificate);
    *signerCert = CertCreateCertificateContext(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, der.data(),
                                               static_cast<DWORD>(der.size()));
    // The call fails here even though the signature was verified, because the caller asked for a
    // certificate it would not get.
    if (*signerCert == nullptr) return FALSE;
  }
  return TRUE;
}

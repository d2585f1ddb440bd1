#include "Update/CryptMessage.h"

#include <imagehlp.h>
#include <kernel/files.h>

#include <cstring>

namespace {

const DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

}  // namespace

bool sameCertificate(const Bytes& a, const Bytes& b) {
  if (a.empty() || b.empty()) return false;
  // The same bytes are the same certificate; only others need reading.
  if (a == b) return true;
  PCCERT_CONTEXT first = CertCreateCertificateContext(kEncoding, a.data(), static_cast<DWORD>(a.size()));
  PCCERT_CONTEXT second = CertCreateCertificateContext(kEncoding, b.data(), static_cast<DWORD>(b.size()));
  const bool same =
      first != nullptr && second != nullptr && CertCompareCertificate(kEncoding, first->pCertInfo, second->pCertInfo);
  if (first) CertFreeCertificateContext(first);
  if (second) CertFreeCertificateContext(second);
  return same;
}

bool addCertificateOnce(CertificateList& list, const Bytes& bytes) {
  if (bytes.empty()) return false;
  for (const CertificateEntry& entry : list)
    if (sameCertificate(entry.bytes, bytes)) return true;
  list.push_back(CertificateEntry{static_cast<int>(list.size()), bytes});
  return true;
}

std::string base64Encode(const Bytes& bytes) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out += alphabet[v >> 18 & 63];
    out += alphabet[v >> 12 & 63];
    out += alphabet[v >> 6 & 63];
    out += alphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = bytes[i] << 16;
    out += alphabet[v >> 18 & 63];
    out += alphabet[v >> 12 & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8;
    out += alphabet[v >> 18 & 63];
    out += alphabet[v >> 12 & 63];
    out += alphabet[v >> 6 & 63];
    out += '=';
  }
  return out;
}

CryptMessage::~CryptMessage() { close(); }

bool CryptMessage::close() {
  bool ok = true;
  if (store_ != nullptr) ok = CertCloseStore(store_, 0) && ok;
  if (message_ != nullptr) ok = CryptMsgClose(message_) && ok;
  if (hash_ != 0) ok = CryptDestroyHash(hash_) && ok;
  if (provider_ != 0) ok = CryptReleaseContext(provider_, 0) && ok;
  store_ = nullptr;
  message_ = nullptr;
  hash_ = 0;
  provider_ = 0;
  state_ = Idle;
  return ok;
}

bool CryptMessage::beginHash() {
  close();
  state_ = Hashing;
  if (!CryptAcquireContextW(&provider_, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) ||
      !CryptCreateHash(provider_, CALG_SHA1, 0, 0, &hash_)) {
    close();
    return false;
  }
  return true;
}

bool CryptMessage::hashData(const unsigned char* data, unsigned long length) {
  if (state_ != Hashing || data == nullptr || length == 0) return false;
  return CryptHashData(hash_, data, static_cast<DWORD>(length), 0) != FALSE;
}

bool CryptMessage::hashText(const std::string& text, bool withTerminator) {
  if (state_ != Hashing) return false;
  const std::size_t length = text.size() + (withTerminator ? 1 : 0);
  if (length == 0) return false;
  return CryptHashData(hash_, reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(length), 0) != FALSE;
}

bool CryptMessage::finishHash(Bytes& bytes) {
  bool ok = false;
  if (state_ == Hashing) {
    DWORD size = 0;
    if (CryptGetHashParam(hash_, HP_HASHVAL, nullptr, &size, 0) && size > 0) {
      bytes.assign(size, 0);
      ok = CryptGetHashParam(hash_, HP_HASHVAL, bytes.data(), &size, 0) != FALSE;
    }
  }
  if (!close()) ok = false;
  if (!ok) bytes.clear();
  return ok;
}

bool CryptMessage::finishHashBase64(std::string& text) {
  text.clear();
  Bytes bytes;
  if (!finishHash(bytes) || bytes.size() != 20) return false;
  text = base64Encode(bytes);
  return true;
}

bool CryptMessage::openMessage(const Bytes& signature) {
  close();
  if (signature.empty()) return false;
  state_ = Decoded;
  bool ok = CryptAcquireContextW(&provider_, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) != FALSE;
  if (ok) {
    message_ = CryptMsgOpenToDecode(kEncoding, CMSG_DETACHED_FLAG, 0, provider_, nullptr, nullptr);
    ok = message_ != nullptr &&
         CryptMsgUpdate(message_, signature.data(), static_cast<DWORD>(signature.size()), TRUE) != FALSE;
  }
  if (ok) {
    store_ = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, provider_, 0, nullptr);
    ok = store_ != nullptr;
  }
  DWORD count = 0;
  if (ok) {
    DWORD size = sizeof count;
    ok = CryptMsgGetParam(message_, CMSG_CERT_COUNT_PARAM, 0, &count, &size) && count > 0;
  }
  for (DWORD i = 0; ok && i < count; ++i) {
    DWORD size = 0;
    ok = CryptMsgGetParam(message_, CMSG_CERT_PARAM, i, nullptr, &size) && size > 0;
    Bytes der(size);
    ok = ok && CryptMsgGetParam(message_, CMSG_CERT_PARAM, i, der.data(), &size) &&
         CertAddEncodedCertificateToStore(store_, kEncoding, der.data(), size, CERT_STORE_ADD_REPLACE_EXISTING,
                                          nullptr);
  }
  if (!ok) close();
  return ok;
}

bool CryptMessage::verifyDetached(const Bytes& content, CertificateList& signers) {
  signers.clear();
  if (state_ != Decoded || content.empty()) return false;
  DWORD count = 0;
  DWORD size = sizeof count;
  if (!CryptMsgGetParam(message_, CMSG_SIGNER_COUNT_PARAM, 0, &count, &size)) return false;
  DWORD encodedSize = 0;
  if (!CryptMsgGetParam(message_, CMSG_ENCODED_MESSAGE, 0, nullptr, &encodedSize) || encodedSize == 0) return false;
  Bytes encoded(encodedSize);
  if (!CryptMsgGetParam(message_, CMSG_ENCODED_MESSAGE, 0, encoded.data(), &encodedSize)) return false;
  if (count == 0) return true;
  CRYPT_VERIFY_MESSAGE_PARA para {};
  para.cbSize = sizeof para;
  para.dwMsgAndCertEncodingType = kEncoding;
  const BYTE* parts[1] = {content.data()};
  DWORD partSizes[1] = {static_cast<DWORD>(content.size())};
  for (DWORD i = 0; i < count; ++i) {
    PCCERT_CONTEXT signer = nullptr;
    const bool verified = CryptVerifyDetachedMessageSignature(&para, i, encoded.data(), encodedSize, 1, parts,
                                                              partSizes, &signer) != FALSE;
    const bool hasBytes = signer != nullptr && signer->cbCertEncoded > 0;
    if (hasBytes)
      signers.push_back(
          CertificateEntry{static_cast<int>(i), Bytes(signer->pbCertEncoded, signer->pbCertEncoded + signer->cbCertEncoded)});
    if (signer != nullptr) CertFreeCertificateContext(signer);
    if (!verified || !hasBytes) {
      signers.clear();
      return false;
    }
  }
  return true;
}

bool CryptMessage::listCertificates(CertificateList& list) {
  if (state_ != Decoded) return false;
  for (PCCERT_CONTEXT c = CertEnumCertificatesInStore(store_, nullptr); c != nullptr;
       c = CertEnumCertificatesInStore(store_, c)) {
    if (c->cbCertEncoded == 0 || !addCertificateOnce(list, Bytes(c->pbCertEncoded, c->pbCertEncoded + c->cbCertEncoded))) {
      CertFreeCertificateContext(c);
      list.clear();
      return false;
    }
  }
  return true;
}

bool CryptMessage::listSigners(CertificateList& list) {
  if (state_ != Decoded) return false;
  DWORD count = 0;
  DWORD size = sizeof count;
  if (!CryptMsgGetParam(message_, CMSG_SIGNER_COUNT_PARAM, 0, &count, &size) || count == 0) return false;
  for (DWORD i = 0; i < count; ++i) {
    DWORD infoSize = 0;
    bool ok = CryptMsgGetParam(message_, CMSG_SIGNER_INFO_PARAM, i, nullptr, &infoSize) && infoSize > 0;
    Bytes buffer(ok ? infoSize : 0);
    ok = ok && CryptMsgGetParam(message_, CMSG_SIGNER_INFO_PARAM, i, buffer.data(), &infoSize);
    PCCERT_CONTEXT found = nullptr;
    if (ok) {
      const auto* info = reinterpret_cast<const CMSG_SIGNER_INFO*>(buffer.data());
      CERT_INFO wanted {};
      wanted.Issuer = info->Issuer;
      wanted.SerialNumber = info->SerialNumber;
      found = CertFindCertificateInStore(store_, kEncoding, 0, CERT_FIND_SUBJECT_CERT, &wanted, nullptr);
    }
    ok = found != nullptr && found->cbCertEncoded > 0 &&
         addCertificateOnce(list, Bytes(found->pbCertEncoded, found->pbCertEncoded + found->cbCertEncoded));
    if (found) CertFreeCertificateContext(found);
    if (!ok) {
      list.clear();
      return false;
    }
  }
  return true;
}

int CryptMessage::trustVerdict(DWORD errorStatus) {
  switch (errorStatus) {
    case 0: return Trusted;
    case 0x1: case 0x2: case 0x8: case 0x10: case 0x100: case 0x200: case 0x400: case 0x800: case 0x1000:
    case 0x2000: case 0x4000: case 0x8000: case 0x2000000: return BadCertificate;
    case 0x4: case 0x20: case 0x40: case 0x80: case 0x10000: case 0x20000: case 0x40000: case 0x80000:
    case 0x1000000: return NotTrusted;
    default: return Undetermined;
  }
}

int CryptMessage::checkSignerTrust(const Bytes& signerCertificate) {
  if (state_ != Decoded) return Undetermined;
  CERT_CHAIN_ENGINE_CONFIG config {};
  config.cbSize = 40;
  config.dwFlags = CERT_CHAIN_CACHE_END_CERT;
  HCERTCHAINENGINE engine = nullptr;
  if (!CertCreateCertificateChainEngine(&config, &engine)) return Undetermined;
  int verdict = Undetermined;
  PCCERT_CONTEXT certificate = nullptr;
  for (PCCERT_CONTEXT c = CertEnumCertificatesInStore(store_, nullptr); c != nullptr;
       c = CertEnumCertificatesInStore(store_, c)) {
    if (sameCertificate(Bytes(c->pbCertEncoded, c->pbCertEncoded + c->cbCertEncoded), signerCertificate)) {
      certificate = c;
      break;
    }
  }
  if (certificate != nullptr) {
    CERT_CHAIN_PARA para {};
    para.cbSize = sizeof para;
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    if (CertGetCertificateChain(engine, certificate, nullptr, nullptr, &para, 0, nullptr, &chain) && chain) {
      verdict = trustVerdict(chain->TrustStatus.dwErrorStatus);
      CertFreeCertificateChain(chain);
    }
    CertFreeCertificateContext(certificate);
  }
  CertFreeCertificateChainEngine(engine);
  return verdict;
}

bool FileCertificates::load(const std::wstring& path) {
  path_.clear();
  all_.clear();
  signers_.clear();
  if (path.empty()) return false;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_RANDOM_ACCESS | FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool read = false;
  try {
    read = readAll(file);
  } catch (...) {
    read = false;
  }
  const bool closed = CloseHandle(file) != FALSE;
  if (closed && read && !all_.empty()) {
    path_ = path;
    return true;
  }
  all_.clear();
  signers_.clear();
  return false;
}

bool FileCertificates::readAll(void* file) {
  DWORD count = 0;
  if (!ImageEnumerateCertificates(file, CERT_SECTION_TYPE_ANY, &count, nullptr, 0)) return false;
  for (DWORD i = 0; i < count; ++i) {
    DWORD size = 0;
    ImageGetCertificateData(file, i, nullptr, &size);
    if (size < 8) return false;
    Bytes record(size);
    auto* certificate = reinterpret_cast<WIN_CERTIFICATE*>(record.data());
    if (!ImageGetCertificateData(file, i, certificate, &size) || certificate->dwLength == 0 ||
        certificate->dwLength > size || certificate->dwLength <= 8)
      return false;
    CryptMessage message;
    if (!message.openMessage(Bytes(record.begin() + 8, record.begin() + certificate->dwLength))) return false;
    CertificateList certificates;
    CertificateList signers;
    if (!message.listCertificates(certificates) || !message.listSigners(signers)) return false;
    for (const CertificateEntry& c : certificates)
      if (!addCertificateOnce(all_, c.bytes)) return false;
    for (const CertificateEntry& s : signers)
      if (!addCertificateOnce(all_, s.bytes) || !addCertificateOnce(signers_, s.bytes)) return false;
  }
  return true;
}

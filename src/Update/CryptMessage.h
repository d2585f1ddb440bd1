#pragma once
// The update engine's cryptographic checks, thin layers over the platform's
// CryptoAPI: SHA-1 digests in base64 as signed-archive manifests carry them,
// detached PKCS #7 signatures decoded and verified, a signer's chain judged,
// certificates compared, and the signatures of a program file collected.

#include <wincrypt.h>

#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

struct CertificateEntry {
  int index = 0;  // the signer index for signers, else the list position
  Bytes bytes;    // DER
};
typedef std::vector<CertificateEntry> CertificateList;

// Same issuer and serial number; false when either does not decode.
bool sameCertificate(const Bytes& a, const Bytes& b);
// Appends unless empty or an equal certificate is there already.
bool addCertificateOnce(CertificateList& list, const Bytes& bytes);
std::string base64Encode(const Bytes& bytes);

class CryptMessage {
 public:
  enum State { Idle = 0, Hashing = 1, Decoded = 2 };
  // Trust verdicts of checkSignerTrust.
  enum Trust { Trusted = 0, Undetermined = 1, BadCertificate = 2, NotTrusted = 3 };

  CryptMessage() = default;
  virtual ~CryptMessage();
  CryptMessage(const CryptMessage&) = delete;
  CryptMessage& operator=(const CryptMessage&) = delete;

  bool close();
  bool beginHash();
  bool hashData(const unsigned char* data, unsigned long length);
  bool hashText(const std::string& text, bool withTerminator);
  bool finishHash(Bytes& bytes);
  bool finishHashBase64(std::string& text);

  bool openMessage(const Bytes& signature);
  bool verifyDetached(const Bytes& content, CertificateList& signers);
  bool listCertificates(CertificateList& list);
  bool listSigners(CertificateList& list);
  int checkSignerTrust(const Bytes& signerCertificate);

  // The verdict for a chain's error status, as one whole value.
  static int trustVerdict(DWORD errorStatus);

 private:
  int state_ = Idle;
  HCRYPTPROV provider_ = 0;
  HCRYPTHASH hash_ = 0;
  HCRYPTMSG message_ = nullptr;
  HCERTSTORE store_ = nullptr;
};

// The signatures of a program file (its certificate table).
class FileCertificates {
 public:
  bool load(const std::wstring& path);
  const CertificateList& getSigners() const { return signers_; }
  const CertificateList& getCertificates() const { return all_; }
  const std::wstring& getPath() const { return path_; }

 private:
  bool readAll(void* file);

  std::wstring path_;
  CertificateList all_;
  CertificateList signers_;
};

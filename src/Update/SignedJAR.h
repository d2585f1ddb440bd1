#pragma once
// A signed archive checked from its entries up to its signer's trust: every
// content entry's SHA-1 against the manifest, every manifest section against
// the signature file, the signature file against its PKCS #7 signature
// block, and the signer's chain against the platform's trusted roots.
// Archives whose checks all pass are extracted by the same class.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Update/CryptMessage.h"
#include "Update/Unzipper.h"

class SignedJAR {
 public:
  enum Result {
    ResultOK = 0,
    ResultUnspecifiedError = 10,
    ResultSignerDifferent = 30,
    ResultJarNotSigned = 40,
    ResultMultipleSignatures = 50,
    ResultBadSigningCertificate = 60,
    ResultSignerNotTrusted = 70,
    ResultCancelled = 80,
  };

  class ProgressListener {
   public:
    virtual ~ProgressListener() = default;
    virtual bool isCancelRequested() = 0;
    virtual void run() = 0;
    virtual int finish() = 0;
    virtual void step() = 0;
    // Declared for the embedding program's progress window; the engine
    // calls none of these five.
    virtual void setTitle(const std::wstring&) {}
    virtual void setMessage(const std::wstring&) {}
    virtual void setCancelText(const std::wstring&) {}
    virtual void show() {}
    virtual void hide() {}
    virtual void setTotal(int count) = 0;
    virtual void setText(const std::wstring& text) = 0;
    // Nor these two.
    virtual void setPercent(int) {}
    virtual void setIndeterminate(bool) {}
    virtual void setPhase(int value) = 0;
  };

  // One entry's SHA-1, fed by the zip reader.
  class ProcessDigest : public ASUScriptEngine::Unzipper::DataProcessCallback {
   public:
    bool processData(const unsigned char* data, unsigned long length) override;
    CryptMessage& hash() { return hash_; }
    int error() const { return error_; }

   private:
    int error_ = 0;
    CryptMessage hash_;
  };

  SignedJAR() = default;
  virtual ~SignedJAR();
  SignedJAR(const SignedJAR&) = delete;
  SignedJAR& operator=(const SignedJAR&) = delete;

  int open(const std::string& path);
  int verify(const std::string& path);
  // What verify checks but the content entries' digests, which
  // extractVerified then holds the bytes it writes to; an archive open on
  // `path` is checked as it was opened.
  int verifySignature(const std::string& path);
  bool extractAll(const std::string& folder);
  // After verifySignature: every entry extracted below `folder`, each
  // content entry accepted only when the bytes written have the manifest's
  // digest. On a failure none of the files written stays.
  bool extractVerified(const std::string& folder);
  // After verifySignature: the manifest's bytes and its entry's date.
  bool getManifest(std::string& bytes, tm_unz& date);
  int getEntryCount() const { return static_cast<int>(entryNames_.size()); }
  const Bytes& getSignerCertificate() const { return signerCertificate_; }
  void setProgressListener(ProgressListener* listener) { listener_ = listener; }
  void close();

  static std::string resultName(int value);
  // The larger value wins.
  static void raiseResult(int& result, int atLeast);

 private:
  // `keepOpen`: an archive open on `path` is checked as it is open.
  int runChecks(const std::string& path, bool withContent, bool keepOpen);
  void clearChecks();
  int listEntries();
  int classifyEntries();
  int parseManifestFile(const std::string& name, std::map<std::string, std::string>& digests,
                        std::map<std::string, std::string>* sections, std::string* mainDigest);
  int readManifest();
  int readSignatureFile();
  int checkNames(const std::map<std::string, std::string>& digests) const;
  int checkContentDigests();
  int checkCurrentDigest(const std::string& expected);
  int checkSignatureFile();
  int checkSectionDigest(const std::string& name, const std::string& expected);
  int checkSignature();

  std::string archivePath_;
  ASUScriptEngine::Unzipper zip_;
  std::vector<std::string> entryNames_;
  std::map<std::string, int> entryPositions_;
  std::set<std::string> contentEntries_;
  std::string manifestName_;
  std::string signatureFileName_;
  std::string signatureBlockName_;
  std::map<std::string, std::string> manifestDigests_;
  std::map<std::string, std::string> manifestSections_;
  std::map<std::string, std::string> signatureFileDigests_;
  std::string manifestDigest_;
  std::string manifestBytes_;
  Bytes signerCertificate_;
  ProgressListener* listener_ = nullptr;
};

#pragma once
// The archives of an update, checked on a worker thread before anything
// changes: each archive's signature (SignedJAR), and each archive's signer
// held to the signer of a reference program (the installed update helper),
// so that an update signed by any other key is refused.

#include <string>
#include <vector>

#include "Update/CryptMessage.h"
#include "Update/SignedJAR.h"

namespace ASUScriptEngine {

class JarVerifier {
 public:
  struct Entry {
    std::wstring path;
    int result = SignedJAR::ResultUnspecifiedError;
    Bytes signer;
  };

  JarVerifier();
  virtual ~JarVerifier();
  JarVerifier(const JarVerifier&) = delete;
  JarVerifier& operator=(const JarVerifier&) = delete;

  void reset();
  void setReferenceFile(const std::wstring& path);
  void setOpenOnly(bool openOnly) { openOnly_ = openOnly; }
  void setProgressListener(SignedJAR::ProgressListener* listener) { listener_ = listener; }
  std::vector<Entry>& entries() { return entries_; }
  // False for an empty path; the same archive (case and separators aside)
  // is kept once.
  bool addFile(const std::wstring& path);
  // The overall result: the largest met. Returns once the worker has ended.
  int verifyAll();
  int getStatus() const { return status_; }

 private:
  void run();
  void verifyEntry(Entry& entry);
  int loadReferenceSigner();

  std::wstring referenceFile_;
  bool openOnly_ = false;
  Bytes referenceSigner_;
  Bytes firstSigner_;
  std::vector<Entry> entries_;
  SignedJAR::ProgressListener* listener_ = nullptr;
  int status_ = SignedJAR::ResultUnspecifiedError;
};

}  // namespace ASUScriptEngine

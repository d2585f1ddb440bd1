/*
 * Checks a list of archives on a worker thread while the calling thread sits in the listener's
 * run, then reduces the results to one status. The reference file, mode, archives and listener are
 * set first, since the worker reads them without a lock. It verifies each archive, compares the
 * signers with the reference and with each other, and tells the listener to finish.
 */
#include "Update/JarVerifier.h"

#include <kernel/paths.h>

#include <thread>

#include "Update/FileUtils.h"
#include "Update/Logger.h"
#include "Update/TextHelpers.h"

namespace ASUScriptEngine {

JarVerifier::JarVerifier() { reset(); }

JarVerifier::~JarVerifier() { reset(); }

// Leaves status_ alone, so getStatus still gives the last run's result. The listener is only
// forgotten, not deleted: it belongs to the caller.
void JarVerifier::reset() {
  referenceFile_.clear();
  openOnly_ = false;
  referenceSigner_.clear();
  firstSigner_.clear();
  entries_.clear();
  listener_ = nullptr;
}

// Also switches back to full verification, so setOpenOnly(true) has an effect only when called
// after this.
void JarVerifier::setReferenceFile(const std::wstring& path) {
  referenceFile_ = path;
  openOnly_ = false;
}

bool JarVerifier::addFile(const std::wstring& path) {
  if (path.empty()) return false;
  std::wstring normalized = path;
  normalizeSeparators(normalized, true);
  wchar_t full[260] = {};
  const DWORD n = GetFullPathNameW(normalized.c_str(), 260, full, nullptr);
  // When the buffer is too small, GetFullPathNameW returns the size it needs, so n of 260 or more
  // means `full` holds no usable path; the normalized input is kept instead, as it is on failure
  // (0).
  const std::wstring absolute = n > 0 && n < 260 ? std::wstring(full, n) : normalized;
  for (const Entry& entry : entries_)
    if (compareNoCase(entry.path, absolute) == 0) return true;
  entries_.push_back(Entry{absolute, SignedJAR::ResultUnspecifiedError, Bytes()});
  return true;
}

int JarVerifier::verifyAll() {
  if (listener_ == nullptr) {
    status_ = SignedJAR::ResultUnspecifiedError;
    return status_;
  }
  std::thread worker;
  try {
    worker = std::thread([this] { run(); });
  } catch (...) {
    status_ = SignedJAR::ResultUnspecifiedError;
    // Returns before the listener's run: without a worker nobody would call finish.
    return status_;
  }
  listener_->run();
  // The worker writes into the entries and the status: it has ended before
  // either is read, however early the listener's run returned.
  worker.join();
  if (status_ != SignedJAR::ResultOK) {
    for (const Entry& entry : entries_)
      if (entry.result != SignedJAR::ResultOK)
        logLine(L"Archive check failed: %s: %hs", entry.path, SignedJAR::resultName(entry.result));
    logLine("Archive check result: %hs (%d)", SignedJAR::resultName(status_), status_);
  }
  return status_;
}

void JarVerifier::run() {
  if (listener_ == nullptr || entries_.empty()) {
    status_ = SignedJAR::ResultUnspecifiedError;
    // The listener waits for the check's end: nothing checked ends it too.
    if (listener_ != nullptr) listener_->finish();
    return;
  }
  firstSigner_.clear();
  int total = 0;
  for (Entry& entry : entries_) {
    // The entries as the archive's directory counts them; reading each
    // entry's name is left to the check.
    Unzipper zip;
    if (zip.open(toAnsi(entry.path))) total += static_cast<int>(zip.getFileCount());
    entry.result = SignedJAR::ResultUnspecifiedError;
    entry.signer.clear();
  }
  int overall = SignedJAR::ResultOK;
  // A reference that fails to load makes the overall result an error from the start, yet the
  // archives are still checked, so each entry gets its own result.
  if (!openOnly_) overall = loadReferenceSigner();
  listener_->setTotal(total);
  listener_->setPhase(1);
  for (Entry& entry : entries_) {
    listener_->setText(entry.path);
    verifyEntry(entry);
  }
  if (!openOnly_) {
    for (Entry& entry : entries_) {
      // Without a signer there is nothing to compare; the entry keeps the result of its own check.
      if (entry.signer.empty()) {
        SignedJAR::raiseResult(overall, SignedJAR::ResultUnspecifiedError);
        continue;
      }
      // Every archive, the first one included, must be the reference's;
      // and all of them one signer's.
      if (!sameCertificate(entry.signer, referenceSigner_)) {
        SignedJAR::raiseResult(entry.result, SignedJAR::ResultSignerDifferent);
        SignedJAR::raiseResult(overall, SignedJAR::ResultSignerDifferent);
      }
      if (firstSigner_.empty()) {
        firstSigner_ = entry.signer;
      } else if (!sameCertificate(entry.signer, firstSigner_)) {
        // Raises the overall result alone. If the first archive has the reference's signer and the
        // second another, the second entry is marked ResultSignerDifferent, while
        // ResultMultipleSignatures goes only into the overall result.
        SignedJAR::raiseResult(overall, SignedJAR::ResultMultipleSignatures);
      }
    }
  }
  // In open-only mode this is the one place where a failed entry reaches the overall result.
  for (const Entry& entry : entries_) SignedJAR::raiseResult(overall, entry.result);
  listener_->finish();
  status_ = overall;
}

void JarVerifier::verifyEntry(Entry& entry) {
  entry.result = SignedJAR::ResultUnspecifiedError;
  entry.signer.clear();
  const std::string path = toAnsi(entry.path);
  // A path that converts to nothing keeps the error set above, so it cannot pass as checked.
  if (path.empty()) return;
  SignedJAR jar;
  jar.setProgressListener(listener_);
  entry.result = openOnly_ ? jar.open(path) : jar.verify(path);
  entry.signer = jar.getSignerCertificate();
}

int JarVerifier::loadReferenceSigner() {
  referenceSigner_.clear();
  FileCertificates certificates;
  // Exactly one signer is required: with none or several there is no single certificate to hold
  // the archives to, and the load fails.
  if (certificates.load(referenceFile_) && certificates.getSigners().size() == 1)
    referenceSigner_ = certificates.getSigners().front().bytes;
  return referenceSigner_.empty() ? SignedJAR::ResultUnspecifiedError : SignedJAR::ResultOK;
}

}  // namespace ASUScriptEngine

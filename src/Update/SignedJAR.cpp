#include "Update/SignedJAR.h"

#include <algorithm>
#include <cctype>

#include "Update/FileUtils.h"
#include "Update/TextHelpers.h"

namespace {

bool isFolderName(const std::string& name) { return !name.empty() && (name.back() == '/' || name.back() == '\\'); }

std::string withSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

const char kBlanks[] = " \t\r\n\v\f";

}  // namespace

bool SignedJAR::ProcessDigest::processData(const unsigned char* data, unsigned long length) {
  if (error_ != 0) return false;
  if (data != nullptr && length != 0 && hash_.hashData(data, length)) return true;
  raiseResult(error_, ResultUnspecifiedError);
  return false;
}

SignedJAR::~SignedJAR() { close(); }

std::string SignedJAR::resultName(int value) {
  switch (value) {
    case ResultOK: return "ResultOK";
    case ResultUnspecifiedError: return "ResultUnspecifiedError";
    case ResultSignerDifferent: return "ResultSignerDifferent";
    case ResultJarNotSigned: return "ResultJarNotSigned";
    case ResultMultipleSignatures: return "ResultMultipleSignatures";
    case ResultBadSigningCertificate: return "ResultBadSigningCertificate";
    case ResultSignerNotTrusted: return "ResultSignerNotTrusted";
    default: return "Result<UNKNOWN>";
  }
}

void SignedJAR::raiseResult(int& result, int atLeast) {
  if (atLeast > result) result = atLeast;
}

void SignedJAR::close() {
  zip_.close();
  archivePath_.clear();
  entryNames_.clear();
  entryPositions_.clear();
  clearChecks();
}

void SignedJAR::clearChecks() {
  contentEntries_.clear();
  manifestName_.clear();
  signatureFileName_.clear();
  signatureBlockName_.clear();
  manifestDigests_.clear();
  manifestSections_.clear();
  signatureFileDigests_.clear();
  manifestDigest_.clear();
  manifestBytes_.clear();
  signerCertificate_.clear();
}

int SignedJAR::open(const std::string& path) {
  if (!zip_.open(path)) {
    close();
    return ResultUnspecifiedError;
  }
  archivePath_ = path;
  const int listed = listEntries();
  if (listed != ResultOK) close();
  return listed;
}

int SignedJAR::listEntries() {
  entryNames_.clear();
  entryPositions_.clear();
  const unsigned long count = zip_.getFileCount();
  if (count == 0 || !zip_.goToFirstFile()) return ResultUnspecifiedError;
  for (unsigned long i = 0; i < count; ++i) {
    if (i > 0 && !zip_.goToNextFile()) return ResultUnspecifiedError;
    std::string name;
    if (!zip_.getCurrentFileName(name)) return ResultUnspecifiedError;
    // The walk the look-ups by name would make again.
    zip_.noteCurrentPosition(name);
    entryPositions_[name] = static_cast<int>(entryNames_.size());
    entryNames_.push_back(name);
  }
  zip_.indexNoted();
  return ResultOK;
}

int SignedJAR::classifyEntries() {
  std::vector<std::string> names = entryNames_;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (isFolderName(name)) continue;
    const std::string head = withSlashes(name.substr(0, 8));
    if (compareNoCase(head, "META-INF") != 0) {
      contentEntries_.insert(name);
      continue;
    }
    const std::string file = fileNameOf(name);
    const std::string::size_type dot = file.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot + 1);
    if (file == "MANIFEST.MF") {
      if (!manifestName_.empty()) return ResultUnspecifiedError;
      manifestName_ = name;
    } else if (extension == "SF") {
      if (!signatureFileName_.empty()) return ResultMultipleSignatures;
      signatureFileName_ = name;
    } else if (extension == "RSA") {
      if (!signatureBlockName_.empty()) return ResultMultipleSignatures;
      signatureBlockName_ = name;
    } else {
      return ResultUnspecifiedError;
    }
  }
  if (manifestName_.empty()) return ResultUnspecifiedError;
  if (signatureFileName_.empty() || signatureBlockName_.empty()) return ResultJarNotSigned;
  if (signatureFileName_.substr(0, signatureFileName_.size() - 3) !=
      signatureBlockName_.substr(0, signatureBlockName_.size() - 4))
    return ResultUnspecifiedError;
  return ResultOK;
}

int SignedJAR::parseManifestFile(const std::string& entry, std::map<std::string, std::string>& digests,
                                 std::map<std::string, std::string>* sections, std::string* mainDigest) {
  std::vector<unsigned char> bytes;
  if (!zip_.readFile(entry, bytes) || bytes.empty()) return ResultUnspecifiedError;
  const std::string text(bytes.begin(), bytes.end());
  // The manifest's bytes are what its digest is taken of, and what a spent
  // archive keeps.
  if (entry == manifestName_) manifestBytes_ = text;
  bool mainSection = true;
  bool nameSeen = false;     // in the main section, before the manifest digest
  bool anyLine = false;
  std::string name, digest, raw;
  enum { None, Name, Digest } last = None;
  auto endSection = [&]() -> int {
    if (!mainSection && anyLine) {
      if (name.empty() || digest.empty()) return ResultUnspecifiedError;
      if (digests.count(name) != 0) return ResultUnspecifiedError;
      digests[name] = digest;
      if (sections != nullptr) (*sections)[name] = raw;
    }
    mainSection = false;
    anyLine = false;
    name.clear();
    digest.clear();
    raw.clear();
    last = None;
    return ResultOK;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    raw += line;  // its CR stays; the LF does not
    std::string attribute = line.substr(0, line.find('\0'));
    attribute = trimRight(attribute, kBlanks);
    if (attribute.empty()) {
      if (endSection() != ResultOK) return ResultUnspecifiedError;
      continue;
    }
    anyLine = true;
    if (attribute[0] == ' ') {
      if (last == Name) name += attribute.substr(1);
      else if (last == Digest) digest += attribute.substr(1);
      continue;
    }
    last = None;
    std::string value = attribute;
    if (mainSection && stripPrefix(value, "SHA1-Digest-Manifest: ")) {
      if (nameSeen) return ResultUnspecifiedError;
      if (mainDigest != nullptr) *mainDigest = value;
    } else if (value = attribute, stripPrefix(value, "Name: ")) {
      if (!name.empty()) return ResultUnspecifiedError;
      name = value;
      last = Name;
      if (mainSection) nameSeen = true;
    } else if (value = attribute, stripPrefix(value, "SHA1-Digest: ")) {
      if (!digest.empty()) return ResultUnspecifiedError;
      digest = value;
      last = Digest;
    }
  }
  return endSection();
}

int SignedJAR::readManifest() { return parseManifestFile(manifestName_, manifestDigests_, &manifestSections_, nullptr); }

int SignedJAR::readSignatureFile() {
  return parseManifestFile(signatureFileName_, signatureFileDigests_, nullptr, &manifestDigest_);
}

int SignedJAR::checkNames(const std::map<std::string, std::string>& digests) const {
  if (digests.size() != contentEntries_.size()) return ResultUnspecifiedError;
  for (const auto& entry : digests)
    if (contentEntries_.count(entry.first) == 0) return ResultUnspecifiedError;
  return ResultOK;
}

int SignedJAR::checkContentDigests() {
  if (checkNames(manifestDigests_) != ResultOK || !zip_.goToFirstFile()) return ResultUnspecifiedError;
  // In the archive's order, each entry read where the walk finds it: a
  // look-up by name for each read its record a second time.
  do {
    std::string name;
    if (!zip_.getCurrentFileName(name)) return ResultUnspecifiedError;
    if (contentEntries_.count(name) == 0) continue;
    const auto expected = manifestDigests_.find(name);
    if (expected == manifestDigests_.end()) return ResultUnspecifiedError;
    if (listener_ != nullptr) {
      listener_->setText(fromAnsi(fileNameOf(archivePath_)) + L"\t:" + fromUtf8(fileNameOf(name)));
      if (listener_->isCancelRequested()) return ResultCancelled;
    }
    const int result = checkCurrentDigest(expected->second);
    if (listener_ != nullptr) listener_->step();
    if (result != ResultOK) return result;
  } while (zip_.goToNextFile());
  return ResultOK;
}

int SignedJAR::checkCurrentDigest(const std::string& expected) {
  ProcessDigest digest;
  if (!digest.hash().beginHash()) return ResultUnspecifiedError;
  if (!zip_.processCurrentFile(digest)) return digest.error() != 0 ? digest.error() : ResultUnspecifiedError;
  std::string actual;
  if (!digest.hash().finishHashBase64(actual) || actual != expected) return ResultUnspecifiedError;
  return ResultOK;
}

int SignedJAR::checkSignatureFile() {
  const std::string& manifest = manifestBytes_;
  CryptMessage hash;
  std::string digest;
  if (manifest.empty() || !hash.beginHash() ||
      !hash.hashData(reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size()) ||
      !hash.finishHashBase64(digest) || digest != manifestDigest_)
    return ResultUnspecifiedError;
  if (checkNames(signatureFileDigests_) != ResultOK) return ResultUnspecifiedError;
  for (const auto& entry : signatureFileDigests_) {
    const int result = checkSectionDigest(entry.first, entry.second);
    if (result != ResultOK) return result;
  }
  return ResultOK;
}

int SignedJAR::checkSectionDigest(const std::string& name, const std::string& expected) {
  const auto section = manifestSections_.find(name);
  if (section == manifestSections_.end()) return ResultUnspecifiedError;
  std::string text;
  for (char c : section->second) {
    text += c;
    if (c == '\r') text += '\n';
  }
  CryptMessage hash;
  std::string digest;
  if (!hash.beginHash() || !hash.hashText(text, false) || !hash.finishHashBase64(digest) || digest != expected)
    return ResultUnspecifiedError;
  return ResultOK;
}

int SignedJAR::checkSignature() {
  std::vector<unsigned char> block;
  std::vector<unsigned char> signatureFile;
  if (!zip_.readFile(signatureBlockName_, block) || !zip_.readFile(signatureFileName_, signatureFile))
    return ResultUnspecifiedError;
  CryptMessage message;
  CertificateList signers;
  if (!message.openMessage(block) || !message.verifyDetached(signatureFile, signers)) return ResultUnspecifiedError;
  if (!signers.empty()) signerCertificate_ = signers.front().bytes;
  if (signers.size() != 1) return ResultMultipleSignatures;
  if (signerCertificate_.empty()) return ResultUnspecifiedError;
  switch (message.checkSignerTrust(signerCertificate_)) {
    case CryptMessage::Trusted: return ResultOK;
    case CryptMessage::BadCertificate: return ResultBadSigningCertificate;
    case CryptMessage::NotTrusted: return ResultSignerNotTrusted;
    default: return ResultUnspecifiedError;
  }
}

int SignedJAR::verify(const std::string& path) { return runChecks(path, true, false); }

int SignedJAR::verifySignature(const std::string& path) { return runChecks(path, false, true); }

int SignedJAR::runChecks(const std::string& path, bool withContent, bool keepOpen) {
  int result = ResultOK;
  if (keepOpen && zip_.isOpen() && path == archivePath_) {
    // Checked as it was opened: its listing stays, what the checks read goes.
    clearChecks();
  } else {
    close();
    result = open(path);
    if (result != ResultOK) return result;
  }
  result = classifyEntries();
  if (result != ResultOK) {
    close();
    return result;
  }
  for (int (SignedJAR::*check)() : {&SignedJAR::readManifest, &SignedJAR::readSignatureFile,
                                    &SignedJAR::checkContentDigests, &SignedJAR::checkSignatureFile,
                                    &SignedJAR::checkSignature}) {
    if (!withContent && check == &SignedJAR::checkContentDigests) continue;
    result = (this->*check)();
    if (result != ResultOK) return result;
  }
  return ResultOK;
}

bool SignedJAR::extractAll(const std::string& folder) {
  if (!zip_.isOpen()) return false;
  std::string target = withSlashes(folder);
  if (target.empty() || target.back() != '/') target += '/';
  return zip_.extractAll(fromAnsi(target), {});
}

namespace {

// Hashes each content entry as it is written and holds it to its digest in
// the manifest; the signature's own entries are not hashed.
class DigestCheck : public ASUScriptEngine::Unzipper::EntryCheck {
 public:
  DigestCheck(const std::set<std::string>& content, const std::map<std::string, std::string>& digests)
      : content_(content), digests_(digests) {}
  void begin(const std::string& name) override {
    expected_ = nullptr;
    failed_ = false;
    if (content_.count(name) == 0) return;
    const auto found = digests_.find(name);
    // checkNames has matched the two lists; a name in neither cannot stay.
    if (found == digests_.end()) {
      failed_ = true;
      return;
    }
    expected_ = &found->second;
    failed_ = !hash_.beginHash();
  }
  bool see(const char* data, std::size_t size) override {
    if (expected_ == nullptr || failed_) return !failed_;
    failed_ = !hash_.hashData(reinterpret_cast<const unsigned char*>(data), size);
    return !failed_;
  }
  bool accepted() override {
    if (failed_) return false;
    if (expected_ == nullptr) return true;
    std::string actual;
    return hash_.finishHashBase64(actual) && actual == *expected_;
  }

 private:
  const std::set<std::string>& content_;
  const std::map<std::string, std::string>& digests_;
  const std::string* expected_ = nullptr;
  bool failed_ = false;
  CryptMessage hash_;
};

}  // namespace

bool SignedJAR::extractVerified(const std::string& folder) {
  if (!zip_.isOpen() || manifestDigests_.empty() || checkNames(manifestDigests_) != ResultOK) return false;
  std::string target = withSlashes(folder);
  if (target.empty() || target.back() != '/') target += '/';
  DigestCheck check(contentEntries_, manifestDigests_);
  // The signature's files are not placed: they would only be deleted again
  // (the manifest is kept in the spent archive, from getManifest).
  return zip_.extractAll(fromAnsi(target), {manifestName_, signatureFileName_, signatureBlockName_}, &check);
}

bool SignedJAR::getManifest(std::string& bytes, tm_unz& date) {
  std::string name;
  std::string comment;
  ASUScriptEngine::Unzipper::FileInfo info {};
  if (manifestBytes_.empty() || !zip_.locateFile(manifestName_) || !zip_.getCurrentFileInfo(name, comment, info))
    return false;
  bytes = manifestBytes_;
  date = info.tmu_date;
  return true;
}

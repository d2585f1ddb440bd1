#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "SignatureFixture.h"
#include "Signing.h"
#include "Update/SignedJAR.h"

namespace {

using signing::Entries;

class SignedArchives : public UpdateTest::WithSigners {
 protected:
  // An archive signed by `signers`, its META-INF entries changed by `edit`.
  std::string jar(const std::string& name, const Entries& content, std::vector<const signing::Identity*> signers,
                  const std::function<void(Entries&)>& edit = nullptr) {
    const std::string manifest = signing::manifestFor(content);
    const std::string signatureFile = signing::signatureFileFor(manifest);
    const signing::Bytes block = signing::signDetached(signatureFile, signers);
    Entries all = content;
    all.emplace_back("META-INF/MANIFEST.MF", manifest);
    all.emplace_back("META-INF/SIGNER.SF", signatureFile);
    all.emplace_back("META-INF/SIGNER.RSA", std::string(block.begin(), block.end()));
    if (edit) edit(all);
    const std::string path = p(name);
    EXPECT_TRUE(signing::writeZip(path, all));
    return path;
  }
  static void replace(Entries& all, const std::string& name, const std::string& content) {
    for (auto& e : all)
      if (e.first == name) e.second = content;
  }
  static void remove(Entries& all, const std::string& name) {
    all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& e) { return e.first == name; }), all.end());
  }
  static void rename(Entries& all, const std::string& from, const std::string& to) {
    for (auto& e : all)
      if (e.first == from) e.first = to;
  }

  const Entries content_{{"bin/client.so", std::string(3000, 'c')},
                         {"bin/helper", "helper"},
                         {"lang/Strings.properties", "KEY=Text\n"}};
};

// Counts what the checks do; cancels when asked.
class Listener : public SignedJAR::ProgressListener {
 public:
  bool cancel = false;
  std::atomic<int> steps{0};
  bool isCancelRequested() override { return cancel; }
  void run() override {}
  int finish() override { return 0; }
  void step() override { ++steps; }
  void setTotal(int) override {}
  void setText(const std::wstring&) override {}
  void setPhase(int) override {}
};

TEST_F(SignedArchives, AWellSignedArchiveVerifiesAndExtracts) {
  SignedJAR archive;
  Listener listener;
  archive.setProgressListener(&listener);
  ASSERT_EQ(archive.verify(jar("good.jar", content_, {signer()})), SignedJAR::ResultOK);
  EXPECT_EQ(listener.steps, 3);
  EXPECT_TRUE(sameCertificate(archive.getSignerCertificate(), signer_.der()));
  EXPECT_EQ(archive.getEntryCount(), 6);
  ASSERT_TRUE(archive.extractAll(p("out")));
  EXPECT_EQ(VRQTest::readFile(p("out/bin/helper")), "helper");
  EXPECT_EQ(VRQTest::readFile(p("out/META-INF/SIGNER.SF")).substr(0, 22), "Signature-Version: 1.0");
}

TEST_F(SignedArchives, EachFlawGivesItsResult) {
  const std::string otherManifest = signing::manifestFor({{"bin/client.so", "other"}});
  struct Case {
    const char* what;
    std::function<void(Entries&)> edit;
    int result;
  } cases[] = {
      {"no manifest", [](Entries& a) { remove(a, "META-INF/MANIFEST.MF"); }, 10},
      {"no signature file", [](Entries& a) { remove(a, "META-INF/SIGNER.SF"); }, 40},
      {"no signature block", [](Entries& a) { remove(a, "META-INF/SIGNER.RSA"); }, 40},
      {"two signature files", [](Entries& a) { a.emplace_back("META-INF/OTHER.SF", "x"); }, 50},
      {"two signature blocks", [](Entries& a) { a.emplace_back("META-INF/OTHER.RSA", "x"); }, 50},
      {"a DSA block", [](Entries& a) { rename(a, "META-INF/SIGNER.RSA", "META-INF/SIGNER.DSA"); }, 10},
      {"an index in META-INF", [](Entries& a) { a.emplace_back("META-INF/INDEX.LIST", "x"); }, 10},
      {"manifest in small letters", [](Entries& a) { rename(a, "META-INF/MANIFEST.MF", "META-INF/manifest.mf"); }, 10},
      {"other base names", [](Entries& a) { rename(a, "META-INF/SIGNER.RSA", "META-INF/OTHER.RSA"); }, 10},
      {"a content entry the manifest lacks", [](Entries& a) { a.emplace_back("extra.txt", "x"); }, 10},
      {"a section for a missing entry", [](Entries& a) { remove(a, "bin/helper"); }, 10},
      {"a changed byte in the third entry",
       [](Entries& a) { replace(a, "lang/Strings.properties", "KEY=Texx\n"); }, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SignedJAR archive;
    EXPECT_EQ(archive.verify(jar("flawed.jar", content_, {signer()}, c.edit)), c.result);
  }
  // The folder's own name in other case still names the manifest.
  SignedJAR archive;
  EXPECT_EQ(archive.verify(jar("case.jar", content_, {signer()},
                               [](Entries& a) { rename(a, "META-INF/MANIFEST.MF", "meta-inf/MANIFEST.MF"); })),
            SignedJAR::ResultOK);
}

TEST_F(SignedArchives, SignatureFileFlaws) {
  const std::string manifest = signing::manifestFor(content_);
  const std::string goodFile = signing::signatureFileFor(manifest);
  struct Case {
    const char* what;
    std::string signatureFile;
    int result;
  } cases[] = {
      {"a section fewer", signing::signatureFileFor(signing::manifestFor({content_[0], content_[1]})), 10},
      {"no manifest digest", goodFile.substr(0, goodFile.find("SHA1-Digest-Manifest")) +
                                 goodFile.substr(goodFile.find("Created-By")), 10},
      {"a name before the manifest digest", "Name: x\r\n" + goodFile, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const signing::Bytes block = signing::signDetached(c.signatureFile, {signer()});
    Entries all = content_;
    all.emplace_back("META-INF/MANIFEST.MF", manifest);
    all.emplace_back("META-INF/SIGNER.SF", c.signatureFile);
    all.emplace_back("META-INF/SIGNER.RSA", std::string(block.begin(), block.end()));
    ASSERT_TRUE(signing::writeZip(p("sf.jar"), all));
    SignedJAR archive;
    EXPECT_EQ(archive.verify(p("sf.jar")), c.result);
  }
}

TEST_F(SignedArchives, AChangedByteStopsAtItsEntry) {
  Listener listener;
  SignedJAR archive;
  archive.setProgressListener(&listener);
  const std::string path =
      jar("third.jar", content_, {signer()}, [](Entries& a) { replace(a, "lang/Strings.properties", "KEY=Texx\n"); });
  EXPECT_EQ(archive.verify(path), SignedJAR::ResultUnspecifiedError);
  EXPECT_EQ(listener.steps, 3);  // two good ones stepped, then the bad one

  Listener cancelling;
  cancelling.cancel = true;
  SignedJAR cancelled;
  cancelled.setProgressListener(&cancelling);
  EXPECT_EQ(cancelled.verify(jar("cancel.jar", content_, {signer()})), SignedJAR::ResultCancelled);
  EXPECT_EQ(cancelling.steps, 0);
}

TEST_F(SignedArchives, SignersAndTheirTrust) {
  SignedJAR two;
  EXPECT_EQ(two.verify(jar("two.jar", content_, {signer(), other()})), SignedJAR::ResultMultipleSignatures);
  // The first of the set's signers (a DER set orders them by their encodings).
  EXPECT_TRUE(sameCertificate(two.getSignerCertificate(), signer_.der()) ||
              sameCertificate(two.getSignerCertificate(), other_.der()));
  SignedJAR untrusted;
  EXPECT_EQ(untrusted.verify(jar("untrusted.jar", content_, {stranger()})), SignedJAR::ResultSignerNotTrusted);
  SignedJAR expiredJar;
  EXPECT_EQ(expiredJar.verify(jar("expired.jar", content_, {expired()})), SignedJAR::ResultBadSigningCertificate);
  SignedJAR both;
  EXPECT_EQ(both.verify(jar("both.jar", content_, {expiredStranger()})), SignedJAR::ResultUnspecifiedError);
}

TEST_F(SignedArchives, ManifestLineForms) {
  // Long names wrap onto continuation lines and still verify.
  const Entries longNames{{std::string(150, 'n') + "/file.bin", "data"}};
  SignedJAR wrapped;
  EXPECT_EQ(wrapped.verify(jar("long.jar", longNames, {signer()})), SignedJAR::ResultOK);
  // LF-only line ends do not.
  const std::string manifest = signing::manifestFor(content_);
  std::string lfOnly;
  for (char c : manifest)
    if (c != '\r') lfOnly += c;
  SignedJAR lf;
  EXPECT_EQ(lf.verify(jar("lf.jar", content_, {signer()},
                          [&](Entries& a) { replace(a, "META-INF/MANIFEST.MF", lfOnly); })),
            SignedJAR::ResultUnspecifiedError);
}

TEST(SignedJarNames, ResultNames) {
  EXPECT_EQ(SignedJAR::resultName(0), "ResultOK");
  EXPECT_EQ(SignedJAR::resultName(30), "ResultSignerDifferent");
  EXPECT_EQ(SignedJAR::resultName(70), "ResultSignerNotTrusted");
  EXPECT_EQ(SignedJAR::resultName(80), "Result<UNKNOWN>");
  EXPECT_EQ(SignedJAR::resultName(11), "Result<UNKNOWN>");
  int result = 10;
  SignedJAR::raiseResult(result, 5);
  EXPECT_EQ(result, 10);
  SignedJAR::raiseResult(result, 50);
  EXPECT_EQ(result, 50);
}

}  // namespace

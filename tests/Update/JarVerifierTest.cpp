#include <gtest/gtest.h>
#include <kernel/utf8.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "SignatureFixture.h"
#include "Signing.h"
#include "Update/JarVerifier.h"
#include "Update/SignedJAR.h"

namespace {

using ASUScriptEngine::JarVerifier;

// Notes every call with the thread it came on. Its run waits for finish, as
// a progress window stays up while the worker works, unless told to return
// at once. The worker may start calling before the run has begun: what
// counts is that every call comes from the worker, and before the run ends.
class RecordingListener : public SignedJAR::ProgressListener {
 public:
  bool waitForFinish = true;
  std::vector<std::string> calls;
  // The thread that runs the listener: the test's own, which checks.
  const std::thread::id runThread = std::this_thread::get_id();
  bool callsDuringRun = true;

  bool isCancelRequested() override { return false; }
  void run() override {
    std::unique_lock<std::mutex> lock(mutex_);
    if (waitForFinish) finished_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; });
    returned_ = true;
  }
  int finish() override {
    note("finish");
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    finished_.notify_all();
    return 0;
  }
  void step() override { note("step"); }
  void setTotal(int count) override { note("setTotal " + std::to_string(count)); }
  void setText(const std::wstring&) override { note("setText"); }
  void setPhase(int value) override { note("setPhase " + std::to_string(value)); }

 private:
  void note(const std::string& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (waitForFinish && (returned_ || std::this_thread::get_id() == runThread)) callsDuringRun = false;
    calls.push_back(call);
  }
  std::mutex mutex_;
  std::condition_variable finished_;
  bool returned_ = false;
  bool done_ = false;
};

class ArchiveChecks : public UpdateTest::WithSigners {
 protected:
  ArchiveChecks() {
    std::ifstream in(UPDATE_TEST_TRUE_PROGRAM, std::ios::binary);
    std::ofstream(p("helper"), std::ios::binary) << in.rdbuf();
  }
  std::wstring reference(std::vector<std::vector<const signing::Identity*>> records) {
    EXPECT_TRUE(signing::signProgram(p("helper"), records));
    return w("helper");
  }
  std::wstring archive(const std::string& name, std::vector<const signing::Identity*> signers) {
    EXPECT_TRUE(signing::writeSignedJar(p(name), {{"bin/" + name, "content of " + name}}, signers));
    return w(name);
  }
  int check(JarVerifier& verifier) {
    RecordingListener listener;
    listener.waitForFinish = false;
    verifier.setProgressListener(&listener);
    return verifier.verifyAll();
  }
};

TEST_F(ArchiveChecks, TheSameArchiveIsListedOnce) {
  JarVerifier verifier;
  EXPECT_FALSE(verifier.addFile(L""));
  EXPECT_TRUE(verifier.addFile(w("a/Update.jar")));
  EXPECT_TRUE(verifier.addFile(w("A/update.JAR")));
  std::wstring backslashed = w("a/Update.jar");
  std::replace(backslashed.begin(), backslashed.end(), L'/', L'\\');
  EXPECT_TRUE(verifier.addFile(backslashed));
  ASSERT_EQ(verifier.entries().size(), 1u);
  EXPECT_EQ(verifier.entries()[0].path, w("a/Update.jar"));
  EXPECT_EQ(verifier.entries()[0].result, 10);
}

TEST_F(ArchiveChecks, WithoutAListenerNothingIsChecked) {
  JarVerifier verifier;
  verifier.setReferenceFile(reference({{signer()}}));
  verifier.addFile(archive("one.jar", {signer()}));
  EXPECT_EQ(verifier.verifyAll(), 10);
  EXPECT_EQ(verifier.entries()[0].result, 10);
  EXPECT_TRUE(verifier.entries()[0].signer.empty());
}

TEST_F(ArchiveChecks, EveryArchiveIsHeldToTheReferenceSigner) {
  struct Case {
    const char* what;
    std::vector<std::vector<const signing::Identity*>> referenceRecords;
    std::vector<std::pair<std::string, const signing::Identity*>> archives;  // null: not signed
    int atLeast;
    int atMost;
  } cases[] = {
      {"all by the reference signer", {{signer()}}, {{"a.jar", signer()}, {"b.jar", signer()}}, 0, 0},
      {"one by another trusted key", {{signer()}}, {{"a.jar", other()}}, 30, 30},
      {"first by another, second by the reference", {{signer()}}, {{"a.jar", other()}, {"b.jar", signer()}}, 50, 50},
      {"an archive without a signer", {{signer()}}, {{"a.jar", signer()}, {"b.jar", nullptr}}, 10, 80},
      {"a reference with two signers", {{signer()}, {other()}}, {{"a.jar", signer()}}, 10, 80},
      {"a reference with none", {}, {{"a.jar", signer()}}, 10, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JarVerifier verifier;
    std::ifstream in(UPDATE_TEST_TRUE_PROGRAM, std::ios::binary);
    std::ofstream(p("helper"), std::ios::binary | std::ios::trunc) << in.rdbuf();
    verifier.setReferenceFile(c.referenceRecords.empty() ? w("helper") : reference(c.referenceRecords));
    for (const auto& a : c.archives) {
      if (a.second != nullptr) {
        verifier.addFile(archive(a.first, {a.second}));
      } else {
        ASSERT_TRUE(signing::writeZip(p(a.first), {{"bin/plain", "plain"}}));
        verifier.addFile(w(a.first));
      }
    }
    const int result = check(verifier);
    EXPECT_GE(result, c.atLeast);
    EXPECT_LE(result, c.atMost);
    EXPECT_EQ(verifier.getStatus(), result);
  }
}

TEST_F(ArchiveChecks, OpenOnlyComparesNoSigner) {
  JarVerifier verifier;
  verifier.setReferenceFile(w("no-such-helper"));
  verifier.setOpenOnly(true);
  verifier.addFile(archive("a.jar", {other()}));
  EXPECT_EQ(check(verifier), 0);
  EXPECT_TRUE(verifier.entries()[0].signer.empty());
}

TEST_F(ArchiveChecks, TheListenerHearsTheWorkerWhileItRuns) {
  JarVerifier verifier;
  verifier.setReferenceFile(reference({{signer()}}));
  verifier.addFile(archive("a.jar", {signer()}));
  verifier.addFile(archive("b.jar", {signer()}));
  RecordingListener listener;
  verifier.setProgressListener(&listener);
  EXPECT_EQ(verifier.verifyAll(), 0);
  EXPECT_TRUE(listener.callsDuringRun);
  // Each archive: the manifest, the signature file, the block and one entry.
  const std::vector<std::string> expected{"setTotal 8", "setPhase 1", "setText", "setText", "step",
                                          "setText",    "setText",    "step",    "finish"};
  EXPECT_EQ(listener.calls, expected);
}

TEST_F(ArchiveChecks, TheWorkerHasEndedWhenTheCheckReturns) {
  JarVerifier verifier;
  verifier.setReferenceFile(reference({{signer()}}));
  for (int i = 0; i < 6; ++i) verifier.addFile(archive("a" + std::to_string(i) + ".jar", {i == 5 ? other() : signer()}));
  // A listener whose run returns at once: the worker is still busy then.
  // The last archive is another signer's: refused, and two signers in all.
  EXPECT_EQ(check(verifier), 50);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(verifier.entries()[i].result, 0);
  EXPECT_EQ(verifier.entries()[5].result, 30);
  // The refused archive is named in the engine's log with its result.
  EXPECT_NE(log().find("a5.jar: ResultSignerDifferent"), std::string::npos);
  EXPECT_NE(log().find("Archive check result: ResultMultipleSignatures (50)"), std::string::npos);
}

// The build's development publisher: the build's helper carries its table
// and the build's trusted-root file its root, so that what it signs
// verifies against the helper of the build.
TEST(DevelopmentPublisher, SignsUpdatesTheBuildsHelperAccepts) {
  VRQTest::ScratchFolder folder;
  UpdateTest::PublisherSigner publisher(UPDATE_TEST_PUBLISHER);
  ASSERT_TRUE(publisher.loaded());
  ASSERT_TRUE(signing::writeSignedJar(folder.file("update.jar"), {{"bin/x.dll", "x"}}, {&publisher.identity}));
  JarVerifier verifier;
  verifier.setReferenceFile(win::fromUtf8(UPDATE_TEST_HELPER));
  verifier.addFile(folder.wfile("update.jar"));
  RecordingListener listener;
  listener.waitForFinish = false;
  verifier.setProgressListener(&listener);
  EXPECT_EQ(verifier.verifyAll(), 0);
}

// Publishers made in two folders are two signers: an archive of the one is
// not trusted where only the other's root is (with the same names its chain
// would meet the other root and fail as a damaged certificate).
TEST_F(ArchiveChecks, AnotherFoldersDevelopmentPublisherIsAnotherSigner) {
  VRQTest::ScratchFolder mine;
  VRQTest::ScratchFolder theirs;
  ASSERT_TRUE(signing::makePublisher(mine.path()));
  ASSERT_TRUE(signing::makePublisher(theirs.path()));
  std::ofstream(home_.file("trusted-roots.pem"), std::ios::trunc) << VRQTest::readFile(mine.file("root.pem"));
  UpdateTest::PublisherSigner own(mine.path());
  UpdateTest::PublisherSigner other(theirs.path());
  ASSERT_TRUE(own.loaded());
  ASSERT_TRUE(other.loaded());
  EXPECT_NE(X509_NAME_cmp(X509_get_subject_name(own.identity.certificate),
                          X509_get_subject_name(other.identity.certificate)),
            0);
  EXPECT_NE(X509_NAME_cmp(X509_get_issuer_name(own.identity.certificate),
                          X509_get_issuer_name(other.identity.certificate)),
            0);
  ASSERT_TRUE(signing::writeSignedJar(p("own.jar"), {{"bin/x.dll", "x"}}, {&own.identity}));
  ASSERT_TRUE(signing::writeSignedJar(p("other.jar"), {{"bin/x.dll", "x"}}, {&other.identity}));
  SignedJAR jar;
  EXPECT_EQ(jar.verify(p("own.jar")), SignedJAR::ResultOK);
  EXPECT_EQ(jar.verify(p("other.jar")), SignedJAR::ResultSignerNotTrusted);
  // Made once: a second call keeps the folder's publisher.
  const std::string root = VRQTest::readFile(mine.file("root.pem"));
  ASSERT_TRUE(signing::makePublisher(mine.path()));
  EXPECT_EQ(VRQTest::readFile(mine.file("root.pem")), root);
}

}  // namespace

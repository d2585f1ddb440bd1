#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Misc/SimpleRefCountedObject.h"
#include "support/CaptureLogger.h"

using VRQTest::ScopedCapture;

namespace {

class Job : public VRQ::SimpleRefCountedObject {
 public:
  explicit Job(bool* destroyed) : destroyed_(destroyed) {}
  // Public here so that tests can destroy a job that still has references.
  ~Job() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

}  // namespace

TEST(SimpleRefCountedObject, LastReleaseDeletesSilently) {
  ScopedCapture capture("ERROR");
  bool destroyed = false;
  Job* job = new Job(&destroyed);
  EXPECT_EQ(job->addRef(), 2);
  EXPECT_EQ(job->release(), 1);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(job->release(), 0);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(SimpleRefCountedObject, DestroyingAReferencedObjectIsReported) {
  struct Case {
    int extraRefs;
    bool assertion;
  };
  for (const Case& c : {Case{0, false}, Case{2, true}}) {
    ScopedCapture capture("ERROR");
    bool destroyed = false;
    Job* job = new Job(&destroyed);
    for (int i = 0; i < c.extraRefs; ++i) job->addRef();
    delete job;
    EXPECT_TRUE(destroyed);
    const long count = 1 + c.extraRefs;
    auto lines = capture.logger().linesWith("destroying refcounted object with refcount=");
    ASSERT_EQ(lines.size(), 1u);
    const std::string end = "refcount=" + std::to_string(count);
    EXPECT_EQ(lines[0].substr(lines[0].size() - end.size()), end);
    auto assertions = capture.logger().linesWith("Assertion failed: \"count <= 1  OS ERROR");
    EXPECT_EQ(assertions.size(), c.assertion ? 1u : 0u) << "count " << count;
  }
}

TEST(SimpleRefCountedObject, ConcurrentReleasesDeleteExactlyOnce) {
  bool destroyed = false;
  Job* job = new Job(&destroyed);
  const int threads = 4;
  const int perThread = 1000;
  for (int i = 0; i < threads * perThread - 1; ++i) job->addRef();
  std::atomic<int> zeros{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (int i = 0; i < perThread; ++i)
        if (job->release() == 0) ++zeros;
    });
  }
  for (std::thread& t : pool) t.join();
  EXPECT_EQ(zeros, 1);
  EXPECT_TRUE(destroyed);
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skin/SkinningRun.h"

namespace {

using namespace VRQ::Skin;

class Work : public IDeferredSkinWork {
 public:
  Work(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void finishDeferredSkinWork() override { log_.push_back(name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Work put off in a run is done when the outermost run finishes: the look
// before the layout, each in the order it was put off, once, and not at
// all when it was taken back; outside a run nothing is put off.
TEST(SkinningRun, PutOffWorkRunsOnceByPhaseWhenTheOutermostRunEnds) {
  std::vector<std::string> log;
  Work layoutA(log, "layout A"), lookB(log, "look B"), layoutC(log, "layout C"), gone(log, "gone");
  EXPECT_FALSE(SkinningRun::isActive());
  SkinningRun::defer(&layoutA, SkinningRun::LayoutPhase);  // no run: ignored
  {
    SkinningRun::Scope outer;
    SkinningRun::defer(&layoutA, SkinningRun::LayoutPhase);
    SkinningRun::defer(&gone, SkinningRun::LookPhase);
    {
      SkinningRun::Scope inner;
      SkinningRun::defer(&lookB, SkinningRun::LookPhase);
      SkinningRun::defer(&layoutA, SkinningRun::LayoutPhase);  // already waiting
    }
    EXPECT_TRUE(SkinningRun::isActive()) << "an inner run's end does nothing";
    EXPECT_TRUE(log.empty());
    SkinningRun::defer(&layoutC, SkinningRun::LayoutPhase);
    SkinningRun::cancel(&gone);
    outer.finishNow();
    EXPECT_FALSE(SkinningRun::isActive());
    EXPECT_EQ((std::vector<std::string>{"look B", "layout A", "layout C"}), log);
  }
  EXPECT_EQ(3u, log.size()) << "the scope's end after finishNow does nothing more";
}

}  // namespace

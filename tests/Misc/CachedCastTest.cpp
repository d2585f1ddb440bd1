#include "Misc/CachedCast.h"

#include <gtest/gtest.h>

namespace {

struct Window {
  virtual ~Window() = default;
  int window = 0;
};
struct Skinned {
  virtual ~Skinned() = default;
  int skinned = 0;
};
struct Composite {
  virtual ~Composite() = default;
  int composite = 0;
};
// The interfaces at different offsets, so a wrong kept offset shows.
struct Frame : Window, Composite, Skinned {};
struct Plain : Window {};
struct Panel : Window, Skinned {};

// A class that asks, while it is being made and unmade, what it is.
Skinned* g_askedInBase = reinterpret_cast<Skinned*>(1);
struct AskingBase : Window {
  AskingBase() { g_askedInBase = VRQ::cachedDynamicCast<Skinned>(static_cast<Window*>(this)); }
  ~AskingBase() override { g_askedInBase = VRQ::cachedDynamicCast<Skinned>(static_cast<Window*>(this)); }
};
struct Asking : AskingBase, Skinned {};

}  // namespace

// Every answer is dynamic_cast's, whatever was asked before it: the same
// class again, another class, the other subobject of one object, nothing.
TEST(CachedCast, AnswersAsDynamicCastWhateverWasAskedBefore) {
  Frame frame;
  Frame otherFrame;
  Plain plain;
  Panel panel;
  Window* const windows[] = {&frame, &plain, &frame, &otherFrame, &panel, &panel, &plain, &plain, &frame, nullptr, &panel};
  for (int round = 0; round < 2; ++round) {
    for (Window* window : windows) {
      EXPECT_EQ(VRQ::cachedDynamicCast<Skinned>(window), dynamic_cast<Skinned*>(window));
      EXPECT_EQ(VRQ::cachedDynamicCast<Composite>(window), dynamic_cast<Composite*>(window));
      EXPECT_EQ(VRQ::cachedDynamicCast<Frame>(window), dynamic_cast<Frame*>(window));
    }
  }
  // Across from one interface to another, and from each subobject of one
  // object to another of its subobjects.
  Skinned* const skins[] = {&frame, &panel, &frame, &otherFrame};
  for (Skinned* skin : skins) {
    EXPECT_EQ(VRQ::cachedDynamicCast<Composite>(skin), dynamic_cast<Composite*>(skin));
    EXPECT_EQ(VRQ::cachedDynamicCast<Window>(skin), dynamic_cast<Window*>(skin));
  }
  Composite* composite = &frame;
  EXPECT_EQ(VRQ::cachedDynamicCast<Skinned>(composite), static_cast<Skinned*>(&frame));
  EXPECT_EQ(VRQ::cachedDynamicCast<Skinned>(static_cast<Window*>(&frame)), static_cast<Skinned*>(&frame));
}

// While a base is being made or unmade the object is that base, not yet or
// no longer the class around it, whatever the cast answered for that class.
TEST(CachedCast, AnObjectBeingMadeOrUnmadeIsItsBaseThere) {
  Asking first;
  EXPECT_EQ(g_askedInBase, nullptr);
  EXPECT_EQ(VRQ::cachedDynamicCast<Skinned>(static_cast<Window*>(&first)), static_cast<Skinned*>(&first));
  {
    g_askedInBase = reinterpret_cast<Skinned*>(1);
    Asking second;
    EXPECT_EQ(g_askedInBase, nullptr);
    EXPECT_EQ(VRQ::cachedDynamicCast<Skinned>(static_cast<Window*>(&second)), static_cast<Skinned*>(&second));
  }
  EXPECT_EQ(g_askedInBase, nullptr);
}

#include "Misc/IdMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using VRQ::IdMap;

TEST(IdMapTest, FindsWhatWasPutAndForgetsWhatWasErased) {
  IdMap<int> map;
  EXPECT_EQ(map.find(7), nullptr);
  map[7] = 70;
  EXPECT_TRUE(map.emplace(-3, 30));
  EXPECT_FALSE(map.emplace(7, 71));  // an entry that exists stays
  ASSERT_NE(map.find(7), nullptr);
  EXPECT_EQ(*map.find(7), 70);
  EXPECT_EQ(*map.find(-3), 30);
  EXPECT_EQ(map.size(), 2u);
  map.erase(7);
  map.erase(8);  // none: nothing happens
  EXPECT_EQ(map.find(7), nullptr);
  EXPECT_EQ(*map.find(-3), 30);
  EXPECT_EQ(map[7], 0);  // made again with a default value
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find(-3), nullptr);
}

// Against std::map through many puts and erases, with ids that collide in
// a small block and ids far apart, so that erased slots are probed past,
// reused and dropped when the block grows.
TEST(IdMapTest, AgreesWithAnOrderedMapThroughPutsAndErases) {
  IdMap<long> map;
  std::map<int, long> expected;
  std::mt19937 random(52);
  for (int step = 0; step < 20000; ++step) {
    const int id = step % 3 == 0 ? static_cast<int>(random() % 64) : 50000 + static_cast<int>(random() % 2000);
    switch (random() % 3) {
      case 0:
        map[id] = step;
        expected[id] = step;
        break;
      case 1:
        EXPECT_EQ(map.emplace(id, step), expected.emplace(id, step).second);
        break;
      default:
        map.erase(id);
        expected.erase(id);
        break;
    }
    if (step % 997 == 0) {
      ASSERT_EQ(map.size(), expected.size());
      for (const auto& entry : expected) {
        const long* found = map.find(entry.first);
        ASSERT_NE(found, nullptr) << entry.first;
        EXPECT_EQ(*found, entry.second);
      }
    }
  }
}

// Blocks of maps gone are used again by maps that grow: they hold nothing
// of their former entries.
TEST(IdMapTest, AMapGrownAfterAnotherHoldsOnlyItsOwnEntries) {
  for (int round = 0; round < 3; ++round) {
    IdMap<int> map;
    const int first = 1000 * round;
    for (int id = first; id < first + 300; ++id) map[id] = id + 1;
    for (int id = first - 1000; id < first; ++id) EXPECT_EQ(map.find(id), nullptr) << round << " " << id;
    for (int id = first; id < first + 300; ++id) {
      ASSERT_NE(map.find(id), nullptr);
      EXPECT_EQ(*map.find(id), id + 1);
    }
    EXPECT_EQ(map.size(), 300u);
  }
}

}  // namespace

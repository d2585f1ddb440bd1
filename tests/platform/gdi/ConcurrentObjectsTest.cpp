// Another thread asking about drawing objects while they are made and
// deleted sees each object's type while it lives and never again after.

#include <gtest/gtest.h>
#include <gdi/gdi.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

TEST(ConcurrentObjects, TypesAnswerWhileObjectsLiveAndNeverAfter) {
  std::atomic<HGDIOBJ> current{nullptr};
  std::atomic<HGDIOBJ> seen{nullptr};
  std::atomic<bool> done{false};
  std::vector<std::string> faults;  // kept by the reader, read after the join
  std::thread reader([&] {
    std::vector<HGDIOBJ> gone;
    size_t turn = 0;
    while (!done.load()) {
      HGDIOBJ object = current.load();
      if (object) {
        DWORD before = GetObjectType(object);
        LOGBRUSH lb{};
        int size = GetObjectW(object, sizeof lb, &lb);
        DWORD after = GetObjectType(object);
        if ((before != OBJ_BRUSH && before != 0) || (after != OBJ_BRUSH && after != 0))
          faults.push_back("a type the object never had");
        if (before == 0 && after != 0) faults.push_back("an object that came back");
        if (size != 0 && (size != static_cast<int>(sizeof lb) || lb.lbColor != RGB(1, 2, 3)))
          faults.push_back("a record the object never had");
        if (after == 0 && gone.size() < 256) gone.push_back(object);
      }
      seen.store(object);
      if (!gone.empty() && GetObjectType(gone[turn++ % gone.size()]) != 0) faults.push_back("a deleted object answered");
      // On a machine with one free core the maker runs only when this lets it.
      std::this_thread::yield();
    }
  });

  // Objects that live throughout keep some blocks of the table in use while
  // others empty and serve again.
  std::vector<HBRUSH> kept;
  for (int round = 0; round < 3000; ++round) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(nullptr, brush);
    if (round % 97 == 0) {
      kept.push_back(brush);
      continue;
    }
    current.store(brush);
    while (seen.load() != brush) std::this_thread::yield();
    ASSERT_TRUE(DeleteObject(brush));
  }
  done.store(true);
  reader.join();
  for (HBRUSH brush : kept) {
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(brush));
    EXPECT_TRUE(DeleteObject(brush));
  }
  for (size_t i = 0; i < faults.size() && i < 10; ++i) ADD_FAILURE() << faults[i];
}

// Threads making and deleting objects of different kinds at once empty the
// table's blocks and fill them again with each other's objects; a reader
// asking about the objects meanwhile hears each one's own kind, and nothing
// from an object once it has gone.
TEST(ConcurrentObjects, ObjectsOfSeveralThreadsNeverAnswerForOneAnother) {
  constexpr int kMakers = 3;
  const DWORD kinds[kMakers] = {OBJ_BRUSH, OBJ_PEN, OBJ_REGION};
  std::atomic<HGDIOBJ> current[kMakers] = {};
  std::atomic<HGDIOBJ> seen[kMakers] = {};
  std::atomic<bool> reading{true};
  std::atomic<int> making{kMakers};
  std::vector<std::thread> makers;
  for (int n = 0; n < kMakers; ++n) {
    makers.emplace_back([&, n] {
      for (int round = 0; round < 1000; ++round) {
        HGDIOBJ object = n == 0   ? static_cast<HGDIOBJ>(CreateSolidBrush(RGB(1, 2, 3)))
                         : n == 1 ? static_cast<HGDIOBJ>(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)))
                                  : static_cast<HGDIOBJ>(CreateRectRgn(0, 0, 4, 4));
        if (!object) break;
        current[n].store(object);
        // Each object is asked about at least once before it goes.
        while (reading.load() && seen[n].load() != object) std::this_thread::yield();
        DeleteObject(object);
      }
      making.fetch_sub(1);
    });
  }

  std::vector<std::string> faults;
  std::vector<HGDIOBJ> gone;
  size_t turn = 0;
  while (making.load() > 0) {
    for (int n = 0; n < kMakers; ++n) {
      HGDIOBJ object = current[n].load();
      if (!object) continue;
      const DWORD before = GetObjectType(object);
      const DWORD after = GetObjectType(object);
      if ((before != kinds[n] && before != 0) || (after != kinds[n] && after != 0))
        faults.push_back("a kind the object never had");
      if (before == 0 && after != 0) faults.push_back("an object that came back");
      if (after == 0 && gone.size() < 256) gone.push_back(object);
      seen[n].store(object);
    }
    if (!gone.empty() && GetObjectType(gone[turn++ % gone.size()]) != 0) faults.push_back("a deleted object answered");
    if (faults.size() > 10) break;
    std::this_thread::yield();
  }
  reading.store(false);
  for (std::thread& maker : makers) maker.join();
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

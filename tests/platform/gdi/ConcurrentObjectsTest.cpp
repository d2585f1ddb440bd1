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

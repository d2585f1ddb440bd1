/*
 * Checks event objects through their handles: both reset modes, waits on several events, waking
 * another thread, closed handles and named events. Most waits use a timeout of 0, which makes them
 * a poll of the current state. A successful wait also resets an automatic event, so the order of
 * the expectations matters.
 */
#include <gtest/gtest.h>
#include <kernel/errors.h>
#include <kernel/handles.h>
#include <kernel/thread.h>

#include <thread>

TEST(Events, ManualResetStaysSignalledAutoResetWakesOneWait) {
  HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE automatic = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(SetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ResetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

  // Created signalled, so the first wait succeeds and uses the signal up; the second finds
  // nothing.
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(manual));
  EXPECT_TRUE(CloseHandle(automatic));
}

TEST(Events, WaitForAnyGivesTheFirstSignalledIndexAndAllNeedsEvery) {
  HANDLE events[3];
  for (HANDLE& e : events) e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetEvent(events[2]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 0), WAIT_TIMEOUT);
  SetEvent(events[0]);
  SetEvent(events[1]);
  // With all three set the lowest index wins: 0 now, where it was 2. Manual reset keeps them set
  // for the next wait.
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 0), WAIT_OBJECT_0);
  for (HANDLE e : events) CloseHandle(e);
}

TEST(Events, AnotherThreadWakesAnEndlessWait) {
  HANDLE go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread waiter([&] {
    if (WaitForSingleObject(go, INFINITE) == WAIT_OBJECT_0) SetEvent(done);
  });
  // The signal stays until a wait takes it, so it is not lost if the thread has yet to start
  // waiting.
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(done, INFINITE), WAIT_OBJECT_0);
  // Join before closing: the thread may still be inside SetEvent when done wakes this one.
  waiter.join();
  CloseHandle(go);
  CloseHandle(done);
}

TEST(Events, ClosedAndUnknownHandlesFail) {
  HANDLE e = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  ASSERT_TRUE(CloseHandle(e));
  EXPECT_FALSE(CloseHandle(e));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
  EXPECT_FALSE(SetEvent(e));
  HANDLE fresh = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  EXPECT_NE(fresh, e) << "handle values are never reused";
  CloseHandle(fresh);
}

TEST(Events, NamedEventsAreSharedByName) {
  HANDLE a = CreateEventW(nullptr, TRUE, FALSE, L"quenby-test-event");
  // The last error tells a new event from an existing one, so it is read before any other call can
  // change it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE b = CreateEventW(nullptr, TRUE, FALSE, L"quenby-test-event");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  SetEvent(a);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
  CloseHandle(a);
  CloseHandle(b);
}

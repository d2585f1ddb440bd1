// The system's sources include ACE (through the support library's headers)
// before the Win32 surface; both must then compile and mean what they say.
#include <ace/Guard_T.h>
#include <ace/Thread_Mutex.h>

#include <gtest/gtest.h>

#include <windows.h>

TEST(WithAceHeaders, Win32NamesKeepTheirMeaningAfterAce) {
  ACE_Thread_Mutex mutex;
  ACE_Guard<ACE_Thread_Mutex> guard(mutex);
  EXPECT_EQ(MAXIMUM_WAIT_OBJECTS, 64);
  LPSECURITY_ATTRIBUTES attributes = nullptr;
  HANDLE event = CreateEventW(attributes, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_TRUE(CloseHandle(event));
}

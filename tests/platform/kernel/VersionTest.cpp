#include <gtest/gtest.h>
#include <stdlib.h>
#include <kernel/errors.h>
#include <kernel/version.h>

TEST(Version, VistaByDefaultSettableAndFromEnvironment) {
  win::resetReportedVersion();
  ::unsetenv("QUENBY_WINDOWS_VERSION");
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwMinorVersion, 0u);
  EXPECT_EQ(info.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));

  win::setReportedVersion(5, 1, 2600, VER_PLATFORM_WIN32_NT, "Service Pack 3");
  OSVERSIONINFOW wide{};
  wide.dwOSVersionInfoSize = sizeof wide;
  ASSERT_TRUE(GetVersionExW(&wide));
  EXPECT_EQ(wide.dwMajorVersion, 5u);
  EXPECT_EQ(wide.dwMinorVersion, 1u);
  EXPECT_EQ(wide.dwBuildNumber, 2600u);
  EXPECT_EQ(std::wstring(wide.szCSDVersion), L"Service Pack 3");

  ::setenv("QUENBY_WINDOWS_VERSION", "5.0.2195", 1);
  win::resetReportedVersion();
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwMajorVersion, 5u);
  EXPECT_EQ(info.dwMinorVersion, 0u);
  EXPECT_EQ(info.dwBuildNumber, 2195u);
  ::unsetenv("QUENBY_WINDOWS_VERSION");
  win::resetReportedVersion();
}

TEST(Version, WrongStructureSizeIsRefused) {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info - 1;
  SetLastError(0);
  EXPECT_FALSE(GetVersionExA(&info));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_FALSE(GetVersionExA(nullptr));
}

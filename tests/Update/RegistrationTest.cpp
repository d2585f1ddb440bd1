// Library registration through the executor: here when the class
// registrations may be written, by the helper started elevated when they
// are protected or the library is of the other word size; a helper that
// cannot be started gives false.

#include <com/registration.h>
#include <gtest/gtest.h>
#include <kernel/elevation.h>
#include <kernel/errors.h>
#include <kernel/library.h>
#include <kernel/utf8.h>
#include <sys/stat.h>

#include <atomic>

#include "InstalledHelperFixture.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/ASUWebService.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

using namespace ASUScriptEngine;

// Registers an add-in library copied into a scratch installation and checks the outcome through
// the registry, the engine's log and the fixture's count of consent questions. registerDLL first
// tries in this process and logs that result; an access or word-size failure then leads to the
// helper, whose answer becomes the return value. A test that needs refused writes calls
// protectClassRegistrations before the call it checks.
class LibraryRegistration : public UpdateTest::WithInstalledHelper {
 protected:
  LibraryRegistration()
      : library_(win::fromUtf8(inst_.write("inst/bin/AddIn.dll", VRQTest::readFile(UPDATE_TEST_ADDIN64)))) {}
  // Both registry views are listed, so a write is refused in either one.
  void protectClassRegistrations() {
    win::setProtectedRoots({inst_.file("inst")}, {win::classRegistrationsKey(false), win::classRegistrationsKey(true)});
  }
  bool registered() const { return win::isInprocServerRegistered(library_, false); }

  std::wstring library_;
};

TEST_F(LibraryRegistration, WritableRegistrationsAreChangedHereWithoutTheHelper) {
  EXPECT_TRUE(executor_.registerDLL(library_, true));
  EXPECT_TRUE(registered());
  EXPECT_FALSE(win::isInprocServerRegistered(library_, true)) << "the 64-bit build writes the 64-bit view";
  EXPECT_NE(log().find("registerDLL: register:true, result:0, File:" + win::toUtf8(library_)), std::string::npos)
      << log();
  EXPECT_TRUE(executor_.registerDLL(library_, false));
  EXPECT_FALSE(registered());
  EXPECT_EQ(consentAsked_, 0);
  EXPECT_EQ(executor_.helperProcess_, nullptr);
  EXPECT_EQ(log().find("Registration done with helper"), std::string::npos);
}

TEST_F(LibraryRegistration, ProtectedRegistrationsAreChangedByTheHelper) {
  protectClassRegistrations();
  EXPECT_TRUE(executor_.registerDLL(library_, true));
  EXPECT_EQ(consentAsked_, 1);
  EXPECT_NE(executor_.helperProcess_, nullptr);
  EXPECT_TRUE(registered());
  // 0x80070005 is the HRESULT for Win32 error 5, access denied: the refused attempt stays in the
  // log although the call as a whole succeeds.
  EXPECT_NE(log().find("registerDLL: register:true, result:0x80070005, File:"), std::string::npos) << log();
  EXPECT_NE(log().find("Registration done with helper: result: 1"), std::string::npos) << log();
}

TEST_F(LibraryRegistration, UnregisteringThroughTheHelperEndsUnregistered) {
  // Done before the protection is set, so that there is a registration to remove; otherwise the
  // check for unregistered would pass without any work.
  ASSERT_TRUE(executor_.registerDLL(library_, true));
  protectClassRegistrations();
  EXPECT_TRUE(executor_.registerDLL(library_, false));
  EXPECT_FALSE(registered());
  EXPECT_NE(log().find("registerDLL: register:false, result:0x80070005, File:"), std::string::npos) << log();
  EXPECT_NE(log().find("Registration done with helper: result: 1"), std::string::npos) << log();
  // The helper was asked to register, then to unregister.
  const std::string helperLog = VRQTest::readFile(home_.file("Update/Orrick.log"));
  // The prefix matters: a bare "registerDLL " would also match inside "unregisterDLL ". The next
  // search starts at the position found, which proves the order.
  const std::string::size_type registered = helperLog.find("Orrick: registerDLL ");
  ASSERT_NE(registered, std::string::npos) << helperLog;
  EXPECT_NE(helperLog.find("Orrick: unregisterDLL ", registered), std::string::npos) << helperLog;
}

TEST_F(LibraryRegistration, ALibraryOfTheOtherWordSizeIsLeftToTheHelpersAnswer) {
  // An ELF file of the other class: no library this process (nor this
  // helper) can load.
  std::string elf32(64, '\0');
  // The literal is split because E is a hex digit and would be read as part of \x7f. Five bytes
  // replace five, so the length stays 64; the fifth, 1, marks a 32-bit file.
  elf32.replace(0, 5, "\x7f" "ELF\x01");
  const std::wstring other = win::fromUtf8(inst_.write("inst/bin/x86.dll", elf32));
  // Cleared so that an error left by an earlier call cannot satisfy the check below.
  SetLastError(0);
  EXPECT_FALSE(executor_.registerDLL(other, true));
  // ERROR_BAD_EXE_FORMAT is 193, or 0xc1, hence the 0x800700c1 in the log.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  EXPECT_EQ(consentAsked_, 1);
  EXPECT_NE(log().find("result:0x800700c1"), std::string::npos) << log();
  EXPECT_NE(log().find("Registration done with helper: result: 0"), std::string::npos) << log();
}

TEST_F(LibraryRegistration, WithoutAHelperAProtectedRegistrationFails) {
  protectClassRegistrations();
  consent_ = false;
  EXPECT_FALSE(executor_.registerDLL(library_, true));
  EXPECT_FALSE(registered());
  EXPECT_EQ(executor_.helperProcess_, nullptr);
  EXPECT_EQ(log().find("Registration done with helper"), std::string::npos);
}

// The registrations stay writable here: a file that is not there is no reason to ask for consent.
TEST_F(LibraryRegistration, AMissingLibraryFailsWithoutTheHelper) {
  EXPECT_FALSE(executor_.registerDLL(win::fromUtf8(inst_.file("inst/bin/none.dll")), true));
  EXPECT_EQ(consentAsked_, 0);
}

}  // namespace

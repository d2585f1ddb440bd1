// The client's options: the option table, values taken from the next
// argument or from the option itself, and the errors that are only logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shell/CommandLineArgs.h"
#include "support/CaptureLogger.h"

namespace {

VRQ::CommandLineArgs parse(std::vector<const wchar_t*> arguments) {
  arguments.insert(arguments.begin(), L"/opt/quenby/bin/quenby");
  VRQ::CommandLineArgs args;
  args.parse(static_cast<int>(arguments.size()), arguments.data());
  return args;
}

TEST(CommandLineArgs, FlagOptions) {
  struct Case {
    const wchar_t* argument;
    bool showProfileMgr, registerServer, alreadyRunning, noOlvaran;
  };
  const Case cases[] = {
      {L"-showProfileMgr", true, false, false, false},
      {L"/showProfileMgr", true, false, false, false},
      {L"-ShowProfileMgr", false, false, false, false},  // names are compared as written
      {L"-showProfileMgrs", false, false, false, false},  // exact, not a prefix
      {L"-Register", false, true, false, false},
      {L"-alreadyRunning", false, false, true, false},
      {L"-noOlvaran", false, false, false, true},
      {L"-noOlvaranPlease", false, false, false, true},  // a prefix test
      {L"showProfileMgr", false, false, false, false},
      {L"-", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.argument, c.argument + std::wcslen(c.argument)));
    const VRQ::CommandLineArgs args = parse({c.argument});
    EXPECT_EQ(c.showProfileMgr, args.showProfileMgr());
    EXPECT_EQ(c.registerServer, args.registerServer());
    EXPECT_EQ(c.alreadyRunning, args.alreadyRunning());
    EXPECT_EQ(c.noOlvaran, args.noOlvaran());
  }
}

TEST(CommandLineArgs, TheProgramItselfIsNeverAnOption) {
  const wchar_t* argv[] = {L"-Register"};
  VRQ::CommandLineArgs args;
  args.parse(1, argv);
  EXPECT_FALSE(args.registerServer());
}

TEST(CommandLineArgs, ASlashStartsAnOptionOnlyWhereItCannotBeAPath) {
  EXPECT_EQ(L"Register", VRQ::CommandLineArgs::optionWord(L"/Register"));
  EXPECT_EQ(L"", VRQ::CommandLineArgs::optionWord(L"/home/alice/profiles"));
  EXPECT_EQ(L"", VRQ::CommandLineArgs::optionWord(L"/tmp"));  // an existing folder
  // A profile that lives at an absolute path is the value of -profile, not an option.
  const VRQ::CommandLineArgs args = parse({L"-profile", L"/srv/profiles/Home"});
  EXPECT_EQ(L"/srv/profiles/Home", args.profileName());
}

TEST(CommandLineArgs, MutexTextsComeFromTheNextArgument) {
  VRQ::CommandLineArgs args = parse({L"-mutexHandle", L"1234", L"-mutexProcessId", L"5678"});
  EXPECT_EQ(L"1234", args.mutexHandle());
  EXPECT_EQ(L"5678", args.mutexProcessId());

  // A consumed value is not examined as an option.
  args = parse({L"-mutexHandle", L"-Register"});
  EXPECT_EQ(L"-Register", args.mutexHandle());
  EXPECT_FALSE(args.registerServer());
}

TEST(CommandLineArgs, CreateProfileFields) {
  VRQ::CommandLineArgs args = parse({L"-createprofile:Home,alice,corp,5060,proxy1"});
  EXPECT_TRUE(args.createProfile());
  EXPECT_EQ(L"Home", args.profileName());
  EXPECT_EQ(L"alice", args.userName());
  EXPECT_EQ(L"corp", args.domain());
  EXPECT_EQ(L"5060", args.udpPort());
  EXPECT_EQ(L"proxy1", args.proxyAddress());
  EXPECT_EQ(L"", args.connectionSpeed());

  args = parse({L"-createprofile:Home,alice,corp,5060,proxy1,hi,5061,5062,extra"});
  EXPECT_EQ(L"hi", args.connectionSpeed());
  EXPECT_EQ(L"5061", args.tlsPort());
  EXPECT_EQ(L"5062", args.tcpPort());

  // A complete createprofile keeps its profile; the next argument is not consumed.
  args = parse({L"-createprofile:Home,alice,corp,5060,proxy1", L"-profile", L"-noOlvaran"});
  EXPECT_EQ(L"Home", args.profileName());
  EXPECT_TRUE(args.noOlvaran());
}

TEST(CommandLineArgs, LocaleIdIsHexadecimal) {
  struct Case {
    const wchar_t* argument;
    int32_t lcid;
    bool given;
  };
  const Case cases[] = {
      {L"-lcid=409", 1033, true},
      {L"-lcid=0x409", 1033, true},
      {L"-lcid=", 0, true},
      {L"-lcid=40x", 64, false},  // the number read is kept, but it does not count
      {L"-lcid=1FFFFFFFF", INT32_MAX, false},
  };
  for (const Case& c : cases) {
    const VRQ::CommandLineArgs args = parse({c.argument});
    EXPECT_EQ(c.lcid, args.lcid());
    EXPECT_EQ(c.given, args.lcidGiven());
  }
}

TEST(CommandLineArgs, ErrorsAreLoggedAndIgnored) {
  struct Case {
    std::vector<const wchar_t*> arguments;
    const char* line;  // null: nothing is logged
  };
  const Case cases[] = {
      {{L"-mutexHandle"}, "Not enough arguments when parsing mutexHandle"},
      {{L"-mutexProcessId"}, "Not enough arguments when parsing mutexProcessId"},
      {{L"-createprofile:Home,alice,corp,5060"}, "Not enough arguments when parsing createprofile"},
      {{L"-profile"}, "Not enough arguments when parsing profile"},
      {{L"-lcid"}, "Not enough arguments when parsing lcid"},
      {{L"-lcid=40x"}, "Problem converting lcid parameter"},
      {{L"-createprofile"}, nullptr},
      {{L"-unknownOption"}, nullptr},
  };
  for (const Case& c : cases) {
    VRQTest::ScopedCapture capture("ERROR");
    const VRQ::CommandLineArgs args = parse(c.arguments);
    EXPECT_FALSE(args.createProfile());
    EXPECT_TRUE(args.mutexHandle().empty());
    EXPECT_TRUE(args.profileName().empty());
    if (c.line != nullptr) {
      EXPECT_TRUE(capture.logger().contains(c.line)) << c.line;
    } else {
      EXPECT_TRUE(capture.logger().lines().empty());
    }
  }
}

}  // namespace

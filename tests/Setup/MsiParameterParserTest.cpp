#include <gtest/gtest.h>

#include "Setup/MsiParameterParser.h"

namespace {

struct Case {
  const wchar_t* parameters;
  const wchar_t* commandLine;
  const wchar_t* logFile;
  bool logAppends;
};

TEST(MsiParameterParser, KeepsPropertiesAndTakesOutWhatSetupControls) {
  const Case cases[] = {
      {L"", L"", L"", false},
      {L"/qn INSTALLDIR=\"C:\\Program Files\\Orvelle\" /norestart",
       L"INSTALLDIR=\"C:\\Program Files\\Orvelle\" RebootYesNo=No REBOOT=ReallySuppress ", L"", false},
      {L"A=\"x y\" B=\"z w\" C=1", L"A=\"x y\" B=\"z w\" C=1 ", L"", false},
      {L"/L*v c:\\setup.log ALLUSERS=1", L"ALLUSERS=1 ", L"c:\\setup.log", false},
      {L"ALLUSERS=1 /L", L"ALLUSERS=1 ", L"", false},
      {L"/L*v \"c:\\my logs\\setup.log\" X=1", L"X=1 ", L"\"c:\\my logs\\setup.log\"", false},
      {L"A=1 B=\"unpaired C=3", L"A=1 ", L"", false},
      {L"A=1  B=2", L"A=1  B=2 ", L"", false},
      {L"/QN /NORESTART A=1", L"A=1 ", L"", false},
      {L"/l*v c:\\setup.log A=1", L"c:\\setup.log A=1 ", L"", false},
      {L"/x /passive A=1", L"A=1 ", L"", false},
      // "+" among the modes, wherever it stands, adds to the log.
      {L"/L+*v c:\\setup.log A=1", L"A=1 ", L"c:\\setup.log", true},
      {L"/L*v+ c:\\setup.log", L"", L"c:\\setup.log", true},
      {L"/L+", L"", L"", true},
      {L"/l+*v c:\\setup.log", L"c:\\setup.log ", L"", false},
  };
  for (const Case& c : cases) {
    VRQ::Setup::MsiParameterParser parser(c.parameters);
    EXPECT_EQ(parser.getCommandLine(), c.commandLine) << c.parameters;
    EXPECT_EQ(parser.getLogFilename(), c.logFile) << c.parameters;
    EXPECT_EQ(parser.getLogAppends(), c.logAppends) << c.parameters;
  }
  EXPECT_EQ(std::wstring(L"RebootYesNo=No REBOOT=ReallySuppress ").size(), 37u);
}

}  // namespace

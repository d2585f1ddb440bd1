#include <gtest/gtest.h>

#include "Setup/MsiParameterParser.h"

namespace {

struct Case {
  const wchar_t* parameters;
  const wchar_t* commandLine;
  const wchar_t* logFile;
};

TEST(MsiParameterParser, KeepsPropertiesAndTakesOutWhatSetupControls) {
  const Case cases[] = {
      {L"", L"", L""},
      {L"/qn INSTALLDIR=\"C:\\Program Files\\Orvelle\" /norestart",
       L"INSTALLDIR=\"C:\\Program Files\\Orvelle\" RebootYesNo=No REBOOT=ReallySuppress ", L""},
      {L"A=\"x y\" B=\"z w\" C=1", L"A=\"x y\" B=\"z w\" C=1 ", L""},
      {L"/L*v c:\\setup.log ALLUSERS=1", L"ALLUSERS=1 ", L"c:\\setup.log"},
      {L"ALLUSERS=1 /L", L"ALLUSERS=1 ", L""},
      {L"/L*v \"c:\\my logs\\setup.log\" X=1", L"X=1 ", L"\"c:\\my logs\\setup.log\""},
      {L"A=1 B=\"unpaired C=3", L"A=1 ", L""},
      {L"A=1  B=2", L"A=1  B=2 ", L""},
      {L"/QN /NORESTART A=1", L"A=1 ", L""},
      {L"/l*v c:\\setup.log A=1", L"c:\\setup.log A=1 ", L""},
      {L"/x /passive A=1", L"A=1 ", L""},
  };
  for (const Case& c : cases) {
    VRQ::Setup::MsiParameterParser parser(c.parameters);
    EXPECT_EQ(parser.getCommandLine(), c.commandLine) << c.parameters;
    EXPECT_EQ(parser.getLogFilename(), c.logFile) << c.parameters;
  }
  EXPECT_EQ(std::wstring(L"RebootYesNo=No REBOOT=ReallySuppress ").size(), 37u);
}

}  // namespace

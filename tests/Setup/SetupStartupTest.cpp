// Setup's start-up: the command line, the installer parameters, the culture
// of the run and the install folder.

#include <gtest/gtest.h>

#include <cstdlib>

#include <afxwin.h>
#include <kernel/cmdline.h>
#include <kernel/elevation.h>
#include <kernel/registry.h>
#include <kernel/utf8.h>
#include <win/testing.h>
#include <win/modal.h>

#include "Misc/ResourcesManager.h"
#include "SetupWorld.h"
#include "Setup/ExtractionManager.h"
#include "Setup/PageManager.h"
#include "support/CaptureLogger.h"

namespace {

using SetupTest::SetupWorld;
using VRQ::Setup::MsiUnableToParseParametersException;

struct ScopedVariable {
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (had_) {
      ::setenv(name_, old_.c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  bool had_ = false;
  std::string old_;
};

using Startup = SetupWorld;

// One "/v" argument holding `parameters`, quoted as a shell of the platform would.
std::wstring v(const std::wstring& parameters) { return win::quoteArgument(L"/v" + parameters); }

TEST_F(Startup, TheCommandLineGivesTheSilentSwitchAndTheInstallerParameters) {
  const struct {
    const wchar_t* arguments;
    bool silent;
    const wchar_t* parameters;
  } cases[] = {
      {L"", false, L""},
      {L"/s", true, L""},
      {L"/S", false, L""},
      {L"/s1", false, L""},
      {L"/VINSTALLDIR=x", false, L""},
      {L"/vX /s", false, L"X"},
      {L"/s /vINSTALLDIR=D:\\Apps", true, L"INSTALLDIR=D:\\Apps"},
      {L"/v", false, L""},
      {L"\"/vINSTALLDIR=\\\"C:\\My Apps\\\\\\\" ALLUSERS=1\"", false, L"INSTALLDIR=\"C:\\My Apps\\\" ALLUSERS=1"},
  };
  for (const auto& c : cases) {
    SetupTest::SetupWorld::app_.reset(new VRQ::Setup::SetupApplication());
    commandLine(c.arguments);
    EXPECT_EQ(app_->isSilent(), c.silent) << win::toUtf8(c.arguments);
    EXPECT_EQ(app_->getMsiParameters(), c.parameters) << win::toUtf8(c.arguments);
  }
}

TEST_F(Startup, EnvironmentVariablesInTheParametersAreExpanded) {
  ScopedVariable temp("TEMP", "/var/tmp");
  ScopedVariable empty("SETUP_EMPTY", "");
  ScopedVariable unset("SETUP_UNSET", nullptr);
  EXPECT_EQ(app_->parseEnvVars(L"A%TEMP%B"), L"A/var/tmpB");
  EXPECT_EQ(app_->parseEnvVars(L"100% sure"), L"100% sure");
  EXPECT_EQ(app_->parseEnvVars(L"%TEMP%%TEMP%"), L"/var/tmp/var/tmp");
  EXPECT_EQ(app_->parseEnvVars(L"x%SETUP_EMPTY%y%TEMP%"), L"x%SETUP_EMPTY%y/var/tmp")
      << "an empty value leaves the reference";
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_THROW(app_->parseEnvVars(L"%SETUP_UNSET%"), MsiUnableToParseParametersException);
  EXPECT_EQ(capture.logger().linesWith("Throwing MsiUnableToParseParametersException() : ").size(), 1u);
}

// With the wizard the failure is told in a box; a silent run, which nobody
// watches, logs it instead.
TEST_F(Startup, AnUnsetVariableEndsTheRunWithABoxOrALogLineAndFailure) {
  ScopedVariable unset("SETUP_UNSET", nullptr);
  for (const bool silent : {false, true}) {
    app_.reset(new VRQ::Setup::SetupApplication());
    app_->setCommandLine(std::wstring(L"setup ") + (silent ? L"/s " : L"") + L"/vINSTALLDIR=%SETUP_UNSET%");
    std::wstring shown;
    win::ScopedModalAnswer answer([&shown](win::ModalLoop& loop) {
      shown = loop.description;
      loop.end(IDOK);
    });
    VRQTest::ScopedCapture capture("ERROR");
    EXPECT_FALSE(app_->InitInstance());
    EXPECT_EQ(shown, silent ? L"" : L"Unable to parse MSI parameters.") << silent;
    EXPECT_EQ(capture.logger().contains("Silent run: Unable to parse MSI parameters."), silent);
    EXPECT_EQ(app_->ExitInstance(), 1603);
  }
}

TEST_F(Startup, AnInstallFolderWithAQuoteIsRefused) {
  // Between the quotes of INSTALLDIR="%s" it would end the value and add
  // properties of its own, whether written there or brought by a variable.
  ScopedVariable quoted("SETUP_QUOTED", "C:\\x\" REMOVE=ALL X=\"");
  ScopedVariable plain("SETUP_PLAIN", "C:\\Apps");
  const struct {
    const wchar_t* parameters;
    bool refused;
  } cases[] = {
      {L"INSTALLDIR=C:\\x\" REMOVE=ALL", true},
      {L"INSTALLDIR=\"%SETUP_QUOTED%\"", true},
      {L"INSTALLDIR=%SETUP_QUOTED%", true},
      {L"A=1 INSTALLDIR=\"D:\\%SETUP_QUOTED%\" B=2", true},
      {L"INSTALLDIR=\"C:\\a b\" X=1", false},
      {L"INSTALLDIR=\"%SETUP_PLAIN%\\a b\" X=1", false},
  };
  for (const auto& c : cases) {
    app_.reset(new VRQ::Setup::SetupApplication());
    if (c.refused) {
      EXPECT_THROW(commandLine(v(c.parameters)), MsiUnableToParseParametersException) << win::toUtf8(c.parameters);
    } else {
      EXPECT_NO_THROW(commandLine(v(c.parameters))) << win::toUtf8(c.parameters);
    }
  }
  EXPECT_EQ(app_->takeMsiParameter(L"INSTALLDIR"), L"C:\\Apps\\a b");
}

TEST_F(Startup, TakingAPropertyRemovesItFromTheParameters) {
  const struct {
    const wchar_t* parameters;
    const wchar_t* name;
    const wchar_t* value;
    const wchar_t* left;
  } cases[] = {
      {L"A=1 INSTALLDIR=D:\\App B=2", L"INSTALLDIR", L"D:\\App", L"A=1 B=2"},
      {L"A=1 INSTALLDIR=\"D:\\My App\" B=2", L"INSTALLDIR", L"D:\\My App", L"A=1  B=2"},
      {L"installdir=D:\\App", L"INSTALLDIR", L"D:\\App", L""},
      {L"A=1 INSTALLDIR=\"D:\\open", L"INSTALLDIR", L"D:\\open", L"A=1 "},
      {L"A=1", L"INSTALLDIR", L"", L"A=1"},
      {L"ADDCHECK= X=1", L"ADDCHECK", L"", L"X=1"},
  };
  for (const auto& c : cases) {
    app_.reset(new VRQ::Setup::SetupApplication());
    commandLine(v(c.parameters));
    ASSERT_EQ(app_->getMsiParameters(), c.parameters);
    EXPECT_EQ(app_->takeMsiParameter(c.name), c.value) << win::toUtf8(c.parameters);
    EXPECT_EQ(app_->getMsiParameters(), c.left) << win::toUtf8(c.parameters);
  }
}

void setLanguageValue(const std::wstring& value, bool withNull) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Corvane\\Corvane Orvelle", 0, nullptr, 0, KEY_ALL_ACCESS,
                            static_cast<SECURITY_ATTRIBUTES*>(nullptr), &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, L"Language", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + (withNull ? 1 : 0)) * sizeof(wchar_t)));
  RegCloseKey(key);
}

struct Cultures : SetupWorld {
  // Start-up up to the culture, with `languages` in standard.icf.
  std::wstring culture(const std::wstring& arguments, const std::string& languages) {
    app_.reset(new VRQ::Setup::SetupApplication());
    commandLine(arguments);
    const std::string icf = scratch_.write("standard.icf", "[skininfo]\nproductName=Corvane Orvelle\n"
                                                           "manufacturerName=Corvane\nlanguages=" + languages + "\n");
    app_->readProductDescription(win::fromUtf8(icf));
    EXPECT_TRUE(app_->initializeCultures(win::fromUtf8(icf)));
    return app_->getCurrentCultureCode();
  }
};

TEST_F(Cultures, TheCultureComesFromTheParametersTheRegistryOrTheSystem) {
  VRQ::Data::ResourcesManager::instance().setCurrentLocale(L"fr_FR", L"", L"");
  EXPECT_EQ(culture(L"/vTRANSFORMS=de.mst", "en,de"), L"de");
  EXPECT_EQ(app_->getMsiParameters(), L"");
  EXPECT_EQ(culture(v(L"A=1 TRANSFORMS=it.mst"), "en,fr"), L"fr") << "an unsupported one: the system's";
  EXPECT_EQ(app_->getMsiParameters(), L"A=1 ");
  setLanguageValue(L"es_ES", false);
  EXPECT_EQ(culture(L"", "en,es_ES,fr"), L"es_ES") << "the registry before the system";
  setLanguageValue(L"es_ES", true);
  EXPECT_EQ(culture(L"", "en,es_ES,fr"), L"es_ES") << "with its terminating null";
  setLanguageValue(L"es_ES_X", false);
  EXPECT_EQ(culture(L"", "en,es_ES,fr"), L"fr") << "seven characters are ignored";
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Corvane\\Corvane Orvelle");

  VRQ::Data::ResourcesManager::instance().setCurrentLocale(L"pt_BR", L"", L"");
  EXPECT_EQ(culture(L"", "en,pt"), L"pt");
  VRQ::Data::ResourcesManager::instance().setCurrentLocale(L"sv_SE", L"", L"");
  EXPECT_EQ(culture(L"", "de,fr"), L"en") << "even when en is not listed";
  VRQ::Data::ResourcesManager::instance().setCurrentLocale(L"en_US", L"", L"");
  EXPECT_EQ(culture(L"", "de, en"), L"en") << "entries are trimmed for the comparison";
  EXPECT_EQ(app_->getSupportedCultures(), (std::vector<std::wstring>{L"de", L" en"}));
}

TEST_F(Cultures, TheTablesAreTheDefaultOneThenTheCulturesFoundWhateverTheirCase) {
  usePayloads();
  startUpTo(false);
  const std::string files = win::toUtf8(VRQ::Setup::ExtractionManager::instance().getSetupFilesPath());
  VRQTest::writeFile(files + "strings.default.properties", "A=default a\nB=default b\n");
  VRQTest::writeFile(files + "Strings.DE.properties", "B=deutsch b\n");
  VRQ::Data::ResourcesManager::instance().setCurrentLocale(L"de_DE", L"", L"");
  ASSERT_TRUE(app_->initializeCultures(win::fromUtf8(files + "standard.icf")));
  EXPECT_EQ(app_->getCurrentCultureCode(), L"de");
  EXPECT_EQ(VRQ::Data::ResourcesManager::instance().getString(L"A"), L"default a");
  EXPECT_EQ(VRQ::Data::ResourcesManager::instance().getString(L"B"), L"deutsch b");
  VRQ::Data::ResourcesManager::instance().setCurrentLocale(L"en_US", L"", L"");
}

struct ScopedProgramFiles : ScopedVariable {
  explicit ScopedProgramFiles(const char* value) : ScopedVariable("QUENBY_PROGRAM_FILES", value) {}
};

TEST_F(Startup, TheProgramFilesFolderComesFromTheShellFolderLibrary) {
  {
    ScopedProgramFiles named("/srv/programs/");
    EXPECT_EQ(app_->computeProgramFilesPath(), L"/srv/programs");
  }
  ScopedProgramFiles none(nullptr);
  ScopedVariable home("HOME", "/home/someone");
  EXPECT_EQ(app_->computeProgramFilesPath(), ::geteuid() == 0 ? L"/opt" : L"/home/someone/.local/opt");
}

TEST_F(Startup, TheAdministratorTestFollowsTheTokenOfThePlatform) {
  win::fixAdminAnswer(0);
  EXPECT_FALSE(app_->isAdministrator());
  win::fixAdminAnswer(1);
  EXPECT_TRUE(app_->isAdministrator());
  win::fixAdminAnswer(-1);
}

}  // namespace

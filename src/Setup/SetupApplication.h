#pragma once
// Setup's application object: its start-up does everything before the
// wizard is on screen (command line, setup files, product description,
// language, prerequisites, install folder) and, in a silent run, the whole
// installation. It keeps the facts of the run that the rest of Setup reads.
//
// The exit code tells the outcome: 0 installed, 1602 cancelled by the user,
// 1603 failed.

#include <mfc/CWinApp.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Setup/SetupExceptions.h"

namespace VRQ {

class ActionWindow;

namespace Setup {

class SetupApplication : public CWinApp {
 public:
  enum ExitCode { ExitInstalled = 0, ExitCancelled = 1602, ExitFailed = 1603 };

  SetupApplication();
  ~SetupApplication() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  // Reads the command line (m_lpCmdLine, program first); throws
  // MsiUnableToParseParametersException.
  virtual void parseCommandLine();

  // The command line the run reads, program first (the program's main sets it).
  void setCommandLine(const std::wstring& commandLine);

  std::wstring getProductName() const;
  std::wstring getManufacturerName() const;
  std::vector<std::wstring> getSupportedCultures() const;
  std::wstring getCurrentCultureCode() const;
  ActionWindow* getActionWindow() const;
  std::wstring getPathToMsi() const;
  std::wstring getPathToInformation() const;
  std::wstring getPathToLicense() const;
  bool isSilent() const;
  std::wstring getMsiParameters() const;

  bool setCurrentCultureCode(const std::wstring& code);
  std::wstring takeMsiParameter(const std::wstring& name);
  // The value the installer's parameters give `name`, left where it is.
  std::wstring msiParameter(const std::wstring& name) { return msiParameterOf(msiParameters_, name); }
  std::wstring computeProgramFilesPath();
  bool getIsWindows2kOrHigher();
  bool isAdministrator();

  // Steps of start-up, also run on their own.
  std::wstring parseEnvVars(const std::wstring& text);
  // The product and manufacturer names of standard.icf.
  void readProductDescription(const std::wstring& icfFile);
  bool initializeCultures(const std::wstring& icfFile);
  void initializeCultureFromSystem();
  bool loadResources();
  // The culture code stored under the product's key ("Language"), or empty.
  std::wstring readLanguageValue();

  // The UI thread's action window of the run (start-up makes it).
  void createActionWindow();
  // Where the product package lies (start-up sets it from the setup files).
  void setPathToMsi(const std::wstring& path) { pathToMsi_ = path; }

  // How the language is chosen in a run with a user interface: the chooser
  // by default; false when the user cancelled. Tests choose without it.
  using CultureChoice = std::function<bool(std::wstring& chosen)>;
  static void setCultureChoice(CultureChoice choice);

  // The outcome so far (the install run and the wizard set it).
  void setExitCode(int code) { exitCode_ = code; }
  int getExitCode() const { return exitCode_; }

 private:
  BOOL startUp();
  // The setup files could not be written or unpacked.
  void tellUnableToExtract();
  // What takeMsiParameter would take out of `parameters`, which stay as they are.
  std::wstring msiParameterOf(const std::wstring& parameters, const std::wstring& name);

  std::wstring pathToMsi_;
  std::wstring currentCultureCode_;
  std::wstring pathToInformation_;
  std::wstring pathToLicense_;
  std::wstring readmeFile_;
  std::wstring licenseFile_;
  std::wstring productName_;
  std::wstring manufacturerName_;
  std::vector<std::wstring> supportedCultures_;
  std::wstring msiParameters_;
  bool silent_;
  std::unique_ptr<ActionWindow> actionWindow_;
  std::wstring commandLine_;
  int exitCode_;
  bool comInitialized_;
};

// The application object of the running Setup.
SetupApplication& theSetupApp();

// A failure that a box tells the person running Setup. A silent run has no
// one to click it (and may have no screen): there the text goes to the log
// and to standard error instead, and the answer is true. False when the box
// is to be shown.
bool logInsteadOfBox(const std::wstring& text);

}  // namespace Setup
}  // namespace VRQ

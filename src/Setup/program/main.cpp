// Setup: installs the client from the payloads it carries.

#include <afxwin.h>
#include <kernel/cmdline.h>
#include <kernel/exitprocess.h>
#include <kernel/process.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Misc/ProgramStart.h"
#include "Misc/StringUtils.h"
#include "Setup/ExtractionManager.h"
#include "Setup/PageManager.h"
#include "Setup/SetupApplication.h"
#include "display/Display.h"

VRQ::Setup::SetupApplication theApp;

int main(int argc, char** argv) {
  VRQ::initProgram();
  const bool screen = display::installFromEnvironment(true) == display::Kind::X11;
  std::vector<std::wstring> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(VRQ::fromCurrentCodePage(argv[i]));
  theApp.setCommandLine(win::joinCommandLine(arguments));
  try {
    theApp.parseCommandLine();
  } catch (const VRQ::Setup::MsiUnableToParseParametersException&) {
    // Start-up reports it.
  }
  // Without a screen the wizard would wait for a user who cannot see it.
  const char* chosen = std::getenv("QUENBY_DISPLAY");
  if (!theApp.isSilent() && !screen && (chosen == nullptr || std::strcmp(chosen, "headless") != 0)) {
    std::fprintf(stderr, "setup: no X11 screen: set DISPLAY, or install silently with /s\n");
    ExitProcess(VRQ::Setup::SetupApplication::ExitFailed);
  }
  const int code = AfxWinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
  VRQ::Setup::PageManager::destroyInstance();
  // The process's end takes the temporary folder with it.
  VRQ::Setup::ExtractionManager::destroyInstance();
  // 1602 and 1603 whole for a parent of this platform; their low byte for a shell.
  ExitProcess(static_cast<UINT>(code));
}

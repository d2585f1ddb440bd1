// Olvaran, the update launcher: carries the update waiting in the update
// scratch folder into the installation, then starts the client. Its exit
// status is the run's result.

#include <kernel/exitprocess.h>
#include <kernel/paths.h>
#include <kernel/process.h>

#include <string>
#include <vector>

#include "Update/FileUtils.h"
#include "Update/Logger.h"
#include "Update/Olvaran/OlvaranExecutor.h"
#include "Update/TextHelpers.h"
#include "display/Display.h"

int main(int argc, char** argv) {
  // It asks the update helper through a socket, which may close first.
  win::ignoreBrokenPipes();
  const bool onScreen = display::installFromEnvironment(true) == display::Kind::X11;
  wchar_t program[4096] = {};
  const DWORD length = GetModuleFileNameW(nullptr, program, 4096);
  const std::wstring installation = FileUtils::installationOf(std::wstring(program, length));
  std::vector<std::wstring> options;
  for (int i = 1; i < argc; ++i) options.push_back(fromUtf8(argv[i]));
  // The client's update scratch folder, where its engine log is kept too.
  const std::wstring scratch = fromUtf8(win::userDataFolder()) + L"/ASU/";
  FileUtils::createDirectories(scratch);
  ASUScriptEngine::initLogger(toUtf8(scratch + L"Olvaran.log"));
  int result = 0;
  {
    ASUScriptEngine::OlvaranExecutor executor(installation, options);
    executor.setRefusalsTold(onScreen);
    result = executor.runUpdate(scratch);
  }
  delete ASUScriptEngine::logger;
  ASUScriptEngine::logger = nullptr;
  return result;
}

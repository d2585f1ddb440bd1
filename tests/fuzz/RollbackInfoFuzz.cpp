// Arbitrary bytes as the information file of a rollback store that an
// interrupted update left, recovered by the next run of the update program:
// the store's block folder holds the file and two saved files, the
// installation the files a run had put there. "%HOME%" in the bytes stands
// for the user's data folder (where the installation lies), so that the
// fuzzer reaches folders an update may change. Nothing may crash, hang or
// leak, and nothing outside the user's data folder may change: the run is
// held there, and the check below ends the fuzzer on a file gone from a
// folder beside it.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/Logger.h"
#include "Update/TextHelpers.h"

namespace {

using namespace ASUScriptEngine;

// Asks nobody, launches nothing and starts no helper.
class QuietExecutor : public ASUScriptExecutor {
 public:
  explicit QuietExecutor(const std::string& home) {
    helperFileName = L"Orrick";
    moduleFolder_ = fromUtf8(home + "/inst/bin/");
    setHelperPath(fromUtf8(home + "/no-helper/Orrick"));
  }
  MessageAnswer askUser(const std::wstring&, const std::wstring&, MessageButtons buttons, int,
                        UpdateScript*) override {
    return buttons == ButtonsOk ? AnswerOk : AnswerNo;
  }
  bool launch(const std::wstring&, UpdateScript&) override { return false; }
  bool runPlugin(const std::wstring&, UpdateScript&) override { return false; }
};

void put(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string replaced(std::string text, const std::string& mark, const std::string& by) {
  for (std::string::size_type at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string top = fuzzFolder("rollback_info");
  // The user's data folder, and beside it what no update may touch.
  static const std::string home = top + "/home";
  static const std::string beside = top + "/beside/victim.dll";
  static Logger* log = [] {
    ::setenv("QUENBY_HOME", home.c_str(), 1);
    ::unsetenv("QUENBY_WINDOWS_FOLDER");
    auto* logger = new Logger;
    logger->open("/dev/null", true);
    ASUScriptEngine::logger = logger;
    return logger;
  }();
  (void)log;
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  put(beside, "not the update's");
  put(home + "/inst/bin/a.dll", "new a");
  put(home + "/inst/bin/sub/b.dll", "new b");
  put(home + "/inst/asurollback/00000/a.dll", "saved a");
  put(home + "/inst/asurollback/00000/sub/b.dll", "saved b");
  put(home + "/inst/asurollback/00000/~rollbackInfo.txt",
      replaced(std::string(reinterpret_cast<const char*>(data), size), "%HOME%", home));
  put(home + "/scratch/Olvaran.script", "");
  {
    QuietExecutor executor(home);
    executor.run(fromUtf8(home + "/scratch/Olvaran.script"), fromUtf8(home + "/scratch/"),
                 fromUtf8(home + "/inst/asurollback"), L"", true);
  }
  std::ifstream kept(beside, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  if (bytes != "not the update's") std::abort();
  return 0;
}

#pragma once
// A world for update runs: an installation below the user's data folder
// with a reference helper program signed by the test signer, an update
// scratch folder with its script and signed archives, and an executor
// derived the way an embedding program derives one: it sets a progress
// listener for the archive check, answers the user's questions from a
// list, and notes what it was asked and what it launched.

#include <kernel/utf8.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SignatureFixture.h"
#include "Signing.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/Logger.h"
#include "Update/UpdateScript.h"

namespace UpdateTest {

// The archive check's listener: the check runs while it waits for nothing.
class QuietListener : public SignedJAR::ProgressListener {
 public:
  bool isCancelRequested() override { return false; }
  void run() override {}
  int finish() override { return 0; }
  void step() override {}
  void setTotal(int) override {}
  void setText(const std::wstring&) override {}
  void setPhase(int) override {}
};

class RunExecutor : public ASUScriptEngine::ASUScriptExecutor {
 public:
  using ASUScriptExecutor::moduleFolder_;
  using ASUScriptExecutor::rollbackCounter_;
  using ASUScriptExecutor::rollbackFailed_;
  using ASUScriptExecutor::rollbackRoot_;
  using ASUScriptExecutor::workFolder_;

  // Answers in order; when they run out, OK boxes get OK and questions No.
  std::deque<ASUScriptEngine::MessageAnswer> answers;
  std::vector<std::wstring> asked;
  std::vector<std::wstring> launched;
  bool launchAnswer = true;
  // False: the base's hooks, no listener, as the client's own executor.
  bool withListener = true;
  std::wstring pluginPath;
  bool netStepsFail = false;
  // Called before each move; a result other than Done is answered instead.
  std::function<FileUtils::FileResult(const std::wstring&, const std::wstring&)> beforeMove;
  std::vector<std::wstring> foldersMade;
  // (mode, file name) of every file step.
  std::vector<std::pair<int, std::wstring>> fileSteps;

  ASUScriptEngine::MessageAnswer askUser(const std::wstring& text, const std::wstring&,
                                         ASUScriptEngine::MessageButtons buttons, int,
                                         ASUScriptEngine::UpdateScript*) override {
    asked.push_back(text);
    if (!answers.empty()) {
      const ASUScriptEngine::MessageAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return buttons == ASUScriptEngine::ButtonsOk ? ASUScriptEngine::AnswerOk : ASUScriptEngine::AnswerNo;
  }
  void onScriptParsed(ASUScriptEngine::UpdateScript& script) override {
    if (withListener) script.archives.setProgressListener(&listener_);
    script.pluginPath = pluginPath;
  }
  bool launch(const std::wstring& command, ASUScriptEngine::UpdateScript&) override {
    launched.push_back(command);
    return launchAnswer;
  }
  bool runNetServiceSteps(ASUScriptEngine::UpdateScript& script, bool& reboot) override {
    return !netStepsFail && ASUScriptExecutor::runNetServiceSteps(script, reboot);
  }
  FileUtils::FileResult moveFile(const std::wstring& source, const std::wstring& target) override {
    if (beforeMove) {
      const FileUtils::FileResult answer = beforeMove(source, target);
      if (answer != FileUtils::Done) return answer;
    }
    return ASUScriptExecutor::moveFile(source, target);
  }
  bool createDir(const std::wstring& folder) override {
    foldersMade.push_back(folder);
    return ASUScriptExecutor::createDir(folder);
  }
  int processFile(ASUScriptEngine::BlockFile& file, ASUScriptEngine::FileBlock& block,
                  ASUScriptEngine::UpdateScript& script) override {
    fileSteps.emplace_back(script.mode, file.name);
    return ASUScriptExecutor::processFile(file, block, script);
  }

 private:
  QuietListener listener_;
};

// In a forked child: becomes the program of the first argument, with them
// all; 127 when it cannot.
[[noreturn]] inline void execArguments(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(&argument[0]);
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  std::_Exit(127);
}

// A folder's tree: every file's bytes and every folder (as "/"), by
// relative path.
typedef std::map<std::string, std::string> Tree;

inline Tree treeOf(const std::string& root, const std::vector<std::string>& leaveOut = {}) {
  Tree tree;
  std::error_code error;
  if (!std::filesystem::is_directory(root, error)) return tree;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = std::filesystem::relative(it->path(), root, error).string();
    bool skip = false;
    for (const std::string& name : leaveOut)
      if (relative == name || relative.compare(0, name.size() + 1, name + "/") == 0) skip = true;
    if (skip) continue;
    if (it->is_directory(error)) {
      tree[relative] = "/";
      continue;
    }
    // Long contents by their length and hash, so that a difference reads.
    const std::string bytes = VRQTest::readFile(it->path().string());
    tree[relative] = bytes.size() <= 40 ? bytes
                                        : std::to_string(bytes.size()) + " bytes #" +
                                              std::to_string(std::hash<std::string>()(bytes));
  }
  return tree;
}

class UpdateWorld : public WithSigners {
 protected:
  UpdateWorld() {
    for (const char* folder : {"inst", "inst/bin", "inst/lib", "scratch", "scratch/update", "logs"})
      ::mkdir(home_.file(folder).c_str(), 0755);
    ASUScriptEngine::initLogger(home_.file("logs/update.log"));
    std::ofstream(home_.file("inst/bin/Orrick"), std::ios::binary)
        << std::ifstream(UPDATE_TEST_TRUE_PROGRAM, std::ios::binary).rdbuf();
    EXPECT_TRUE(signing::signProgram(home_.file("inst/bin/Orrick"), {{signer()}}));
    ::chmod(home_.file("inst/bin/Orrick").c_str(), 0755);
    prepare(executor_);
  }

  // Fresh executors (a next start) are prepared the same way.
  void prepare(RunExecutor& executor) {
    ASUScriptEngine::helperFileName = L"Orrick";
    executor.moduleFolder_ = win::fromUtf8(home_.file("inst/bin/"));
    // No helper may be started for these folders: the program is none.
    executor.setHelperPath(win::fromUtf8(home_.file("no-helper/Orrick")));
  }

  // Writes the bytes to a file below the user's data folder, making the
  // folders on the way.
  std::string put(const std::string& name, const std::string& bytes) const {
    const std::string path = home_.file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
  bool exists(const std::string& path) const {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
  }
  std::string inst(const std::string& name = "") const { return home_.file("inst/" + name); }
  std::string update(const std::string& name = "") const { return home_.file(scratch_ + "/update/" + name); }
  std::wstring scriptPath() const { return win::fromUtf8(home_.file(scratch_ + "/Olvaran.script")); }
  std::wstring rollbackRoot() const { return win::fromUtf8(inst("asurollback")); }
  std::string engineLog() const { return VRQTest::readFile(home_.file("logs/update.log")); }

  // A block: its archive (signed by `by`, the signer when null) holding the
  // files, placed into inst/<to>; the archive is the block's last copy.
  struct Block {
    Block(std::string archiveName, std::string toFolder, signing::Entries entries,
          const signing::Identity* signedBy = nullptr, std::vector<std::string> listedOnly = {})
        : archive(std::move(archiveName)), to(std::move(toFolder)), files(std::move(entries)), by(signedBy),
          alsoCopied(std::move(listedOnly)) {}
    std::string archive;
    std::string to;
    signing::Entries files;
    const signing::Identity* by;
    std::vector<std::string> alsoCopied;  // names listed but not in the archive
    signing::EntryFiles recorded;         // modes and times the archive records
  };
  void writeUpdate(const std::vector<Block>& blocks, const std::string& head = "") {
    std::string script = head;
    std::filesystem::create_directories(update());
    for (const Block& block : blocks) {
      EXPECT_TRUE(signing::writeSignedJar(update(block.archive), block.files, {block.by ? block.by : signer()},
                                          "SIGNER", block.recorded));
      script += "Checkpoint: " + block.archive + "\nFrom: " + update() + "\nTo: " + inst(block.to) + "\n";
      for (const auto& file : block.files) script += "Copy: " + file.first + "\n";
      for (const std::string& name : block.alsoCopied) script += "Copy: " + name + "\n";
      script += "Copy: " + block.archive + "\n";
    }
    std::ofstream(home_.file(scratch_ + "/Olvaran.script"), std::ios::binary) << script;
  }

  ASUScriptEngine::ProcessResult runUpdate(RunExecutor& executor, bool noLaunch = false) {
    return executor.run(scriptPath(), win::fromUtf8(update()), rollbackRoot(), L"quenby -noOlvaran", noLaunch);
  }

  // The update scratch folder, below the user's data folder.
  std::string scratch_ = "scratch";
  RunExecutor executor_;
};

}  // namespace UpdateTest

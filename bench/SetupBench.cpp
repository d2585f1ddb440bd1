// Setup's payloads, taken from the packaged program bin/setup: the setup
// files (resource 130) and the installation (resource 131) written out of
// the program and unpacked as a run does, against minizip unpacking the
// same two zip files already on disk; and a silent install of the client
// into a temporary prefix (the program started as a person starts it)
// against copying the staged installation tree.
#include <spawn.h>
#include <sys/wait.h>
#include <unzip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <kernel/resources.h>
#include <kernel/utf8.h>

#include "BenchPair.h"
#include "Setup/ExtractionManager.h"
#include "Setup/Unzipper.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

double nsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// A folder of the benchmark's own, gone at the end.
struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "setup-bench-XXXXXX").string();
    if (::mkdtemp(&pattern[0]) == nullptr) std::abort();
    path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// TMPDIR pointed at a folder for a while.
struct ScopedTmpDir {
  explicit ScopedTmpDir(const fs::path& folder) {
    const char* previous = std::getenv("TMPDIR");
    had = previous != nullptr;
    if (had) kept = previous;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~ScopedTmpDir() {
    if (had)
      ::setenv("TMPDIR", kept.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  bool had = false;
  std::string kept;
};

std::string resourceBytes(int id) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"BINARY");
  if (found == nullptr) return std::string();
  const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  return std::string(data, SizeofResource(nullptr, found));
}

bool writeBytes(const fs::path& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// The least unpacking needs: every entry read with minizip into its file.
bool unpackBare(const fs::path& zip, const fs::path& destination) {
  unzFile archive = unzOpen64(zip.c_str());
  if (archive == nullptr) return false;
  std::vector<char> buffer(64 * 1024);
  bool ok = true;
  for (int at = unzGoToFirstFile(archive); ok && at == UNZ_OK; at = unzGoToNextFile(archive)) {
    unz_file_info64 info{};
    char name[1024] = {};
    unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    const fs::path target = destination / name;
    const std::string text = name;
    if (!text.empty() && text.back() == '/') {
      fs::create_directories(target);
      continue;
    }
    fs::create_directories(target.parent_path());
    FILE* file = unzOpenCurrentFile(archive) == UNZ_OK ? std::fopen(target.c_str(), "wb") : nullptr;
    ok = file != nullptr;
    int read = 0;
    while (ok && (read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
      ok = std::fwrite(buffer.data(), 1, static_cast<size_t>(read), file) == static_cast<size_t>(read);
    if (file != nullptr) ok = std::fclose(file) == 0 && ok && read == 0;
    unzCloseCurrentFile(archive);
  }
  unzClose(archive);
  return ok;
}

void BM_PayloadExtraction(benchmark::State& state) {
  Scratch scratch;
  // Setup's private folder is made under the temporary-files folder.
  const fs::path temp = scratch.path / "tmp";
  fs::create_directories(temp);
  ScopedTmpDir tmp(temp);
  win::useResourceFile(SETUP_BENCH_PROGRAM);
  const fs::path setupZip = scratch.path / "SetupFiles.zip", vrqZip = scratch.path / "VRQFiles.zip";
  if (!writeBytes(setupZip, resourceBytes(VRQ::Setup::Resources::SetupFiles)) ||
      !writeBytes(vrqZip, resourceBytes(VRQ::Setup::Resources::VrqFiles))) {
    state.SkipWithError("the packaged program carries no payloads");
    return;
  }
  bool failed = false;
  auto subject = [&] {
    const Clock::time_point start = Clock::now();
    VRQ::Setup::ExtractionManager& extraction = VRQ::Setup::ExtractionManager::instance();
    extraction.extractSetupFiles();
    const std::wstring zip = extraction.extractVRQZipFile();
    VRQ::Unzipper unzipper;
    failed |= !unzipper.open(win::toUtf8(zip));
    failed |= !VRQ::Setup::extractAll(extraction.getSetupFilesPath(), &unzipper, nullptr);
    unzipper.close();
    extraction.deleteVRQZipFile();
    const double ns = nsSince(start);
    VRQ::Setup::ExtractionManager::destroyInstance();  // the folder goes, as at the end of a run
    return ns;
  };
  auto baseline = [&] {
    const fs::path out = scratch.path / "bare";
    const Clock::time_point start = Clock::now();
    fs::create_directories(out);
    failed |= !unpackBare(setupZip, out);
    failed |= !unpackBare(vrqZip, out);
    const double ns = nsSince(start);
    fs::remove_all(out);
    return ns;
  };
  for (auto _ : state) bench::reportPair(state, bench::compareMeasuredPair(subject, baseline, 1, 7), 1.3, true);
  if (failed) state.SkipWithError("an unpacking failed");
  state.counters["payload_mb"] = static_cast<double>(fs::file_size(setupZip) + fs::file_size(vrqZip)) / 1e6;
}
BENCHMARK(BM_PayloadExtraction)->Unit(benchmark::kMillisecond)->Iterations(1);

// bin/setup run silently, with a home and a temporary folder of its own;
// its exit code.
int runSilentInstall(const fs::path& home, const fs::path& prefix) {
  const std::string program = SETUP_BENCH_PROGRAM;
  const std::string parameters = "/vINSTALLDIR=\"" + prefix.string() + "\"";
  std::vector<std::string> env = {"QUENBY_HOME=" + home.string(), "TMPDIR=" + (home / "tmp").string(),
                                  "QUENBY_DISPLAY=headless"};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("QUENBY_HOME=", 0) != 0 && entry.rfind("TMPDIR=", 0) != 0 && entry.rfind("QUENBY_DISPLAY=", 0) != 0)
      env.push_back(entry);
  }
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("/s"),
                             const_cast<char*>(parameters.c_str()), nullptr};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  fs::create_directories(home / "tmp");
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void BM_SilentInstall(benchmark::State& state) {
  Scratch scratch;
  const fs::path stage = SETUP_BENCH_STAGE;
  int round = 0;
  bool failed = false;
  auto subject = [&] {
    // A first installation each time: a new home (the installer's store) and prefix.
    const fs::path home = scratch.path / ("home" + std::to_string(round));
    const fs::path prefix = scratch.path / ("prefix" + std::to_string(round++)) / "Corvane Orvelle";
    const Clock::time_point start = Clock::now();
    failed |= runSilentInstall(home, prefix) != 0;
    const double ns = nsSince(start);
    failed |= !fs::exists(prefix / "tobrin");
    fs::remove_all(home);
    fs::remove_all(prefix.parent_path());
    return ns;
  };
  auto baseline = [&] {
    const fs::path copy = scratch.path / "copy";
    const Clock::time_point start = Clock::now();
    fs::copy(stage, copy, fs::copy_options::recursive);
    const double ns = nsSince(start);
    fs::remove_all(copy);
    return ns;
  };
  for (auto _ : state) bench::reportPair(state, bench::compareMeasuredPair(subject, baseline, 1, 5), 3.0, true);
  if (failed) state.SkipWithError("a silent install failed");
}
BENCHMARK(BM_SilentInstall)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// An update of thousands of files carried into an installation by the
// update engine's executor (with a progress listener of the benchmark's
// own), against the same work done bare in the same run: each archive's
// signature checked and its entries hashed with OpenSSL, its entries
// unpacked with minizip, each replaced file renamed aside and each new one
// renamed into place. Blocks of 100 files, half of them replacing files
// and half new. Also the time per file at 5,000 files against 500, and the
// rollback of the whole update against its bare renames back.
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <unzip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <kernel/utf8.h>

#include "BenchPair.h"
#include "Signing.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/Logger.h"
#include "Update/UpdateScript.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFilesPerArchive = 100;

double nsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes of a file of the update, different for each file and round.
std::string fileBytes(int archive, int file, int generation) {
  std::string bytes;
  unsigned state = static_cast<unsigned>(archive * 7919 + file * 104729 + generation * 15485863) | 1u;
  bytes.reserve(2048);
  while (bytes.size() < 2048) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>('a' + (state >> 16) % 26);
  }
  return bytes;
}

// The benchmark's own world: a user data folder holding an installation with the signed reference
// helper, and the update's signed archives kept aside to be placed anew
// for each run (the extraction rewrites an archive).
struct World {
  explicit World(int archives) : count(archives) {
    std::string pattern = (fs::temp_directory_path() / "update-bench-XXXXXX").string();
    if (::mkdtemp(&pattern[0]) == nullptr) std::abort();
    root = pattern;
    // The build's development publisher, whose root the build's
    // installation trusts (and so this program, which runs from it).
    const fs::path publisher = UPDATE_BENCH_PUBLISHER;
    if (FILE* f = std::fopen((publisher / "signer.key").c_str(), "r")) {
      identity.key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
      std::fclose(f);
    }
    if (FILE* f = std::fopen((publisher / "signer.pem").c_str(), "r")) {
      identity.certificate = PEM_read_X509(f, nullptr, nullptr, nullptr);
      std::fclose(f);
    }
    ok = identity.key != nullptr && identity.certificate != nullptr;
    fs::create_directories(root / "inst" / "bin");
    fs::copy_file("/bin/true", root / "inst" / "bin" / "Orrick");
    ok = ok && signing::signProgram((root / "inst" / "bin" / "Orrick").string(), {{&identity}});
    fs::create_directories(root / "archives");
    for (int a = 0; a < count; ++a) {
      signing::Entries entries;
      for (int f = 0; f < kFilesPerArchive; ++f) entries.emplace_back(name(a, f), fileBytes(a, f, 1));
      ok = ok && signing::writeSignedJar((root / "archives" / archive(a)).string(), entries, {&identity});
    }
  }
  ~World() {
    EVP_PKEY_free(identity.key);
    X509_free(identity.certificate);
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // Unique across blocks: every archive is unpacked into the one update folder.
  static std::string name(int a, int file) { return "b" + std::to_string(a) + "-file" + std::to_string(file) + ".dat"; }
  static std::string archive(int a) { return "block" + std::to_string(a) + ".jar"; }
  fs::path target(int a) const { return root / "inst" / ("folder" + std::to_string(a)); }
  fs::path update() const { return root / "update"; }

  // The installation as before the update: the first half of each block's
  // files there already; the update folder with the archives and, for the
  // executor, its script (`lacking`: one more file, which no archive holds,
  // named at the end).
  void prepare(bool lacking) {
    std::error_code ignored;
    fs::remove_all(update(), ignored);
    fs::remove_all(root / "inst" / "asurollback", ignored);
    fs::remove_all(root / "aside", ignored);
    fs::create_directories(update());
    fs::create_directories(root / "aside");
    std::string script;
    for (int a = 0; a < count; ++a) {
      fs::remove_all(target(a), ignored);
      fs::create_directories(target(a));
      for (int f = 0; f < kFilesPerArchive / 2; ++f) writeFile(target(a) / name(a, f), fileBytes(a, f, 0));
      fs::copy_file(root / "archives" / archive(a), update() / archive(a));
      script += "Checkpoint: " + archive(a) + "\nFrom: " + update().string() + "/\nTo: " + target(a).string() + "\n";
      for (int f = 0; f < kFilesPerArchive; ++f) script += "Copy: " + name(a, f) + "\n";
      if (lacking && a + 1 == count) script += "Copy: lacking.dat\n";
      // The archive is its block's checkpoint, copied last.
      script += "Copy: " + archive(a) + "\n";
    }
    writeFile(root / "Olvaran.script", script);
  }

  int count;
  fs::path root;
  signing::Identity identity;
  bool ok = false;
};

// The progress of the archive check, as an embedding program's window
// would follow it.
class CountingListener : public SignedJAR::ProgressListener {
 public:
  bool isCancelRequested() override { return false; }
  void run() override {}
  int finish() override { return 0; }
  void step() override { ++steps; }
  void setTotal(int total) override { this->total = total; }
  void setText(const std::wstring&) override {}
  void setPhase(int) override {}
  int steps = 0;
  int total = 0;
};

class BenchExecutor : public ASUScriptEngine::ASUScriptExecutor {
 public:
  explicit BenchExecutor(const fs::path& installation) {
    ASUScriptEngine::helperFileName = L"Orrick";
    moduleFolder_ = win::fromUtf8((installation / "bin").string() + "/");
    // No helper: the installation is the benchmark's own and writable.
    setHelperPath(win::fromUtf8((installation / "no-helper" / "Orrick").string()));
  }
  ASUScriptEngine::MessageAnswer askUser(const std::wstring&, const std::wstring&,
                                         ASUScriptEngine::MessageButtons buttons, int,
                                         ASUScriptEngine::UpdateScript*) override {
    return buttons == ASUScriptEngine::ButtonsOk ? ASUScriptEngine::AnswerOk : ASUScriptEngine::AnswerNo;
  }
  void onScriptParsed(ASUScriptEngine::UpdateScript& script) override {
    script.archives.setProgressListener(&listener);
  }
  bool launch(const std::wstring&, ASUScriptEngine::UpdateScript&) override { return true; }
  ASUScriptEngine::ProcessResult process(ASUScriptEngine::UpdateScript& script) override {
    const Clock::time_point start = Clock::now();
    const ASUScriptEngine::ProcessResult result = ASUScriptExecutor::process(script);
    if (script.mode == ASUScriptEngine::UpdateScript::Rollback) rollbackNs = nsSince(start);
    return result;
  }
  CountingListener listener;
  double rollbackNs = 0;
};

// The executor's whole run of the script; its result, and the time of its
// rollback pass when it had one.
int runExecutor(World& world, double& rollbackNs) {
  // The user's data folder holds the installation: an update may change
  // only folders below it (or below the running program's).
  ::setenv("QUENBY_HOME", world.root.c_str(), 1);
  ASUScriptEngine::initLogger((world.root / "update.log").string());
  BenchExecutor executor(world.root / "inst");
  const int result = executor.run(win::fromUtf8((world.root / "Olvaran.script").string()),
                                  win::fromUtf8(world.update().string() + "/"),
                                  win::fromUtf8((world.root / "inst" / "asurollback").string()), L"quenby", true);
  rollbackNs = executor.rollbackNs;
  if (result != ASUScriptEngine::ProcessSuccess && std::getenv("UPDATE_BENCH_LOG") != nullptr)
    std::fprintf(stderr, "result %d\n%s\n", result, readFile(world.root / "update.log").c_str());
  return result;
}

// ---- The bare work ----

std::string sha1Base64(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha1(), nullptr);
  unsigned char text[64];
  const int length = EVP_EncodeBlock(text, digest, static_cast<int>(size));
  return std::string(reinterpret_cast<char*>(text), static_cast<std::size_t>(length));
}

// Reads each entry of the archive in turn, handing write() its name with no
// bytes as it starts and then each piece of its bytes; false at the first
// entry that could not be read whole.
template <typename Write>
bool readEachEntry(const fs::path& path, Write write) {
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) return false;
  bool ok = true;
  std::vector<char> buffer(64 * 1024);
  for (int at = unzGoToFirstFile(zip); ok && at == UNZ_OK; at = unzGoToNextFile(zip)) {
    char name[512] = {};
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    ok = unzOpenCurrentFile(zip) == UNZ_OK && write(std::string(name), nullptr, 0);
    int read = 0;
    while (ok && (read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
      ok = write(std::string(name), buffer.data(), static_cast<std::size_t>(read));
    ok = ok && read == 0;
    unzCloseCurrentFile(zip);
  }
  unzClose(zip);
  return ok;
}

// Every entry of the archive read into memory.
bool readEntries(const fs::path& path, std::map<std::string, std::string>& entries) {
  return readEachEntry(path, [&](const std::string& name, const char* bytes, std::size_t size) {
    std::string& entry = entries[name];
    if (size != 0) entry.append(bytes, size);
    return true;
  });
}

// The signature block verified over the signature file against the root,
// the manifest's digest in the signature file, and each entry's digest in
// the manifest.
bool checkArchive(const fs::path& path, X509_STORE* trusted) {
  std::map<std::string, std::string> entries;
  if (!readEntries(path, entries)) return false;
  const std::string& manifest = entries["META-INF/MANIFEST.MF"];
  const std::string& signatureFile = entries["META-INF/SIGNER.SF"];
  const std::string& block = entries["META-INF/SIGNER.RSA"];
  const unsigned char* der = reinterpret_cast<const unsigned char*>(block.data());
  CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &der, static_cast<long>(block.size()));
  BIO* content = BIO_new_mem_buf(signatureFile.data(), static_cast<int>(signatureFile.size()));
  bool ok = cms != nullptr && CMS_verify(cms, nullptr, trusted, content, nullptr, CMS_BINARY) == 1;
  BIO_free(content);
  CMS_ContentInfo_free(cms);
  ok = ok && signatureFile.find("SHA1-Digest-Manifest: " + sha1Base64(manifest)) != std::string::npos;
  for (const auto& [name, bytes] : entries) {
    if (name.compare(0, 9, "META-INF/") == 0) continue;
    ok = ok && manifest.find("SHA1-Digest: " + sha1Base64(bytes)) != std::string::npos;
  }
  return ok;
}

bool unpack(const fs::path& path, const fs::path& folder) {
  FILE* out = nullptr;
  bool ok = readEachEntry(path, [&](const std::string& name, const char* bytes, std::size_t size) {
    if (name.compare(0, 9, "META-INF/") == 0) return true;
    if (bytes == nullptr) {  // the next entry starts
      // A failed close (a full disk) still releases the stream.
      if (out != nullptr && std::fclose(std::exchange(out, nullptr)) != 0) return false;
      out = std::fopen((folder / name).c_str(), "wb");
      return out != nullptr;
    }
    return std::fwrite(bytes, 1, size, out) == size;
  });
  if (out != nullptr) ok = std::fclose(out) == 0 && ok;
  return ok;
}

// The bare update; with `rollbackNs`, the bare renames back timed too.
bool runBare(World& world, double* rollbackNs) {
  X509_STORE* trusted = X509_STORE_new();
  X509_STORE_load_locations(trusted, UPDATE_BENCH_TRUSTED_ROOTS, nullptr);
  bool ok = true;
  for (int a = 0; a < world.count; ++a) ok = ok && checkArchive(world.update() / World::archive(a), trusted);
  X509_STORE_free(trusted);
  for (int a = 0; a < world.count; ++a) ok = ok && unpack(world.update() / World::archive(a), world.update());
  std::vector<std::pair<fs::path, fs::path>> aside;
  std::vector<fs::path> added;
  for (int a = 0; a < world.count; ++a) {
    const fs::path folder = world.root / "aside" / std::to_string(a);
    fs::create_directories(folder);
    for (int f = 0; f < kFilesPerArchive; ++f) {
      const fs::path target = world.target(a) / World::name(a, f);
      if (f < kFilesPerArchive / 2) {
        aside.emplace_back(folder / World::name(a, f), target);
        ok = ok && ::rename(target.c_str(), aside.back().first.c_str()) == 0;
      } else {
        added.push_back(target);
      }
      ok = ok && ::rename((world.update() / World::name(a, f)).c_str(), target.c_str()) == 0;
    }
    added.push_back(world.target(a) / World::archive(a));
    ok = ok && ::rename((world.update() / World::archive(a)).c_str(), added.back().c_str()) == 0;
  }
  if (rollbackNs != nullptr) {
    const Clock::time_point start = Clock::now();
    for (const fs::path& path : added) ok = ok && ::unlink(path.c_str()) == 0;
    for (const auto& [saved, target] : aside) ok = ok && ::rename(saved.c_str(), target.c_str()) == 0;
    *rollbackNs = nsSince(start);
  }
  return ok;
}

bool usable(const World& world, benchmark::State& state) {
  if (!world.ok) state.SkipWithError("the publisher or the archives could not be made");
  return world.ok;
}

void BM_Update(benchmark::State& state) {
  World world(50);
  if (!usable(world, state)) return;
  bool failed = false;
  auto subject = [&] {
    world.prepare(false);
    double ignored = 0;
    const Clock::time_point start = Clock::now();
    failed |= runExecutor(world, ignored) != ASUScriptEngine::ProcessSuccess;
    return nsSince(start);
  };
  auto baseline = [&] {
    world.prepare(false);
    const Clock::time_point start = Clock::now();
    failed |= !runBare(world, nullptr);
    return nsSince(start);
  };
  for (auto _ : state) bench::reportPair(state, bench::compareMeasuredPair(subject, baseline, 1, 5), 2.0, true);
  if (failed) state.SkipWithError("an update failed");
  state.counters["files"] = world.count * kFilesPerArchive;
}
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond)->Iterations(1);

// The time per file at 5,000 files against 500.
void BM_UpdateScaling(benchmark::State& state) {
  World small(5), large(50);
  if (!usable(small, state) || !usable(large, state)) return;
  bool failed = false;
  auto perFile = [&](World& world) {
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
      world.prepare(false);
      double ignored = 0;
      const Clock::time_point start = Clock::now();
      failed |= runExecutor(world, ignored) != ASUScriptEngine::ProcessSuccess;
      times.push_back(nsSince(start) / (world.count * kFilesPerArchive));
    }
    return bench::median(times);
  };
  for (auto _ : state) {
    perFile(small);  // warm
    const double smallNs = perFile(small), largeNs = perFile(large);
    bench::reportSizedFigures(state, {{"per_1000_files", smallNs * 1e3, largeNs * 1e3}}, "500", "5000", 1.5);
  }
  if (failed) state.SkipWithError("an update failed");
}
BENCHMARK(BM_UpdateScaling)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole update rolled back (its last block names a file no archive
// holds) against the bare renames back.
void BM_Rollback(benchmark::State& state) {
  World world(50);
  if (!usable(world, state)) return;
  bool failed = false;
  auto subject = [&] {
    world.prepare(true);
    double rollbackNs = 0;
    failed |= runExecutor(world, rollbackNs) != ASUScriptEngine::ProcessFileNotFound;
    return rollbackNs;
  };
  auto baseline = [&] {
    world.prepare(false);
    double rollbackNs = 0;
    failed |= !runBare(world, &rollbackNs);
    return rollbackNs;
  };
  for (auto _ : state) bench::reportPair(state, bench::compareMeasuredPair(subject, baseline, 1, 5), 2.0, true);
  if (failed) state.SkipWithError("a rollback failed");
}
BENCHMARK(BM_Rollback)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

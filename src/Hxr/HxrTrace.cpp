#include "Hxr/HxrTrace.h"

#include <ace/Recursive_Thread_Mutex.h>
#include <ace/Singleton.h>
#include <ace/TSS_T.h>

#include <atomic>
#include <cctype>
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/time.h>

#include <kernel/paths.h>

namespace VRQ {

struct Hxr_TraceMasterImpl::ThreadSpecs {
  ACE_TSS<Hxr_ThreadSpec> perThread;
};

namespace {

// Every master and every reload gets a generation of its own, so that a call
// site never takes a record of another (perhaps gone) master for fresh.
std::atomic<int> lastGeneration{0};

int nextGeneration(int wanted) {
  int last = lastGeneration.load();
  for (;;) {
    const int next = wanted > last ? wanted : last + 1;
    if (lastGeneration.compare_exchange_weak(last, next)) return next;
  }
}

int nowMilliseconds() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  return static_cast<int>(ms & 0x3fffffff);
}

std::string trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A plain file name: no folder part, no way up.
bool plainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

struct ProcessMaster {
  ProcessMaster() : master(Hxr_TraceMasterImpl::defaultOptions()) {}
  Hxr_TraceMasterImpl master;
};

std::atomic<Hxr_TraceMasterImpl*> replacement{nullptr};

const char* kReload = "Hxr_TraceMasterImpl::reloadSpec() - ";

}  // namespace

Hxr_TraceMasterImpl::Hxr_TraceMasterImpl(Options options)
    : options_(std::move(options)), threads_(std::make_unique<ThreadSpecs>()) {
  if (options_.out == nullptr) options_.out = stdout;
  generation_ = nextGeneration(nowMilliseconds());
  maps_.push_back(std::make_unique<std::map<std::string, Hxr_TraceSpec>>());
  byScope_ = maps_.back().get();
  defaults_.output = fileRecord(std::string());
  reloadSpec(options_.specPath);
}

Hxr_TraceMasterImpl::~Hxr_TraceMasterImpl() {
  for (auto& [name, record] : files_) {
    if (record.file != nullptr) std::fclose(record.file);
  }
}

Hxr_TraceMasterImpl& Hxr_TraceMasterImpl::instance() {
  if (Hxr_TraceMasterImpl* master = replacement.load()) return *master;
  return ACE_Singleton<ProcessMaster, ACE_Recursive_Thread_Mutex>::instance()->master;
}

Hxr_TraceMasterImpl::Options Hxr_TraceMasterImpl::defaultOptions() {
  const std::string home = win::userDataFolder();
  Options options;
  options.specPath = home + "/trace.spec";
  options.logsFolder = home + "/Logs";
  return options;
}

void Hxr_TraceMasterImpl::complain(const char* text, const char* argument) {
  std::fprintf(options_.out, "%s%s%s\n", kReload, text, argument != nullptr ? argument : "");
  std::fflush(options_.out);
}

Hxr_TraceFile* Hxr_TraceMasterImpl::fileRecord(const std::string& name) {
  Hxr_TraceFile& record = files_[name];
  record.name = name.substr(0, 128);
  return &record;
}

void Hxr_TraceMasterImpl::reloadSpec(const std::string& path) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  generation_ = nextGeneration(generation_ + 1);
  std::FILE* settings = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
  if (settings == nullptr) {
    std::fprintf(options_.out, "%sCould not load %s\n", kReload, path.c_str());
    std::fflush(options_.out);
    specMissing_ = true;
    return;
  }
  specMissing_ = false;
  maps_.push_back(std::make_unique<std::map<std::string, Hxr_TraceSpec>>());
  byScope_ = maps_.back().get();

  enum class Expect { Scope, Level, Options } expect = Expect::Scope;
  Hxr_TraceSpec* selected = nullptr;
  std::string blockFile;
  char raw[132];
  while (std::fgets(raw, sizeof raw, settings) != nullptr) {
    const std::string untrimmed = raw;
    const std::string line = trim(untrimmed);
    if (!line.empty() && line[0] == '#') continue;
    switch (expect) {
      case Expect::Scope:
        if (line.empty()) break;
        selected = line == "*" ? &defaults_ : &(*byScope_)[line];
        *selected = Hxr_TraceSpec{};
        selected->showThread = selected->showTimeStamp = false;
        selected->levelMask = 0;
        selected->output = nullptr;
        expect = Expect::Level;
        break;
      case Expect::Level: {
        int mask = 0;
        if (untrimmed.find("INFO") != std::string::npos) mask |= HXR_INFO;
        if (untrimmed.find("WARNING") != std::string::npos) mask |= HXR_WARNING;
        if (untrimmed.find("ERROR") != std::string::npos) mask |= HXR_ERROR;
        if (untrimmed.find("SEVERE") != std::string::npos) mask |= HXR_SEVERE;
        if (untrimmed.find("NONE") != std::string::npos) mask |= HXR_ERROR;
        if (mask == 0) complain("YIKES, unknown level ", line.c_str());
        selected->levelMask = mask;
        blockFile.clear();
        expect = Expect::Options;
        break;
      }
      case Expect::Options: {
        if (!line.empty() && line[0] == '$') {
          selected->output = fileRecord(blockFile);
          expect = Expect::Scope;
          break;
        }
        static const struct {
          const char* name;
          bool Hxr_TraceSpec::*flag;
        } flags[] = {{"showEntryAndExit", &Hxr_TraceSpec::showEntryAndExit},
                     {"showLineAndFile", &Hxr_TraceSpec::showLineAndFile},
                     {"showThread", &Hxr_TraceSpec::showThread},
                     {"showThis", &Hxr_TraceSpec::showThis},
                     {"showTime", &Hxr_TraceSpec::showTime},
                     {"showTimeStamp", &Hxr_TraceSpec::showTimeStamp},
                     {"hideClass", &Hxr_TraceSpec::hideClass},
                     {"hideMethod", &Hxr_TraceSpec::hideMethod},
                     {"disableStdout", &Hxr_TraceSpec::disableStdout}};
        bool matched = false;
        for (const auto& option : flags) {
          if (line == option.name) {
            selected->*option.flag = true;
            matched = true;
          }
        }
        if (matched) break;
        if (startsWith(line, "fileName:")) {
          const std::string name = line.substr(std::strlen("fileName:"));
          // Only a file of the Logs folder: a settings file must not make the client
          // write or rename files anywhere else.
          if (!plainFileName(name) || options_.logsFolder.empty()) {
            complain("YIKES, fileName must name a file of the Logs folder: ", name.c_str());
            blockFile.clear();
            break;
          }
          blockFile = name;
          Hxr_TraceFile* record = fileRecord(name);
          record->enabled = true;
        } else if (startsWith(line, "fileSize:")) {
          if (blockFile.empty()) {
            complain("YIKES, fileSize specified before fileName", nullptr);
          } else {
            fileRecord(blockFile)->sizeLimit = std::atoi(line.c_str() + std::strlen("fileSize:"));
          }
        } else {
          complain("YIKES, unknown token ", line.c_str());
        }
        break;
      }
    }
  }
  std::fclose(settings);
  (*byScope_)["*"] = defaults_;
}

const Hxr_TraceSpec* Hxr_TraceMasterImpl::lookup(const char* cls, const char* method) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (specMissing_) return &defaults_;
  const std::string className = cls != nullptr ? cls : "";
  auto found = byScope_->find(className + "::" + (method != nullptr ? method : ""));
  if (found == byScope_->end()) found = byScope_->find(className);
  return found != byScope_->end() ? &found->second : &defaults_;
}

const Hxr_TraceSpec* Hxr_TraceMasterImpl::refresh(const Hxr_TraceSpec*& site, int& siteGeneration,
                                                  const char* cls, const char* method) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (site == nullptr || siteGeneration != generation_) {
    site = lookup(cls, method);
    siteGeneration = generation_;
  }
  return site;
}

int Hxr_TraceMasterImpl::generation() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return generation_;
}

bool Hxr_TraceMasterImpl::specMissing() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return specMissing_;
}

Hxr_ThreadSpec& Hxr_TraceMasterImpl::threadSpec() { return *threads_->perThread; }

std::string Hxr_TraceMasterImpl::rotatedName(const std::string& name) const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d@%H%M%S", &local);
  return options_.logsFolder + "/" + stamp + "." + name;
}

void Hxr_TraceMasterImpl::write(Hxr_TraceFile* output, bool disableStdout, const char* line) {
  if (!disableStdout) {
    std::fprintf(options_.out, "%s\n", line);
    std::fflush(options_.out);
  }
  // Settings of a block without its end line have no output: standard
  // output only.
  if (output == nullptr || !output->enabled) return;
  const std::string path = options_.logsFolder + "/" + output->name;
  if (output->file == nullptr) {
    std::error_code ignored;
    std::filesystem::create_directories(options_.logsFolder, ignored);
    output->file = std::fopen(path.c_str(), "a");
    if (output->file == nullptr) {
      output->enabled = false;
      return;
    }
  }
  std::fprintf(output->file, "%s\n", line);
  std::fflush(output->file);
  output->written += static_cast<int>(std::strlen(line)) + 1;
  if (output->written > output->sizeLimit) {
    output->written = 0;
    std::fclose(output->file);
    output->file = nullptr;
    const std::string target = rotatedName(output->name);
    std::error_code failed;
    std::filesystem::rename(path, target, failed);
    if (failed) {
      std::filesystem::copy_file(path, target, std::filesystem::copy_options::overwrite_existing, failed);
      if (!failed) std::filesystem::remove(path, failed);
    }
  }
}

Hxr_ScopedMaster::Hxr_ScopedMaster(Hxr_TraceMasterImpl& master) : previous_(replacement.exchange(&master)) {}
Hxr_ScopedMaster::~Hxr_ScopedMaster() { replacement.store(previous_); }

Hxr_Tracer::Hxr_Tracer(const char* cls, const char* method, const char* file, const void* object,
                       const Hxr_TraceSpec*& site, int& siteGeneration)
    : master_(Hxr_TraceMasterImpl::instance()),
      spec_(master_.refresh(site, siteGeneration, cls, method)),
      method_(method != nullptr ? method : ""),
      class_(cls != nullptr ? cls : ""),
      file_(file != nullptr ? file : ""),
      object_(object) {
  if (!spec_->showEntryAndExit) return;
  if (spec_->showTime) start_ = std::chrono::steady_clock::now();
  Hxr_ThreadSpec& thread = master_.threadSpec();
  if (thread.indentOn) thread.indent += thread.step;
  char line[kLineSize];
  const int used = header(line, 0);
  std::snprintf(line + used, sizeof line - used, " {");
  emit(line);
}

Hxr_Tracer::~Hxr_Tracer() {
  if (!spec_->showEntryAndExit) return;
  char line[kLineSize];
  int used = header(line, 0);
  used += std::snprintf(line + used, sizeof line - used, " }");
  if (spec_->showTime && used < kLineSize) {
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    std::snprintf(line + used, sizeof line - used, " el=%lld.%lld", static_cast<long long>(spent / 1000000),
                  static_cast<long long>(spent % 1000000));
  }
  emit(line);
  Hxr_ThreadSpec& thread = master_.threadSpec();
  if (thread.indentOn) thread.indent -= thread.step;
}

// The header as far as it fits the line; returns the characters used.
int Hxr_Tracer::header(char* buffer, int level) const {
  std::string text;
  switch (level) {
    case HXR_INFO: text = "i "; break;
    case HXR_WARNING: text = "w "; break;
    case HXR_ERROR: text = "e "; break;
    case HXR_SEVERE: text = "s "; break;
    default: text = "  "; break;
  }
  if (spec_->showTimeStamp) {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[24];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(now.tv_usec / 1000));
    text += stamp;
  }
  Hxr_ThreadSpec& thread = master_.threadSpec();
  if (spec_->showThread) {
    char name[16];
    std::snprintf(name, sizeof name, " [%-8.8s]", thread.name);
    text += name;
  }
  if (thread.indentOn && thread.indent > 0) text.append(static_cast<size_t>(thread.indent), ' ');
  text += ' ';
  if (!spec_->hideClass) text += std::string(class_) + "::";
  if (!spec_->hideMethod) text += method_;
  if (spec_->showThis && object_ != nullptr) {
    char address[24];
    std::snprintf(address, sizeof address, "(%" PRIxPTR ")", reinterpret_cast<std::uintptr_t>(object_));
    text += address;
  }
  // Long names are cut so that the message keeps some room.
  const size_t room = kLineSize - 1;
  if (text.size() > room) text.resize(room);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

void Hxr_Tracer::emit(const char* line) { master_.write(spec_->output, spec_->disableStdout, line); }

bool Hxr_Tracer::message(int level, int line, const char* format, ...) {
  if ((spec_->levelMask & level) == 0) return false;
  char buffer[kLineSize];
  int used = header(buffer, level);
  if (used < kLineSize - 1) {
    if (spec_->showLineAndFile) {
      used += std::snprintf(buffer + used, sizeof buffer - used, " @ %s(%d) - ", file_, line);
    } else {
      used += std::snprintf(buffer + used, sizeof buffer - used, " - ");
    }
  }
  if (used < kLineSize - 1) {
    char text[kMessageSize + 1];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // Cut to what is left of the line.
    std::snprintf(buffer + used, sizeof buffer - used, "%s", text);
  }
  emit(buffer);
  return true;
}

}  // namespace VRQ

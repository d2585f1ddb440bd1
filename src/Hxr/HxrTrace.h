#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VRQ {

enum HxrLevel { HXR_INFO = 1, HXR_WARNING = 2, HXR_ERROR = 4, HXR_SEVERE = 8 };

// One output file with size-based rotation; the empty name writes to the
// standard output only.
struct Hxr_TraceFile {
  std::FILE* file = nullptr;
  std::string name;
  int sizeLimit = 1000000;
  int written = 0;
  bool enabled = false;
};

// What one scope writes.
struct Hxr_TraceSpec {
  bool showEntryAndExit = false;
  bool showLineAndFile = false;
  bool showThread = true;
  bool showThis = false;
  bool showTime = false;
  bool showTimeStamp = true;
  int levelMask = HXR_WARNING | HXR_ERROR | HXR_SEVERE;
  bool hideClass = false;
  bool hideMethod = false;
  bool disableStdout = false;
  Hxr_TraceFile* output = nullptr;
};

// Per-thread indentation and name.
struct Hxr_ThreadSpec {
  char name[33] = {};
  int indentOn = 1;
  int indent = 0;
  int step = 2;
};

class Hxr_TraceMasterImpl {
 public:
  struct Options {
    // The spec file; the process's master reads "trace.spec" of the
    // per-user folder, never one of the folder the client starts in.
    std::string specPath;
    // Output files are made only inside this folder.
    std::string logsFolder;
    std::FILE* out = stdout;
  };

  explicit Hxr_TraceMasterImpl(Options options);
  ~Hxr_TraceMasterImpl();
  Hxr_TraceMasterImpl(const Hxr_TraceMasterImpl&) = delete;
  Hxr_TraceMasterImpl& operator=(const Hxr_TraceMasterImpl&) = delete;

  // The master in force: the process's own (made on first use), or the one
  // a Hxr_ScopedMaster put in its place.
  static Hxr_TraceMasterImpl& instance();
  // The process's defaults: "trace.spec" and "Logs" of QUENBY_HOME, else of
  // the data folder.
  static Options defaultOptions();

  void reloadSpec(const std::string& path);
  // The settings of "cls::method", else of "cls", else the defaults. The
  // record stays valid as long as the master.
  const Hxr_TraceSpec* lookup(const char* cls, const char* method);
  // Settings a call site cached are fresh while the generation holds.
  const Hxr_TraceSpec* refresh(const Hxr_TraceSpec*& site, int& siteGeneration, const char* cls, const char* method);

  void write(Hxr_TraceFile* output, bool disableStdout, const char* line);
  Hxr_ThreadSpec& threadSpec();

  int generation() const;
  bool specMissing() const;
  const Hxr_TraceSpec& defaults() const { return defaults_; }

 private:
  void complain(const char* text, const char* argument);
  Hxr_TraceFile* fileRecord(const std::string& name);
  std::string rotatedName(const std::string& name) const;

  Options options_;
  Hxr_TraceSpec defaults_;
  bool specMissing_ = false;
  int generation_ = 0;
  std::map<std::string, Hxr_TraceSpec>* byScope_;
  // Earlier maps stay alive: call sites may still hold records of them.
  std::vector<std::unique_ptr<std::map<std::string, Hxr_TraceSpec>>> maps_;
  std::map<std::string, Hxr_TraceFile> files_;
  mutable std::recursive_mutex lock_;
  struct ThreadSpecs;
  std::unique_ptr<ThreadSpecs> threads_;
};

// Puts a master in the process's place while it lives (tests, tools).
class Hxr_ScopedMaster {
 public:
  explicit Hxr_ScopedMaster(Hxr_TraceMasterImpl& master);
  ~Hxr_ScopedMaster();

 private:
  Hxr_TraceMasterImpl* previous_;
};

// Made on the stack on entry to a traced method.
class Hxr_Tracer {
 public:
  static constexpr int kLineSize = 500;
  static constexpr int kMessageSize = 2047;

  Hxr_Tracer(const char* cls, const char* method, const char* file, const void* object,
             const Hxr_TraceSpec*& site, int& siteGeneration);
  ~Hxr_Tracer();
  Hxr_Tracer(const Hxr_Tracer&) = delete;
  Hxr_Tracer& operator=(const Hxr_Tracer&) = delete;

  // Writes the message when its level is in the scope's mask.
  bool message(int level, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));

 private:
  int header(char* buffer, int level) const;
  void emit(const char* line);

  Hxr_TraceMasterImpl& master_;
  const Hxr_TraceSpec* spec_;
  const char* method_;
  const char* class_;
  const char* file_;
  std::chrono::steady_clock::time_point start_;
  const void* object_;
};

}  // namespace VRQ

#define HXR_SCOPE(cls, method, object)                       \
  static const ::VRQ::Hxr_TraceSpec* hxrSiteSpec_ = nullptr; \
  static int hxrSiteGeneration_ = 0;                         \
  ::VRQ::Hxr_Tracer hxrTrace(cls, method, __FILE__, object, hxrSiteSpec_, hxrSiteGeneration_)

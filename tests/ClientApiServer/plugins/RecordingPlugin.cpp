// A client-API plug-in that writes each call of its entry points as a line
// of $QUENBY_HOME/plugin-calls.txt.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void record(const char* call) {
  const char* home = std::getenv("QUENBY_HOME");
  if (home == nullptr) return;
  const std::string path = std::string(home) + "/plugin-calls.txt";
  if (std::FILE* file = std::fopen(path.c_str(), "a")) {
    std::fprintf(file, "%s\n", call);
    std::fclose(file);
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void initialize() { record("initialize"); }
extern "C" __attribute__((visibility("default"))) void finalize() { record("finalize"); }

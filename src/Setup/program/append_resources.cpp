// Appends "BINARY" resources to a program: resources OUTPUT ID=FILE...
// (OUTPUT is made from the first argument's copy by the caller).

#include <kernel/resources.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: resources OUTPUT ID=FILE...\n");
    return 2;
  }
  std::vector<win::ResourceEntry> entries;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t equals = arg.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "resources: %s is not ID=FILE\n", argv[i]);
      return 2;
    }
    std::ifstream in(arg.substr(equals + 1), std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "resources: cannot read %s\n", arg.substr(equals + 1).c_str());
      return 1;
    }
    std::ostringstream data;
    data << in.rdbuf();
    entries.push_back(
        win::ResourceEntry{"BINARY", static_cast<WORD>(std::strtoul(arg.substr(0, equals).c_str(), nullptr, 10)),
                           data.str()});
  }
  if (!win::appendResourceTable(argv[1], entries)) {
    std::fprintf(stderr, "resources: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

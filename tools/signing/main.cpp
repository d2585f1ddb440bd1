// quenby-sign: signs a program file or writes a signed update archive.
//
//   quenby-sign program <file> <key.pem> <cert.pem> [chain.pem...]
//   quenby-sign jar <out.jar> <key.pem> <cert.pem> <file>...   (entries named by their relative
//     paths, with their files' modes and times)
//   quenby-sign publisher <folder> <trusted-roots.pem>
//     makes the development publisher in <folder> once (a root and a signer
//     under it) and writes its root as the trusted-root file given
//
// A program signed again loses its earlier table.

#include <openssl/pem.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Signing.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: quenby-sign program <file> <key.pem> <cert.pem> [chain.pem...]\n"
               "       quenby-sign jar <out.jar> <key.pem> <cert.pem> <file>...\n"
               "       quenby-sign publisher <folder> <trusted-roots.pem>\n");
  return 2;
}

bool load(const char* keyPath, const char* certPath, signing::Identity& identity) {
  if (FILE* f = std::fopen(keyPath, "r")) {
    identity.key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
    std::fclose(f);
  }
  if (FILE* f = std::fopen(certPath, "r")) {
    identity.certificate = PEM_read_X509(f, nullptr, nullptr, nullptr);
    std::fclose(f);
  }
  return identity.key != nullptr && identity.certificate != nullptr;
}

int publisher(const std::string& folder, const std::string& trustedRoots) {
  if (!signing::makePublisher(folder)) {
    std::fprintf(stderr, "quenby-sign: cannot make the publisher in %s\n", folder.c_str());
    return 1;
  }
  std::ifstream root(folder + "/root.pem", std::ios::binary);
  std::ofstream out(trustedRoots, std::ios::binary | std::ios::trunc);
  out << root.rdbuf();
  if (!out) {
    std::fprintf(stderr, "quenby-sign: cannot write %s\n", trustedRoots.c_str());
    return 1;
  }
  return 0;
}

// The identity read from the files, freed with it.
struct LoadedIdentity : signing::Identity {
  ~LoadedIdentity() {
    for (X509* above : chain) X509_free(above);
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "publisher") return publisher(argv[2], argv[3]);
  if (argc < 5) return usage();
  const std::string what = argv[1];
  LoadedIdentity identity;
  if (!load(argv[3], argv[4], identity)) {
    std::fprintf(stderr, "quenby-sign: cannot read the key or the certificate\n");
    return 1;
  }
  if (what == "program") {
    for (int i = 5; i < argc; ++i)
      if (FILE* f = std::fopen(argv[i], "r")) {
        if (X509* above = PEM_read_X509(f, nullptr, nullptr, nullptr)) identity.chain.push_back(above);
        std::fclose(f);
      }
    if (!signing::unsignProgram(argv[2]) || !signing::signProgram(argv[2], {{&identity}})) {
      std::fprintf(stderr, "quenby-sign: cannot sign %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (what == "jar" && argc > 5) {
    std::string error;
    if (!signing::writeSignedJarOfFiles(argv[2], std::vector<std::string>(argv + 5, argv + argc), {&identity}, error)) {
      std::fprintf(stderr, "quenby-sign: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  return usage();
}

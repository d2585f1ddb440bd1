#pragma once
// Signs what the update engine checks: programs (a certificate table
// appended to the file) and signed archives (a manifest of SHA-1 digests, a
// signature file over it and a detached PKCS #7 signature block). Used by
// the quenby-sign program, and by tests and benchmarks as a library.

#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct evp_pkey_st;
struct x509_st;

namespace signing {

typedef std::vector<unsigned char> Bytes;
typedef std::vector<std::pair<std::string, std::string>> Entries;  // name, content

// A signer: its key, its certificate and the certificates above it that
// the signature should carry (not owned).
struct Identity {
  evp_pkey_st* key = nullptr;
  x509_st* certificate = nullptr;
  std::vector<x509_st*> chain;
};

std::string sha1Base64(const std::string& data);

// DER CMS signed-data over `content`, detached, one signer info per identity.
Bytes signDetached(const std::string& content, const std::vector<const Identity*>& signers);

// Appends a certificate table to the program: one record per signature,
// each made by its signers over the file as it was before the table.
bool signProgram(const std::string& path, const std::vector<std::vector<const Identity*>>& records);

// The program as it was before its certificate table (as it is, without one).
bool unsignProgram(const std::string& path);

// A development publisher in `folder`, made once and kept: root.pem (to be
// trusted), signer.pem and signer.key (which signs under it).
bool makePublisher(const std::string& folder);

// The manifest, in CR LF lines wrapped at 72 bytes, one section per entry.
std::string manifestFor(const Entries& entries);
// The signature file: the manifest's digest and one digest per section.
std::string signatureFileFor(const std::string& manifest);
// What an archive records of an entry's file besides its bytes: its Unix
// mode (0: none, as an archive made elsewhere) and its time (0: none).
struct EntryFile {
  unsigned mode = 0;
  std::time_t modified = 0;
};
typedef std::map<std::string, EntryFile> EntryFiles;  // by entry name

// The entries written as they are given, in order; an entry named in
// `files` carries its mode (made by Unix) and time.
bool writeZip(const std::string& path, const Entries& entries, const EntryFiles& files = {});
// A signed archive: the entries, then META-INF/MANIFEST.MF, META-INF/<base>.SF
// and META-INF/<base>.RSA.
bool writeSignedJar(const std::string& path, const Entries& entries, const std::vector<const Identity*>& signers,
                    const std::string& base = "SIGNER", const EntryFiles& files = {});
// The signed archive of the files at these paths, each entry named by its
// path and carrying its file's mode and time. A path that is absolute or
// climbs with ".." would name no place inside the installation: refused,
// with the reason in `error`, as is a file that cannot be read.
bool writeSignedJarOfFiles(const std::string& path, const std::vector<std::string>& files,
                           const std::vector<const Identity*>& signers, std::string& error);

}  // namespace signing

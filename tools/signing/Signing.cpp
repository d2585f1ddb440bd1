/*
 * Signs programs and jar archives with detached CMS signatures, takes a program's signature off
 * again, and makes a root and signer certificate for development. signDetached does the signing
 * for both kinds: signProgram gives it the program's bytes and appends the results with a trailer,
 * while writeSignedJar gives it a signature file that holds digests of the manifest, which holds
 * digests of the entries. The functions share no state and report failure as false or as empty
 * bytes. signProgram signs the file as it finds it, an earlier signature included, so replacing a
 * signature means calling unsignProgram first.
 */
#include "Signing.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include <imagehlp.h>

namespace signing {

namespace {

// EVP_EncodeBlock ends its text with a NUL that its result does not count, hence the extra byte
// and the resize: a 20-byte digest needs 29 bytes and leaves 28 characters.
std::string base64(const unsigned char* data, std::size_t size) {
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), data, static_cast<int>(size));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// A manifest attribute line, wrapped at 72 bytes with continuation lines.
std::string attribute(const std::string& line) {
  std::string out;
  std::size_t at = 0;
  std::size_t width = 70;  // 72 with the CR LF
  // The test is strict, so a line of exactly 70 bytes stays whole. One of 150 bytes becomes pieces
  // of 70, 69 and 11, each piece after the first behind a space.
  while (line.size() - at > width) {
    out += line.substr(at, width) + "\r\n ";
    at += width;
    width = 69;  // after the leading space
  }
  return out + line.substr(at) + "\r\n";
}

// Lowest byte first, whatever the machine's own order: 0x120 is written as 20 01 00 00.
void appendLe32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// The caller makes sure that four bytes exist at `at`. The cast to unsigned char keeps a byte of
// 0x80 or more from being sign-extended over the others.
std::uint32_t readLe32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// In one read: a program is megabytes, and a character at a time costs
// seconds in an unoptimised sanitizer build.
std::string readWhole(const std::string& path, bool& ok) {
  // Opened at its end, the stream's position is the file's size. A failed open becomes -1 and
  // clears ok, while an empty file is a success with an empty string.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  ok = size >= 0;
  if (!ok) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ok = static_cast<bool>(in);
  return bytes;
}

// Truncates the file in place, so an existing program keeps its mode, the execute bits included.
bool writeWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

// A key and its certificate, self-signed when `issuerKey` is null; valid
// for ten years from now.
bool makeCertificate(const std::string& name, bool authority, long serial, EVP_PKEY* issuerKey, X509* issuer,
                     EVP_PKEY*& key, X509*& certificate) {
  // Both results belong to the caller, also after a failure, when either may be set or null.
  key = EVP_EC_gen("P-256");
  certificate = X509_new();
  if (key == nullptr || certificate == nullptr) return false;
  // The field counts from zero, so 2 means X.509 version 3, which the extension below requires.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
  // Starting an hour back lets a verifier whose clock is somewhat slow accept a new certificate.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 10L * 366 * 86400);
  X509_NAME* subject = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1,
                             -1, 0);
  // Without an issuer the certificate names itself, so the subject has to be filled in before
  // this.
  X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : subject);
  X509_set_pubkey(certificate, key);
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuer ? issuer : certificate, certificate, nullptr, nullptr, 0);
  if (X509_EXTENSION* ext =
          X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, authority ? "critical,CA:TRUE" : "CA:FALSE")) {
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_add_ext(certificate, ext, -1);
    X509_EXTENSION_free(ext);
  }
  // Signed last, because the signature covers all the fields set above.
  return X509_sign(certificate, issuerKey ? issuerKey : key, EVP_sha256()) > 0;
}

bool writePem(const std::string& path, EVP_PKEY* key, X509* certificate) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  const bool ok = key != nullptr ? PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1
                                 : PEM_write_X509(f, certificate) == 1;
  // fclose stands first so that the file is closed even after a failed write, and an error while
  // flushing counts too.
  return std::fclose(f) == 0 && ok;
}

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

bool unsignProgram(const std::string& path) {
  bool ok = false;
  const std::string bytes = readWhole(path, ok);
  if (!ok) return false;
  // The trailer is 16 bytes: the 8-byte magic, the program's size and the table's size. A file
  // without it counts as unsigned and is left alone with success.
  if (bytes.size() < 16 || bytes.compare(bytes.size() - 16, 8, imagesign::kTrailerMagic, 8) != 0) return true;
  const std::uint32_t programSize = readLe32(bytes, bytes.size() - 8);
  const std::uint32_t tableSize = readLe32(bytes, bytes.size() - 4);
  // The three parts must fill the file exactly: a program of 1000 bytes and a table of 200 make
  // 1216. Otherwise the file is not touched.
  if (static_cast<std::size_t>(programSize) + tableSize + 16 != bytes.size()) return false;
  return writeWhole(path, bytes.substr(0, programSize));
}

bool makePublisher(const std::string& folder) {
  const std::string rootPem = folder + "/root.pem";
  const std::string signerKey = folder + "/signer.key";
  const std::string signerPem = folder + "/signer.pem";
  // All three files or none: if one is missing, a new root and signer are made and those still
  // there are overwritten, since a new signer would not match an old root.
  if (fileExists(rootPem) && fileExists(signerKey) && fileExists(signerPem)) return true;
  ::mkdir(folder.c_str(), 0700);
  // Names of this publisher alone: a chain looks for its issuer by name,
  // so a signer of another folder's publisher must not find this root (it
  // would fail as a damaged certificate instead of as another signer).
  unsigned char random[8];
  if (RAND_bytes(random, sizeof random) != 1) return false;
  std::string tag;
  for (unsigned char byte : random) {
    static const char kHex[] = "0123456789abcdef";
    tag += kHex[byte >> 4];
    tag += kHex[byte & 15];
  }
  EVP_PKEY* rootKey = nullptr;
  X509* root = nullptr;
  EVP_PKEY* key = nullptr;
  X509* signer = nullptr;
  // The order matters, as the signer needs the root's key and name. The first failure stops the
  // chain.
  const bool ok = makeCertificate("Quenby Development Root " + tag, true, 1, nullptr, nullptr, rootKey, root) &&
                  makeCertificate("Quenby Development Publisher " + tag, false, 2, rootKey, root, key, signer) &&
                  writePem(rootPem, nullptr, root) && writePem(signerPem, nullptr, signer) &&
                  writePem(signerKey, key, nullptr);
  // The root's key is not kept: nothing but this signer is ever issued.
  X509_free(signer);
  // The free functions accept null, so they also suit a chain that stopped halfway.
  EVP_PKEY_free(key);
  X509_free(root);
  EVP_PKEY_free(rootKey);
  return ok;
}

std::string sha1Base64(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha1(), nullptr);
  return base64(digest, size);
}

Bytes signDetached(const std::string& content, const std::vector<const Identity*>& signers) {
  // The BIO reads the caller's string in place, so content must outlive it.
  std::unique_ptr<BIO, decltype(&BIO_free)> data(BIO_new_mem_buf(content.data(), static_cast<int>(content.size())),
                                                  &BIO_free);
  // CMS_DETACHED leaves the content out of the result, CMS_BINARY keeps line ends from being
  // converted, and CMS_PARTIAL holds the structure open for signers until CMS_final.
  const unsigned flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL;
  std::unique_ptr<CMS_ContentInfo, decltype(&CMS_ContentInfo_free)> cms(
      CMS_sign(nullptr, nullptr, nullptr, nullptr, flags), &CMS_ContentInfo_free);
  if (!cms || !data) return Bytes();
  for (const Identity* signer : signers) {
    if (CMS_add1_signer(cms.get(), signer->certificate, signer->key, EVP_sha256(), flags) == nullptr) return Bytes();
    // The add1 calls take references of their own, so the identities remain the caller's.
    for (x509_st* above : signer->chain) CMS_add1_cert(cms.get(), above);
  }
  if (CMS_final(cms.get(), data.get(), nullptr, flags) != 1) return Bytes();
  // A null pointer makes i2d allocate the buffer, which OPENSSL_free then releases. A failed
  // encoding leaves der empty, which callers take as failure.
  unsigned char* out = nullptr;
  const int n = i2d_CMS_ContentInfo(cms.get(), &out);
  Bytes der;
  if (n > 0) der.assign(out, out + n);
  OPENSSL_free(out);
  return der;
}

bool signProgram(const std::string& path, const std::vector<std::vector<const Identity*>>& records) {
  bool ok = false;
  const std::string program = readWhole(path, ok);
  if (!ok) return false;
  std::string table;
  for (const auto& signers : records) {
    // Each record signs the program alone, not the records before it. The file is opened for
    // writing only after all of them succeed, so a failed signature leaves it unchanged.
    const Bytes signature = signDetached(program, signers);
    if (signature.empty()) return false;
    const std::uint32_t length = static_cast<std::uint32_t>(8 + signature.size());
    appendLe32(table, length);
    table += static_cast<char>(WIN_CERT_REVISION_2_0 & 0xFF);
    table += static_cast<char>(WIN_CERT_REVISION_2_0 >> 8);
    table += static_cast<char>(WIN_CERT_TYPE_PKCS_SIGNED_DATA & 0xFF);
    table += static_cast<char>(WIN_CERT_TYPE_PKCS_SIGNED_DATA >> 8);
    table.append(signature.begin(), signature.end());
    // Padding takes each record to a multiple of 8 but is not counted in its length: a signature
    // of 1501 bytes has length 1509 and 3 zero bytes after it. The outer remainder turns 8 into 0.
    table.append((8 - length % 8) % 8, '\0');
  }
  std::string trailer(imagesign::kTrailerMagic, 8);
  // Program size before table size, the order in which unsignProgram reads them back.
  appendLe32(trailer, static_cast<std::uint32_t>(program.size()));
  appendLe32(trailer, static_cast<std::uint32_t>(table.size()));
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << table << trailer;
  return static_cast<bool>(out);
}

std::string manifestFor(const Entries& entries) {
  // The blank line closes the main section; signatureFileFor finds the entries' sections by it.
  std::string manifest = "Manifest-Version: 1.0\r\nCreated-By: quenby-sign\r\n\r\n";
  for (const auto& entry : entries)
    manifest += attribute("Name: " + entry.first) + attribute("SHA1-Digest: " + sha1Base64(entry.second)) + "\r\n";
  return manifest;
}

std::string signatureFileFor(const std::string& manifest) {
  std::string file = "Signature-Version: 1.0\r\nSHA1-Digest-Manifest: " + sha1Base64(manifest) +
                     "\r\nCreated-By: quenby-sign\r\n\r\n";
  // Each manifest section after the main one, with its ending blank line.
  std::size_t at = manifest.find("\r\n\r\n");
  if (at == std::string::npos) return file;
  at += 4;
  while (at < manifest.size()) {
    std::size_t end = manifest.find("\r\n\r\n", at);
    // The digest covers a section with its blank line, hence the 4 bytes more.
    end = end == std::string::npos ? manifest.size() : end + 4;
    const std::string section = manifest.substr(at, end - at);
    // Skips "Name: ", so a section must start with that. For a name of 80 bytes this takes the 64
    // on the first line, and the loop adds the other 16 while stopping short of the digest line.
    std::string name = section.substr(6, section.find("\r\n") - 6);
    // Unwrap the name's continuation lines.
    for (std::size_t p = section.find("\r\n "); p != std::string::npos && p < section.find("\r\nSHA1");
         p = section.find("\r\n ", p + 3))
      name += section.substr(p + 3, section.find("\r\n", p + 3) - (p + 3));
    file += attribute("Name: " + name) + attribute("SHA1-Digest: " + sha1Base64(section)) + "\r\n";
    at = end;
  }
  return file;
}

bool writeZip(const std::string& path, const Entries& entries, const EntryFiles& files) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const auto& entry : entries) {
    zip_fileinfo info {};
    // Entries without a recorded time get this fixed date, so it does not change from run to run.
    // The month stays 0, which is January, but a day has to be at least 1.
    info.tmz_date.tm_year = 2026;
    info.tmz_date.tm_mday = 1;
    // Version 2.0 needed; made by MS-DOS unless the entry's Unix mode is
    // recorded, in the upper half of its external attributes.
    uLong madeBy = 20;
    const auto file = files.find(entry.first);
    if (file != files.end()) {
      if (file->second.mode != 0) {
        // The upper byte 3 names Unix as the maker, which tells an unpacker to look for a mode in
        // the external attributes. Mode 0755 gives 0100755, stored as 0x81ED0000.
        madeBy = (3u << 8) | 20;
        info.external_fa = static_cast<uLong>(S_IFREG | (file->second.mode & 07777)) << 16;
      }
      std::tm local {};
      if (file->second.modified != 0 && ::localtime_r(&file->second.modified, &local) != nullptr) {
        info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
      }
    }
    // Once ok is false the rest of the entries are skipped, but the loop still runs out to
    // zipClose, which has to release the handle in either case.
    ok = ok && zipOpenNewFileInZip4(zip, entry.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                    0, madeBy, 0) == ZIP_OK &&
         zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size())) == ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool writeSignedJar(const std::string& path, const Entries& entries, const std::vector<const Identity*>& signers,
                    const std::string& base, const EntryFiles& files) {
  const std::string manifest = manifestFor(entries);
  const std::string signatureFile = signatureFileFor(manifest);
  // Only the signature file is signed; a changed entry shows because its digest no longer matches
  // the manifest. The three META-INF files are added after the manifest is made, so it does not
  // list them.
  const Bytes block = signDetached(signatureFile, signers);
  if (block.empty()) return false;
  Entries all = entries;
  all.emplace_back("META-INF/MANIFEST.MF", manifest);
  all.emplace_back("META-INF/" + base + ".SF", signatureFile);
  all.emplace_back("META-INF/" + base + ".RSA", std::string(block.begin(), block.end()));
  return writeZip(path, all, files);
}

bool writeSignedJarOfFiles(const std::string& path, const std::vector<std::string>& files,
                           const std::vector<const Identity*>& signers, std::string& error) {
  Entries entries;
  EntryFiles recorded;
  for (const std::string& name : files) {
    bool climbs = false;
    // Looks at whole path components, split at either slash: "a/../b" is refused, while "a..b"
    // passes. After the last component start becomes size + 1, which ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
      const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
      climbs = climbs || name.compare(start, end - start, "..") == 0;
      start = end + 1;
    }
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':') || climbs) {
      error = name + ": an entry is named by a path relative to the installation (no leading \"/\", no \"..\"); "
                     "run quenby-sign from the folder the path starts in";
      return false;
    }
    struct stat status {};
    std::ifstream in(name, std::ios::binary);
    // Opening alone is not enough, since a directory can be opened as a stream on Linux; only
    // regular files go in.
    if (!in || ::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
      error = "cannot read " + name;
      return false;
    }
    entries.emplace_back(name, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    recorded[name] = EntryFile{static_cast<unsigned>(status.st_mode & 07777), status.st_mtime};
  }
  // Reached once all files have been read, so a refused or unreadable name leaves no archive
  // behind. The message also covers a failed signature.
  if (!writeSignedJar(path, entries, signers, "SIGNER", recorded)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace signing

#include "LibxmlSetup.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <kernel/utf8.h>

namespace xmlimpl {

namespace {

xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

}  // namespace

void initLibxml() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(refuseExternalEntity);
  });
}

int parseOptions() { return XML_PARSE_NOENT | XML_PARSE_NONET; }

bool readLocalFile(const std::wstring& path, std::string& bytes, FileFailure& failure) {
  const std::string name = win::toUtf8(path);
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    const int error = errno;
    switch (error) {
      case ENOENT:
        failure.code = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        break;
      case ENOTDIR:
        failure.code = HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        break;
      case EACCES:
        failure.code = HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
        break;
      default:
        failure.code = E_FAIL;
        break;
    }
    failure.message = L"Cannot open " + path + L": " + win::fromUtf8(std::strerror(error));
    return false;
  }
  bytes.clear();
  struct stat info;
  if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    bytes.reserve(static_cast<size_t>(info.st_size));
  }
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, got);
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    failure.code = HRESULT_FROM_WIN32(ERROR_READ_FAULT);
    failure.message = L"Cannot read " + path + L": " + win::fromUtf8(std::strerror(error));
    return false;
  }
  return true;
}

std::wstring wide(const xmlChar* text) {
  return text == nullptr ? std::wstring() : win::fromUtf8(reinterpret_cast<const char*>(text));
}

}  // namespace xmlimpl

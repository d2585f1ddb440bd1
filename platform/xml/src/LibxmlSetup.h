#pragma once
// What the reader and the document share of libxml2: one-time set-up, the
// parse options and reading a local file.

#include <objbase.h>

#include <libxml/xmlstring.h>

#include <string>

namespace xmlimpl {

// Initialises libxml2 once and makes it refuse every external entity and
// DTD in this process: documents are read from their own bytes only.
void initLibxml();

// Internal entities are expanded; nothing outside the document is loaded.
int parseOptions();

struct FileFailure {
  HRESULT code = S_OK;
  std::wstring message;
};

// Reads the whole local file of that path (UTF-8 on the file system).
bool readLocalFile(const std::wstring& path, std::string& bytes, FileFailure& failure);

// libxml2's UTF-8 text as the interfaces' wide text; none gives empty.
std::wstring wide(const xmlChar* text);

}  // namespace xmlimpl

#include "SaxRecorder.h"

#include <algorithm>

namespace xmltest {

std::string narrow(const wchar_t* text, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "U+" + std::to_string(static_cast<unsigned long>(c));
    }
  }
  return out;
}

std::string ContentRecorder::position() {
  if (!withPositions || locator == nullptr) {
    return "";
  }
  int line = -1;
  int column = -1;
  locator->getLineNumber(&line);
  locator->getColumnNumber(&column);
  return "@" + std::to_string(line) + ":" + std::to_string(column);
}

void ContentRecorder::flushText() {
  if (!pendingText_.empty()) {
    lines.push_back("text:" + pendingText_);
    pendingText_.clear();
  }
}

HRESULT ContentRecorder::putDocumentLocator(ISAXLocator* pLocator) {
  locator = pLocator;
  lines.push_back("locator");
  return S_OK;
}

HRESULT ContentRecorder::startDocument() {
  lines.push_back("startDocument");
  return S_OK;
}

HRESULT ContentRecorder::endDocument() {
  flushText();
  lines.push_back("endDocument");
  return S_OK;
}

HRESULT ContentRecorder::startPrefixMapping(const wchar_t* pwchPrefix, int cchPrefix, const wchar_t* pwchUri,
                                            int cchUri) {
  flushText();
  lines.push_back("prefix:" + narrow(pwchPrefix, cchPrefix) + "=" + narrow(pwchUri, cchUri));
  return S_OK;
}

HRESULT ContentRecorder::endPrefixMapping(const wchar_t* pwchPrefix, int cchPrefix) {
  lines.push_back("endPrefix:" + narrow(pwchPrefix, cchPrefix));
  return S_OK;
}

HRESULT ContentRecorder::startElement(const wchar_t* pwchNamespaceUri, int cchNamespaceUri,
                                      const wchar_t* pwchLocalName, int cchLocalName, const wchar_t* pwchRawName,
                                      int cchRawName, ISAXAttributes* pAttributes) {
  flushText();
  std::string line = "start:" + narrow(pwchRawName, cchRawName);
  const std::string uri = narrow(pwchNamespaceUri, cchNamespaceUri);
  if (!uri.empty()) {
    line += "{" + uri + "}";
  }
  int count = 0;
  pAttributes->getLength(&count);
  for (int i = 0; i < count; ++i) {
    const wchar_t* text;
    int length;
    pAttributes->getQName(i, &text, &length);
    line += " " + narrow(text, length);
    pAttributes->getURI(i, &text, &length);
    if (length > 0) {
      line += "{" + narrow(text, length) + "}";
    }
    pAttributes->getValue(i, &text, &length);
    line += "=" + narrow(text, length);
  }
  lines.push_back(line + position());
  if (onStart) {
    onStart(narrow(pwchLocalName, cchLocalName));
  }
  return S_OK;
}

HRESULT ContentRecorder::endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t* pwchRawName,
                                    int cchRawName) {
  flushText();
  lines.push_back("end:" + narrow(pwchRawName, cchRawName));
  return S_OK;
}

HRESULT ContentRecorder::characters(const wchar_t* pwchChars, int cchChars) {
  std::string text = narrow(pwchChars, cchChars);
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; }),
             text.end());
  pendingText_ += text;
  return S_OK;
}

HRESULT ContentRecorder::ignorableWhitespace(const wchar_t*, int) { return S_OK; }

HRESULT ContentRecorder::processingInstruction(const wchar_t* pwchTarget, int cchTarget, const wchar_t* pwchData,
                                               int cchData) {
  flushText();
  lines.push_back("pi:" + narrow(pwchTarget, cchTarget) + " " + narrow(pwchData, cchData));
  return S_OK;
}

HRESULT ContentRecorder::skippedEntity(const wchar_t* pwchName, int cchName) {
  lines.push_back("skipped:" + narrow(pwchName, cchName));
  return S_OK;
}

std::vector<std::string> ContentRecorder::starts() const {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.rfind("start:", 0) == 0) {
      out.push_back(line);
    }
  }
  return out;
}

void ErrorRecorder::record(const char* kind, ISAXLocator* locator, HRESULT code) {
  int line = -1;
  int column = -1;
  if (locator != nullptr) {
    locator->getLineNumber(&line);
    locator->getColumnNumber(&column);
  }
  lastCode = code;
  lines.push_back(std::string(kind) + "@" + std::to_string(line) + ":" + std::to_string(column));
}

HRESULT ErrorRecorder::error(ISAXLocator* pLocator, const wchar_t*, HRESULT errCode) {
  record("error", pLocator, errCode);
  return answerToError;
}

HRESULT ErrorRecorder::fatalError(ISAXLocator* pLocator, const wchar_t*, HRESULT errCode) {
  record("fatal", pLocator, errCode);
  return E_FAIL;
}

HRESULT ErrorRecorder::ignorableWarning(ISAXLocator* pLocator, const wchar_t*, HRESULT errCode) {
  record("warning", pLocator, errCode);
  return S_OK;
}

}  // namespace xmltest

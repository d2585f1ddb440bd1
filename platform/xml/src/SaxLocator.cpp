#include "SaxLocator.h"

#include <libxml/parser.h>

namespace xmlimpl {

void SaxLocator::begin(xmlParserCtxtPtr ctxt, const std::wstring& systemId) {
  ctxt_ = ctxt;
  systemId_ = systemId;
  line_ = 0;
  column_ = 0;
  pinned_ = false;
}

void SaxLocator::end() {
  refresh();
  ctxt_ = nullptr;
  pinned_ = false;
}

void SaxLocator::pin(int line, int column) {
  line_ = line;
  column_ = column;
  pinned_ = true;
}

void SaxLocator::unpin() { pinned_ = false; }

void SaxLocator::refresh() {
  if (pinned_ || ctxt_ == nullptr || ctxt_->input == nullptr) {
    return;
  }
  line_ = ctxt_->input->line;
  column_ = ctxt_->input->col;
}

HRESULT SaxLocator::getColumnNumber(int* pnColumn) {
  if (pnColumn == nullptr) {
    return E_POINTER;
  }
  refresh();
  *pnColumn = column_;
  return S_OK;
}

HRESULT SaxLocator::getLineNumber(int* pnLine) {
  if (pnLine == nullptr) {
    return E_POINTER;
  }
  refresh();
  *pnLine = line_;
  return S_OK;
}

HRESULT SaxLocator::getSystemId(const wchar_t** ppwchSystemId) {
  if (ppwchSystemId == nullptr) {
    return E_POINTER;
  }
  *ppwchSystemId = systemId_.c_str();
  return S_OK;
}

}  // namespace xmlimpl

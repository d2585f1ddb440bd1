#include "Skin/SaxErrorHandler.h"

#include <string>

#include "Misc/DbgMsg.h"
#include "Skin/ComInterfaceQuery.h"
#include "Skin/SkinTrace.h"

namespace VRQ {
namespace Skin {

namespace {

// The reader's own message and code are only traced: the user hears of the
// error through the parser's position.
void traceReport(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) {
  VRQ_TRACE(s_skinId, "pLocator=" << static_cast<const void*>(pLocator) << " pwchErrorMessage="
                                  << (pwchErrorMessage == nullptr ? L"" : pwchErrorMessage) << " errCode=" << errCode);
}

}  // namespace

SaxErrorHandler::SaxErrorHandler() : listener_(nullptr) {}

SaxErrorHandler::~SaxErrorHandler() {}

void SaxErrorHandler::setListener(IErrorListener* listener) { listener_ = listener; }

HRESULT SaxErrorHandler::QueryInterface(REFIID riid, void** ppvObject) {
  return answerInterfaceQuery<ISAXErrorHandler>(this, IID_ISAXErrorHandler, riid, ppvObject);
}

ULONG SaxErrorHandler::AddRef() { return static_cast<ULONG>(addRef()); }

ULONG SaxErrorHandler::Release() { return static_cast<ULONG>(release()); }

HRESULT SaxErrorHandler::error(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) {
  VRQ_TRACE_FUNCTION();
  traceReport(pLocator, pwchErrorMessage, errCode);
  if (listener_ != nullptr) {
    listener_->onError();
  }
  return E_FAIL;
}

HRESULT SaxErrorHandler::fatalError(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) {
  VRQ_TRACE_FUNCTION();
  traceReport(pLocator, pwchErrorMessage, errCode);
  if (listener_ != nullptr) {
    listener_->onFatalError();
  }
  return E_FAIL;
}

HRESULT SaxErrorHandler::ignorableWarning(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) {
  VRQ_TRACE_FUNCTION();
  traceReport(pLocator, pwchErrorMessage, errCode);
  return S_OK;
}

}  // namespace Skin
}  // namespace VRQ

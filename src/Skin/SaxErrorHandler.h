#pragma once
// The error callbacks the XML reader calls for a skin description. Errors
// and fatal errors are passed on to the listener and stop the reader;
// warnings are ignored.

#include <xml/sax.h>

#include "Misc/SimpleRefCountedObject.h"

namespace VRQ {
namespace Skin {

class SaxErrorHandler : public ISAXErrorHandler, private SimpleRefCountedObject {
 public:
  class IErrorListener {
   public:
    virtual void onError() = 0;
    virtual void onFatalError() = 0;

   protected:
    ~IErrorListener() = default;
  };

  // Starts with the creator's reference and no listener.
  SaxErrorHandler();

  // Null detaches: nothing is passed on while no listener is set.
  void setListener(IErrorListener* listener);

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT error(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) override;
  HRESULT fatalError(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) override;
  HRESULT ignorableWarning(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) override;

 private:
  ~SaxErrorHandler() override;

  IErrorListener* listener_;
};

}  // namespace Skin
}  // namespace VRQ

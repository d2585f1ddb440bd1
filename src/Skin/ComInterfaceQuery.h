#pragma once
// The QueryInterface answer of the skin engine's small callback objects:
// IUnknown and their own interface, nothing else.

#include <objbase.h>

namespace VRQ {
namespace Skin {

template <class Interface>
HRESULT answerInterfaceQuery(Interface* self, REFIID own, REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) {
    return E_POINTER;
  }
  if (riid == IID_IUnknown || riid == own) {
    *ppvObject = self;
    self->AddRef();
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

}  // namespace Skin
}  // namespace VRQ

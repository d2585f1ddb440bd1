#include <com/oleauto.h>
#include <com/unknown.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

// The length in bytes sits in the 32 bits before the first character, as
// callers of SysStringLen expect it to be kept rather than counted.
namespace {

struct BstrHeader {
  UINT bytes;
};

BstrHeader* headerOf(BSTR text) {
  return reinterpret_cast<BstrHeader*>(reinterpret_cast<char*>(text) - sizeof(BstrHeader));
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  const size_t bytes = sizeof(BstrHeader) + (static_cast<size_t>(length) + 1) * sizeof(OLECHAR);
  void* block = std::malloc(bytes);
  if (block == nullptr) {
    return nullptr;
  }
  auto* header = static_cast<BstrHeader*>(block);
  header->bytes = static_cast<UINT>(length * sizeof(OLECHAR));
  auto* chars = reinterpret_cast<OLECHAR*>(header + 1);
  if (text != nullptr) {
    std::memcpy(chars, text, length * sizeof(OLECHAR));
  } else {
    std::memset(chars, 0, length * sizeof(OLECHAR));
  }
  chars[length] = 0;
  return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) {
    return nullptr;
  }
  return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

void SysFreeString(BSTR text) {
  if (text != nullptr) {
    std::free(headerOf(text));
  }
}

UINT SysStringLen(BSTR text) { return text == nullptr ? 0 : headerOf(text)->bytes / sizeof(OLECHAR); }

void VariantInit(VARIANT* variant) {
  if (variant == nullptr) return;
  variant->vt = VT_EMPTY;
  variant->punkVal = nullptr;
}

HRESULT VariantClear(VARIANT* variant) {
  if (variant == nullptr) return E_INVALIDARG;
  switch (variant->vt) {
    case VT_BSTR:
      SysFreeString(variant->bstrVal);
      break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (variant->punkVal != nullptr) variant->punkVal->Release();
      break;
    default:
      break;
  }
  VariantInit(variant);
  return S_OK;
}

#include <com/dispatch.h>
#include <com/safearray.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// The element type travels in front of the descriptor, where callers never look.
struct Block {
  VARTYPE vt;
  SAFEARRAY array;
};

Block* blockOf(SAFEARRAY* array) {
  return reinterpret_cast<Block*>(reinterpret_cast<char*>(array) - offsetof(Block, array));
}

}  // namespace

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements) {
  ULONG size = 0;
  USHORT features = 0;
  switch (vt) {
    case VT_VARIANT:
      size = sizeof(VARIANT);
      features = FADF_VARIANT;
      break;
    case VT_BSTR:
      size = sizeof(BSTR);
      features = FADF_BSTR;
      break;
    case VT_I4:
      size = sizeof(LONG);
      break;
    default:
      return nullptr;
  }
  auto* block = new (std::nothrow) Block{};
  if (!block) return nullptr;
  block->vt = vt;
  block->array.cDims = 1;
  block->array.fFeatures = features;
  block->array.cbElements = size;
  block->array.rgsabound[0] = SAFEARRAYBOUND{elements, lowerBound};
  block->array.pvData = elements ? std::calloc(elements, size) : nullptr;
  if (elements && !block->array.pvData) {
    delete block;
    return nullptr;
  }
  if (vt == VT_VARIANT) {
    auto* v = static_cast<VARIANT*>(block->array.pvData);
    for (ULONG i = 0; i < elements; ++i) VariantInit(&v[i]);
  }
  return &block->array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  if (array->cLocks) return DISP_E_ARRAYISLOCKED;
  const ULONG n = array->rgsabound[0].cElements;
  if (array->fFeatures & FADF_VARIANT) {
    auto* v = static_cast<VARIANT*>(array->pvData);
    for (ULONG i = 0; i < n; ++i) VariantClear(&v[i]);
  } else if (array->fFeatures & FADF_BSTR) {
    auto* b = static_cast<BSTR*>(array->pvData);
    for (ULONG i = 0; i < n; ++i) SysFreeString(b[i]);
  }
  std::free(array->pvData);
  delete blockOf(array);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound + LONG(array->rgsabound[0].cElements) - 1;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt) {
  if (!array || !vt) return E_INVALIDARG;
  *vt = blockOf(array)->vt;
  return S_OK;
}

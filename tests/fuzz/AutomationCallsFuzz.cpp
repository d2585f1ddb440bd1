// Arbitrary bytes as the calls another program makes on the automation
// object through late binding: a name looked up, then a dispatch id, call
// flags and up to four arguments of the types a caller's marshalling can
// hand over (empty, null, integers, booleans, null objects, strings, and
// references to integers and strings of the caller's), named or not. The
// client is signed out here: what is checked is the dispatch, the reading of
// the arguments and the answers, never a call into a signed-in client.
// Nothing may crash or leak, and nothing may be written where the caller
// gave no reference.

#include <afxdisp.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ClientAPI/VRQLink.h"

namespace {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // A text of up to 255 characters, each from two bytes.
  std::wstring text() {
    std::wstring out(byte(), L'\0');
    for (wchar_t& c : out) c = static_cast<wchar_t>(byte() | (byte() << 8));
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The caller's storage that by-reference arguments point into.
struct Storage {
  LONG integers[4] = {};
  BSTR strings[4] = {};
  ~Storage() {
    for (BSTR s : strings) SysFreeString(s);
  }
};

VARIANT argument(Input& in, Storage& storage, std::size_t index, std::vector<BSTR>& owned) {
  VARIANT v;
  VariantInit(&v);
  switch (in.byte() % 9) {
    case 0: v.vt = VT_EMPTY; break;
    case 1: v.vt = VT_NULL; break;
    case 2: v.vt = VT_I2; v.iVal = static_cast<SHORT>(in.byte()); break;
    case 3: v.vt = VT_I4; v.lVal = static_cast<LONG>(in.byte()) - 128; break;
    case 4: v.vt = VT_BOOL; v.boolVal = in.byte() % 2 ? VARIANT_TRUE : VARIANT_FALSE; break;
    case 5: v.vt = VT_DISPATCH; v.pdispVal = nullptr; break;
    case 6: {
      const std::wstring text = in.text();
      v.vt = VT_BSTR;
      v.bstrVal = in.byte() % 4 == 0 ? nullptr : SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
      owned.push_back(v.bstrVal);
      break;
    }
    case 7: v.vt = VT_I4 | VT_BYREF; v.plVal = &storage.integers[index]; break;
    default: v.vt = VT_BSTR | VT_BYREF; v.pbstrVal = &storage.strings[index]; break;
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static VRQ::VRQLink* const link = new VRQ::VRQLink;
  IDispatch* dispatch = nullptr;
  if (link->ExternalQueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)) != S_OK) return 0;
  Input in(data, size);

  std::wstring name = in.text();
  LPOLESTR names[2] = {&name[0], &name[0]};
  DISPID ids[2] = {0, 0};
  dispatch->GetIDsOfNames(IID_NULL, names, 1 + in.byte() % 2, LOCALE_USER_DEFAULT, ids);

  const std::uint8_t which = in.byte();
  const DISPID id = which < 200 ? static_cast<DISPID>(which % 21) : ids[0];
  const WORD flags = static_cast<WORD>(in.byte() % 16);
  const UINT count = in.byte() % 5;
  Storage storage;
  std::vector<BSTR> owned;
  std::vector<VARIANT> arguments;
  for (UINT i = 0; i < count; ++i) arguments.push_back(argument(in, storage, i, owned));
  DISPID named = -3;  // a property put's value
  DISPPARAMS params{arguments.empty() ? nullptr : arguments.data(), in.byte() % 8 == 0 ? &named : nullptr, count,
                    0};
  if (params.rgdispidNamedArgs != nullptr && count > 0) params.cNamedArgs = 1;
  VARIANT result;
  VariantInit(&result);
  UINT argErr = 0;
  dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, in.byte() % 2 ? &result : nullptr, nullptr,
                   &argErr);
  VariantClear(&result);
  for (BSTR s : owned) SysFreeString(s);
  dispatch->Release();
  return 0;
}

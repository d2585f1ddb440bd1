/*
 * Serves type libraries from descriptions held in memory and keeps a process-wide list of
 * registered ones. A library object owns its description and hands out info objects that read
 * their names, ids and counts straight from it. Registration identifies a library by the
 * attributes it reports itself, so the list works through the ITypeLib interface alone. One mutex
 * guards the list, and each entry in it holds a counted reference to its library.
 */
#include <com/object.h>
#include <com/typelib.h>

#include <memory>
#include <mutex>

namespace {

// The length is passed explicitly, so a zero character inside the text does not cut the copy
// short. The result is a new BSTR, which its receiver frees with SysFreeString.
BSTR copyText(const std::wstring& text) { return SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size())); }

// Declared ahead because the info keeps a pointer to its library. The info methods that call into
// the library are defined only after both classes are complete.
class CodeTypeLib;

// A view of one entry in the library's type list. It copies nothing: the index and the reference
// keep naming the same entry because the library's description is not changed after construction.
class CodeTypeInfo : public ComObject<ITypeInfo> {
 public:
  CodeTypeInfo(CodeTypeLib* lib, UINT index, const win::TypeDescription& type) : lib_(lib), index_(index), type_(type) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT GetTypeAttr(TYPEATTR** attr) override;
  // Pairs with the plain new in GetTypeAttr; the two must keep using the same kind of allocation.
  void ReleaseTypeAttr(TYPEATTR* attr) override { delete attr; }
  HRESULT GetNames(MEMBERID memid, BSTR* names, UINT maxNames, UINT* count) override;
  HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD* context, BSTR* file) override;
  HRESULT GetContainingTypeLib(ITypeLib** lib, UINT* index) override;
  const win::TypeDescription& type() const { return type_; }

 private:
  CodeTypeLib* lib_;
  UINT index_;
  const win::TypeDescription& type_;
};

class CodeTypeLib : public ComObject<ITypeLib> {
 public:
  explicit CodeTypeLib(win::TypeLibDescription description) : description_(std::move(description)) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // No interface id of its own here: asked only as IUnknown.
    return answerQuery(riid, ppv, IID_IUnknown);
  }
  UINT GetTypeInfoCount() override { return static_cast<UINT>(description_.types.size()); }
  // Each call builds a new info object, so two requests for one index give different pointers. The
  // result is cleared before the index check, which leaves null behind on failure.
  HRESULT GetTypeInfo(UINT index, ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    if (index >= description_.types.size()) return TYPE_E_ELEMENTNOTFOUND;
    *info = new CodeTypeInfo(this, index, description_.types[index]);
    return S_OK;
  }
  HRESULT GetTypeInfoType(UINT index, TYPEKIND* kind) override {
    if (kind == nullptr) return E_POINTER;
    if (index >= description_.types.size()) return TYPE_E_ELEMENTNOTFOUND;
    *kind = description_.types[index].kind;
    return S_OK;
  }
  // A linear search in which the first type with a matching guid wins; GetTypeInfo then creates
  // the object.
  HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    for (UINT i = 0; i < description_.types.size(); ++i)
      if (description_.types[i].guid == guid) return GetTypeInfo(i, info);
    return TYPE_E_ELEMENTNOTFOUND;
  }
  // The attributes are a fresh heap copy that the caller gives back through ReleaseTLibAttr. The
  // initializer is positional, so its values must stay in the order of TLIBATTR's fields.
  HRESULT GetLibAttr(TLIBATTR** attr) override {
    if (attr == nullptr) return E_POINTER;
    *attr = new TLIBATTR{description_.guid, description_.lcid, description_.major, description_.minor};
    return S_OK;
  }
  void ReleaseTLibAttr(TLIBATTR* attr) override { delete attr; }
  HRESULT GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* context, BSTR* file) override {
    // A negative index means the library itself, so the sign is tested before the cast; otherwise
    // -1 would become a huge unsigned value and be refused. With three types, -1 and 0 to 2 pass
    // and 3 fails.
    if (index >= 0 && static_cast<std::size_t>(index) >= description_.types.size()) return TYPE_E_ELEMENTNOTFOUND;
    const bool own = index < 0;
    // Every output is optional, and null skips it. The type list is indexed only when the index is
    // not negative.
    if (name != nullptr) *name = copyText(own ? description_.name : description_.types[index].name);
    if (doc != nullptr) *doc = copyText(own ? std::wstring() : description_.types[index].help);
    if (context != nullptr) *context = 0;
    if (file != nullptr) *file = nullptr;
    return S_OK;
  }
  const win::TypeLibDescription& description() const { return description_; }

 private:
  win::TypeLibDescription description_;
};

HRESULT CodeTypeInfo::QueryInterface(REFIID riid, void** ppv) { return answerQuery(riid, ppv, IID_IUnknown); }

// Combines the type's own data with the library's locale. The values fill TYPEATTR by position, so
// reordering them would put counts and flags into the wrong fields.
HRESULT CodeTypeInfo::GetTypeAttr(TYPEATTR** attr) {
  if (attr == nullptr) return E_POINTER;
  *attr = new TYPEATTR{type_.guid,
                       lib_->description().lcid,
                       type_.kind,
                       static_cast<WORD>(type_.functions.size()),
                       static_cast<WORD>(type_.variables.size()),
                       static_cast<WORD>(type_.implemented.size()),
                       type_.alignment,
                       type_.flags};
  return S_OK;
}

// Functions are searched first, by id, so a function whose id equals a variable's position is the
// one found. For a function the array receives its name and then its parameter names, cut off at
// maxNames: with three parameters and room for two, it gets the function name and the first
// parameter, and count is 2.
HRESULT CodeTypeInfo::GetNames(MEMBERID memid, BSTR* names, UINT maxNames, UINT* count) {
  if (names == nullptr || count == nullptr) return E_POINTER;
  *count = 0;
  for (const win::TypeFunction& f : type_.functions) {
    if (f.id != memid) continue;
    if (maxNames > 0) names[(*count)++] = copyText(f.name);
    for (const win::TypeParam& p : f.params)
      if (*count < maxNames) names[(*count)++] = copyText(p.name);
    return S_OK;
  }
  // Variables are numbered by their place.
  if (memid >= 0 && static_cast<std::size_t>(memid) < type_.variables.size() && maxNames > 0) {
    names[(*count)++] = copyText(type_.variables[static_cast<std::size_t>(memid)].name);
    return S_OK;
  }
  return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT CodeTypeInfo::GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD* context, BSTR* file) {
  const std::wstring* foundName = nullptr;
  const std::wstring* foundHelp = nullptr;
  // MEMBERID_NIL asks about the type itself instead of one of its members.
  if (memid == MEMBERID_NIL) {
    foundName = &type_.name;
    foundHelp = &type_.help;
  } else {
    for (const win::TypeFunction& f : type_.functions)
      if (f.id == memid) {
        foundName = &f.name;
        foundHelp = &f.help;
      }
  }
  // Both pointers are always set together, so testing the name covers the help text too.
  if (foundName == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  if (name != nullptr) *name = copyText(*foundName);
  if (doc != nullptr) *doc = copyText(*foundHelp);
  if (context != nullptr) *context = 0;
  if (file != nullptr) *file = nullptr;
  return S_OK;
}

HRESULT CodeTypeInfo::GetContainingTypeLib(ITypeLib** lib, UINT* index) {
  if (lib == nullptr) return E_POINTER;
  // The caller receives a counted reference and has to release it; the index is optional.
  lib_->AddRef();
  *lib = lib_;
  if (index != nullptr) *index = index_;
  return S_OK;
}

// The mutex guards the vector, and every pointer in it carries one reference taken at
// registration.
struct RegisteredLibs {
  std::mutex mutex;
  std::vector<ITypeLib*> libs;
};

// Never destroyed: the registered libraries stay until the process ends.
RegisteredLibs& registeredLibs() {
  static RegisteredLibs* const instance = new RegisteredLibs;
  return *instance;
}

// Copies the attributes out and returns the block to the library that allocated it, so callers
// have nothing to free.
bool attrOf(ITypeLib* lib, TLIBATTR& out) {
  TLIBATTR* attr = nullptr;
  if (FAILED(lib->GetLibAttr(&attr)) || attr == nullptr) return false;
  out = *attr;
  lib->ReleaseTLibAttr(attr);
  return true;
}

}  // namespace

namespace win {

ITypeLib* createTypeLib(const TypeLibDescription& description) { return new CodeTypeLib(description); }

// Gives null for a null pointer or for an ITypeInfo of another class. Otherwise the result points
// into the library's description and is not the caller's to delete.
const TypeDescription* typeDescriptionOf(ITypeInfo* info) {
  auto* code = dynamic_cast<CodeTypeInfo*>(info);
  return code != nullptr ? &code->type() : nullptr;
}

}  // namespace win

HRESULT RegisterTypeLib(ITypeLib* lib, const OLECHAR*, const OLECHAR*) {
  TLIBATTR attr{};
  if (lib == nullptr || !attrOf(lib, attr)) return E_INVALIDARG;
  // Drops an entry with the same guid, version and locale argument first, so registering again
  // replaces instead of duplicating. This must come before the lock below, because the call takes
  // the same non-recursive mutex.
  UnRegisterTypeLib(attr.guid, attr.wMajorVerNum, attr.wMinorVerNum, attr.lcid, 0);
  lib->AddRef();
  RegisteredLibs& r = registeredLibs();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.libs.push_back(lib);
  return S_OK;
}

HRESULT LoadRegTypeLib(REFGUID guid, WORD major, WORD minor, LCID, ITypeLib** lib) {
  if (lib == nullptr) return E_POINTER;
  *lib = nullptr;
  RegisteredLibs& r = registeredLibs();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (ITypeLib* candidate : r.libs) {
    TLIBATTR attr{};
    // The major version must match exactly, while the minor one may be newer: a request for 2.1
    // accepts 2.3 but neither 2.0 nor 3.1. The first fit in list order wins.
    if (attrOf(candidate, attr) && attr.guid == guid && attr.wMajorVerNum == major && attr.wMinorVerNum >= minor) {
      // Counted while the lock is still held, so a concurrent unregistration cannot drop the last
      // reference between finding the library and returning it.
      candidate->AddRef();
      *lib = candidate;
      return S_OK;
    }
  }
  return TYPE_E_LIBNOTREGISTERED;
}

// Unlike loading, this needs the exact minor version: 2.1 does not remove 2.3. Finding no match
// still counts as success.
HRESULT UnRegisterTypeLib(REFGUID guid, WORD major, WORD minor, LCID, int) {
  ITypeLib* gone = nullptr;
  {
    RegisteredLibs& r = registeredLibs();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto it = r.libs.begin(); it != r.libs.end(); ++it) {
      TLIBATTR attr{};
      if (attrOf(*it, attr) && attr.guid == guid && attr.wMajorVerNum == major && attr.wMinorVerNum == minor) {
        gone = *it;
        r.libs.erase(it);
        break;
      }
    }
  }
  // Released after the lock has ended, since the last release may destroy the library and should
  // not run that code under the mutex.
  if (gone != nullptr) gone->Release();
  return S_OK;
}

#pragma once
// Type libraries described in code and registered in the process: a module
// builds its library's description, RegisterTypeLib enters it, and
// LoadRegTypeLib finds it by library id and version. ITypeLib and
// ITypeInfo answer what automation clients read of it: each type's kind,
// name, help string, GUID and flags; the functions with their member ids
// and parameters (name, type, direction); enumeration values and record
// fields; a coclass's interfaces with their flags.

#include <com/dispatch.h>
#include <com/unknown.h>

#include <string>
#include <vector>

typedef LONG MEMBERID;
#define MEMBERID_NIL ((MEMBERID)-1)

enum TYPEKIND { TKIND_ENUM = 0, TKIND_RECORD, TKIND_MODULE, TKIND_INTERFACE, TKIND_DISPATCH, TKIND_COCLASS, TKIND_ALIAS, TKIND_UNION };

#define TYPEFLAG_FCANCREATE 0x2
#define TYPEFLAG_FDUAL 0x40
#define TYPEFLAG_FOLEAUTOMATION 0x100
#define TYPEFLAG_FDISPATCHABLE 0x1000
#define IMPLTYPEFLAG_FDEFAULT 0x1
#define IMPLTYPEFLAG_FSOURCE 0x2
#define PARAMFLAG_FIN 0x1
#define PARAMFLAG_FOUT 0x2
#define TYPE_E_LIBNOTREGISTERED ((HRESULT)0x8002801DL)

struct TYPEATTR {
  GUID guid;
  LCID lcid;
  TYPEKIND typekind;
  WORD cFuncs;
  WORD cVars;
  WORD cImplTypes;
  WORD cbAlignment;
  WORD wTypeFlags;
};

struct TLIBATTR {
  GUID guid;
  LCID lcid;
  WORD wMajorVerNum;
  WORD wMinorVerNum;
};

struct ITypeLib;

struct ITypeInfo : IUnknown {
  virtual HRESULT GetTypeAttr(TYPEATTR** attr) = 0;
  virtual void ReleaseTypeAttr(TYPEATTR* attr) = 0;
  // Name (then parameter names) of a function or the name of a variable.
  virtual HRESULT GetNames(MEMBERID memid, BSTR* names, UINT maxNames, UINT* count) = 0;
  // MEMBERID_NIL: the type's own name and help string.
  virtual HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* docString, DWORD* helpContext,
                                   BSTR* helpFile) = 0;
  virtual HRESULT GetContainingTypeLib(ITypeLib** lib, UINT* index) = 0;

 protected:
  ~ITypeInfo() = default;
};

struct ITypeLib : IUnknown {
  virtual UINT GetTypeInfoCount() = 0;
  virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** info) = 0;
  virtual HRESULT GetTypeInfoType(UINT index, TYPEKIND* kind) = 0;
  virtual HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) = 0;
  virtual HRESULT GetLibAttr(TLIBATTR** attr) = 0;
  virtual void ReleaseTLibAttr(TLIBATTR* attr) = 0;
  // -1: the library's own name and help string.
  virtual HRESULT GetDocumentation(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) = 0;

 protected:
  ~ITypeLib() = default;
};

namespace win {

// A library's description, as the module writes it.
struct TypeParam {
  std::wstring name;
  std::wstring type;  // as declared: "BSTR", "long*", "STRUCT_X*"
  USHORT flags;       // PARAMFLAG_FIN, PARAMFLAG_FOUT
};
struct TypeFunction {
  std::wstring name;
  MEMBERID id;
  std::vector<TypeParam> params;
  std::wstring help;
};
// An enumeration's constant (value) or a record's field (type).
struct TypeVariable {
  std::wstring name;
  LONG value;
  std::wstring type;
};
struct TypeImpl {
  std::wstring name;
  INT flags;  // IMPLTYPEFLAG_*
};
struct TypeDescription {
  TYPEKIND kind;
  std::wstring name;
  GUID guid;
  std::wstring help;
  WORD flags;  // TYPEFLAG_*
  std::wstring base;  // the interface derived from, the alias's type
  std::vector<TypeFunction> functions;
  std::vector<TypeVariable> variables;
  std::vector<TypeImpl> implemented;  // a coclass's interfaces
  WORD alignment;
};
struct TypeLibDescription {
  GUID guid;
  std::wstring name;
  WORD major;
  WORD minor;
  LCID lcid;
  std::vector<TypeDescription> types;
};

// A library over the description, with the caller's reference.
ITypeLib* createTypeLib(const TypeLibDescription& description);
// The description behind one of the libraries createTypeLib made.
const TypeDescription* typeDescriptionOf(ITypeInfo* info);

}  // namespace win

// Enters the library in the process's table; the paths are ignored.
HRESULT RegisterTypeLib(ITypeLib* lib, const OLECHAR* fullPath, const OLECHAR* helpDir);
// TYPE_E_LIBNOTREGISTERED when no library of that id and major version,
// with at least that minor version, is registered.
HRESULT LoadRegTypeLib(REFGUID guid, WORD major, WORD minor, LCID lcid, ITypeLib** lib);
// Forgets the library: S_OK also when it was not registered.
HRESULT UnRegisterTypeLib(REFGUID guid, WORD major, WORD minor, LCID lcid, int syskind);

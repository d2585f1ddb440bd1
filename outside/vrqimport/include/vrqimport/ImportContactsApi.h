#pragma once
// What the client and its contact-import plug-ins share. A plug-in is a
// shared library in the installation's plug-in folder exporting
// "ImportContactsApiCreateImportImpl", a function without arguments that
// returns a new import object; the client calls it in this order:
// prepareImport, setFilePath, readContacts, finishImport (once more before
// it drops the object), and getVersion once after the factory. Both sides
// are built against the same standard library: its strings cross the
// boundary as they are.

#include <string>

namespace VRQ {
namespace ImportContacts {

// One contact a plug-in found; the leading fields of the directory's
// contact record, in its order.
struct ImportedContact {
  std::wstring nickname;
  std::wstring primaryContact;  // the SIP address
  std::wstring group;
  std::wstring firstName;
  std::wstring lastName;
  std::wstring emailAddress;
  std::wstring businessPhoneNumber;
  std::wstring homePhoneNumber;
  std::wstring mobile;
  std::wstring pager;
  std::wstring fax;
  std::wstring extension;
  std::wstring homeAddress;
  std::wstring city;
  std::wstring state;
  std::wstring zip;
  std::wstring notes;
  std::wstring webAddress;
  std::wstring photoURL;
  bool buddy = false;
};

class IContactList {
 public:
  virtual ~IContactList() = default;
  virtual void addContact(const ImportedContact& contact) = 0;
};

// The import object. The client never deletes it and never calls
// initialize or getFilePath.
class IImportImpl {
 public:
  virtual void initialize() = 0;
  // Calls the list's addContact for each contact read; `error` gets a text
  // for the user. False: the run failed and the list is not to be taken.
  virtual bool readContacts(IContactList* list, std::wstring& error) = 0;
  virtual void setFilePath(const std::wstring& path) = 0;
  virtual void getFilePath(std::wstring& path) const = 0;
  virtual void prepareImport() = 0;
  virtual void finishImport() = 0;
  virtual void getVersion(std::string& version) = 0;

 protected:
  ~IImportImpl() = default;
};

typedef IImportImpl* (*CreateImportImplFn)();
constexpr const char* kCreateImportImplSymbol = "ImportContactsApiCreateImportImpl";

}  // namespace ImportContacts
}  // namespace VRQ

#pragma once
// What the installer's handles stand for: open databases, views over them,
// records and opened packages, kept in one table of the library.

#include <msi.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace msi {

class Object {
 public:
  virtual ~Object();
};

// One field: null, an integer or a text.
struct Field {
  enum Kind { Null, Integer, Text } kind = Null;
  int integer = 0;
  std::wstring text;
};

class Record : public Object {
 public:
  explicit Record(UINT count) : fields(count + 1) {}
  std::vector<Field> fields;  // field 0 is the record's format text
};

class Database : public Object {
 public:
  ~Database() override;
  // ERROR_SUCCESS, or the installer's error; `error` names the cause.
  UINT open(const std::string& path, int persist, std::string& error);
  UINT commit();
  bool hasTable(const std::string& name);

  sqlite3* db = nullptr;
  std::string path;
  bool readOnly = true;
  bool transacted = false;
};

class View : public Object {
 public:
  ~View() override;
  std::shared_ptr<Database> database;
  sqlite3_stmt* statement = nullptr;
  bool executed = false;
};

class Package : public Object {
 public:
  std::shared_ptr<Database> database;
  std::map<std::wstring, std::wstring> properties;
};

// Handles are never reused while the library is loaded.
MSIHANDLE addHandle(std::shared_ptr<Object> object);
std::shared_ptr<Object> findHandle(MSIHANDLE handle);
bool removeHandle(MSIHANDLE handle);

template <class T>
std::shared_ptr<T> find(MSIHANDLE handle) {
  return std::dynamic_pointer_cast<T>(findHandle(handle));
}

// Copies `value` by the installer's buffer protocol: ERROR_MORE_DATA with
// the length needed when it does not fit (a value that needs no characters
// always fits), the length written on success.
UINT copyOut(const std::wstring& value, LPWSTR buffer, LPDWORD length);

// The installer's message when `name` cannot be read as a package: its
// properties, or the error why not.
UINT loadPackage(const std::wstring& path, std::shared_ptr<Package>& package, std::string& error);

}  // namespace msi

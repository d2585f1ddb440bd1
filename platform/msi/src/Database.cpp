// Databases, views and records: the installer's SQL runs on the package's
// SQLite database as it stands (SQLite takes the installer's backquoted
// names); a statement it cannot take is refused, never rewritten.

#include <sqlite3.h>

#include <climits>
#include <cwchar>

#include <kernel/pathrules.h>
#include <kernel/utf8.h>

#include "Log.h"
#include "Objects.h"

using namespace msi;

namespace {

// Copies one column of the current row, because SQLite's own text is valid only until the
// statement moves on. A NULL column gives a field in its initial state.
Field fieldOf(sqlite3_stmt* statement, int column) {
  Field field;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      break;
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, column);
      // A record's integers are ints while SQLite's have 64 bits. A value such as 3000000000 is
      // kept as text, so no digits are lost.
      if (value >= INT_MIN && value <= INT_MAX) {
        field.kind = Field::Integer;
        field.integer = static_cast<int>(value);
        break;
      }
      field.kind = Field::Text;
      field.text = std::to_wstring(value);
      break;
    }
    // Texts, floating-point numbers and blobs all arrive here, and SQLite converts them to text.
    default: {
      const unsigned char* text = sqlite3_column_text(statement, column);
      field.kind = Field::Text;
      field.text = win::fromUtf8(text ? reinterpret_cast<const char*>(text) : "");
      break;
    }
  }
  return field;
}

// The text form of a field, whichever kind it holds.
std::wstring textOf(const Field& field) {
  if (field.kind == Field::Integer) return std::to_wstring(field.integer);
  return field.text;
}

}  // namespace

extern "C" {

UINT WINAPI MsiOpenDatabaseW(LPCWSTR databasePath, LPCWSTR persist, MSIHANDLE* database) {
  if (databasePath == nullptr || database == nullptr) return ERROR_INVALID_PARAMETER;
  *database = 0;
  // The mode is a number in the guise of a pointer, so its value is taken and it is never read as
  // a string.
  const auto mode = reinterpret_cast<std::uintptr_t>(persist);
  // An output path in place of a mode is not supported.
  if (mode > 3) return ERROR_INVALID_PARAMETER;
  auto opened = std::make_shared<Database>();
  std::string error;
  const UINT result = opened->open(winpath::toPosix(std::wstring(databasePath)), static_cast<int>(mode), error);
  if (result != ERROR_SUCCESS) {
    // The caller gets only the code, so the reason is written to the log.
    logLine("MsiOpenDatabase: " + win::toUtf8(databasePath) + ": " + error);
    return result;
  }
  *database = addHandle(opened);
  return ERROR_SUCCESS;
}

UINT WINAPI MsiDatabaseOpenViewW(MSIHANDLE database, LPCWSTR query, MSIHANDLE* view) {
  auto db = find<Database>(database);
  if (!db) return ERROR_INVALID_HANDLE;
  if (query == nullptr || view == nullptr) return ERROR_INVALID_PARAMETER;
  *view = 0;
  const std::string sql = win::toUtf8(query);
  auto opened = std::make_shared<View>();
  // The view shares ownership of the database, so a caller may close the database's handle first
  // and still use the view.
  opened->database = db;
  const char* tail = nullptr;
  // SQLite reports success with no statement for an empty or comment-only query, hence the second
  // test.
  if (sqlite3_prepare_v2(db->db, sql.c_str(), -1, &opened->statement, &tail) != SQLITE_OK ||
      opened->statement == nullptr) {
    logLine("MsiDatabaseOpenView: refused \"" + sql + "\": " + sqlite3_errmsg(db->db));
    return ERROR_BAD_QUERY_SYNTAX;
  }
  // One statement a view; anything after it is refused, never run.
  for (; tail && *tail; ++tail) {
    // tail points behind the first statement. Blanks and semicolons may follow, so "SELECT 1; " is
    // accepted; the check comes before a handle exists, so a refused query never runs.
    if (*tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r' && *tail != ';') {
      logLine("MsiDatabaseOpenView: refused \"" + sql + "\": more than one statement");
      return ERROR_BAD_QUERY_SYNTAX;
    }
  }
  *view = addHandle(opened);
  return ERROR_SUCCESS;
}

UINT WINAPI MsiDatabaseCommit(MSIHANDLE database) {
  auto db = find<Database>(database);
  if (!db) return ERROR_INVALID_HANDLE;
  return db->commit();
}

// Prepares a run with fresh values. A query that returns rows is only made ready here, and
// MsiViewFetch steps through it; any other statement runs to its end at once.
UINT WINAPI MsiViewExecute(MSIHANDLE view, MSIHANDLE parameters) {
  auto opened = find<View>(view);
  if (!opened) return ERROR_INVALID_HANDLE;
  std::shared_ptr<Record> values;
  if (parameters != 0) {
    values = find<Record>(parameters);
    if (!values) return ERROR_INVALID_HANDLE;
  }
  sqlite3_stmt* statement = opened->statement;
  // SQLite refuses to bind values to a statement in the middle of a run, so it is reset first. The
  // reset keeps old bindings, which are therefore cleared separately.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  const int wanted = sqlite3_bind_parameter_count(statement);
  // Field 0 is not a parameter, so a record made with two fields holds three entries and serves
  // two question marks. Extra fields are ignored.
  if (wanted > 0 && (!values || static_cast<int>(values->fields.size()) - 1 < wanted)) return ERROR_FUNCTION_FAILED;
  for (int i = 1; i <= wanted; ++i) {
    const Field& field = values->fields[static_cast<std::size_t>(i)];
    // A null field is bound to nothing, which SQLite reads as NULL after the clearing above.
    if (field.kind == Field::Integer) {
      sqlite3_bind_int(statement, i, field.integer);
    } else if (field.kind == Field::Text) {
      // The converted text is a temporary that dies with this line, so SQLITE_TRANSIENT makes
      // SQLite take its own copy.
      sqlite3_bind_text(statement, i, win::toUtf8(field.text).c_str(), -1, SQLITE_TRANSIENT);
    }
  }
  opened->executed = true;
  if (sqlite3_column_count(statement) > 0) return ERROR_SUCCESS;
  // A statement without rows does its work now.
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  if (step != SQLITE_DONE) {
    logLine(std::string("MsiViewExecute: ") + sqlite3_errmsg(opened->database->db));
    // Ends the failed run, so that the statement does not stay active in the database.
    sqlite3_reset(statement);
    return ERROR_FUNCTION_FAILED;
  }
  return ERROR_SUCCESS;
}

UINT WINAPI MsiViewFetch(MSIHANDLE view, MSIHANDLE* record) {
  auto opened = find<View>(view);
  if (!opened) return ERROR_INVALID_HANDLE;
  if (record == nullptr) return ERROR_INVALID_PARAMETER;
  *record = 0;
  // There is nothing to fetch before MsiViewExecute, after MsiViewClose, or from a statement
  // without rows.
  if (!opened->executed || sqlite3_column_count(opened->statement) == 0) return ERROR_FUNCTION_FAILED;
  const int step = sqlite3_step(opened->statement);
  if (step == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (step != SQLITE_ROW) return ERROR_FUNCTION_FAILED;
  const int columns = sqlite3_column_count(opened->statement);
  auto row = std::make_shared<Record>(static_cast<UINT>(columns));
  // SQLite counts columns from 0 and a record's fields from 1: column 0 goes to field 1, and field
  // 0 stays unset.
  for (int i = 0; i < columns; ++i) row->fields[static_cast<std::size_t>(i + 1)] = fieldOf(opened->statement, i);
  *record = addHandle(row);
  return ERROR_SUCCESS;
}

UINT WINAPI MsiViewClose(MSIHANDLE view) {
  auto opened = find<View>(view);
  if (!opened) return ERROR_INVALID_HANDLE;
  // Ends the run but keeps the statement and the handle, so the view can be executed again. The
  // handle still has to be closed with MsiCloseHandle.
  sqlite3_reset(opened->statement);
  opened->executed = false;
  return ERROR_SUCCESS;
}

MSIHANDLE WINAPI MsiCreateRecord(UINT fieldCount) {
  // Larger counts are refused with the null handle, since there is no error code to return.
  if (fieldCount > 65535) return 0;
  return addHandle(std::make_shared<Record>(fieldCount));
}

UINT WINAPI MsiRecordGetFieldCount(MSIHANDLE record) {
  auto row = find<Record>(record);
  // The largest UINT marks a bad handle, as 0 is a valid count for a record without fields.
  if (!row) return static_cast<UINT>(-1);
  return static_cast<UINT>(row->fields.size() - 1);
}

UINT WINAPI MsiRecordGetStringW(MSIHANDLE record, UINT field, LPWSTR value, LPDWORD valueLength) {
  auto row = find<Record>(record);
  if (!row) return ERROR_INVALID_HANDLE;
  // A field beyond the record reads as empty text rather than as an error; the setters below do
  // refuse one.
  const std::wstring text = field < row->fields.size() ? textOf(row->fields[field]) : std::wstring();
  return copyOut(text, value, valueLength);
}

int WINAPI MsiRecordGetInteger(MSIHANDLE record, UINT field) {
  auto row = find<Record>(record);
  if (!row || field >= row->fields.size()) return static_cast<int>(MSI_NULL_INTEGER);
  const Field& value = row->fields[field];
  if (value.kind == Field::Integer) return value.integer;
  if (value.kind == Field::Null || value.text.empty()) return static_cast<int>(MSI_NULL_INTEGER);
  wchar_t* end = nullptr;
  const long long number = std::wcstoll(value.text.c_str(), &end, 10);
  // The whole text must be a number that fits an int: "12" gives 12, while "12a" and "3000000000"
  // give the null value.
  if (*end != 0 || number < INT_MIN || number > INT_MAX) return static_cast<int>(MSI_NULL_INTEGER);
  return static_cast<int>(number);
}

// A bad handle and a missing field also answer TRUE, so the result does not prove that the record
// exists. Empty text counts as null.
BOOL WINAPI MsiRecordIsNull(MSIHANDLE record, UINT field) {
  auto row = find<Record>(record);
  if (!row || field >= row->fields.size()) return TRUE;
  const Field& value = row->fields[field];
  return value.kind == Field::Null || (value.kind == Field::Text && value.text.empty());
}

UINT WINAPI MsiRecordSetStringW(MSIHANDLE record, UINT field, LPCWSTR value) {
  auto row = find<Record>(record);
  if (!row) return ERROR_INVALID_HANDLE;
  if (field >= row->fields.size()) return ERROR_INVALID_PARAMETER;
  Field& target = row->fields[field];
  // The old value goes first, so a null or empty text leaves the field null whatever it held.
  target = Field();
  if (value != nullptr && *value != 0) {
    target.kind = Field::Text;
    target.text = value;
  }
  return ERROR_SUCCESS;
}

UINT WINAPI MsiRecordSetInteger(MSIHANDLE record, UINT field, int value) {
  auto row = find<Record>(record);
  if (!row) return ERROR_INVALID_HANDLE;
  if (field >= row->fields.size()) return ERROR_INVALID_PARAMETER;
  Field& target = row->fields[field];
  target = Field();
  // The null marker clears the field, so a value read with MsiRecordGetInteger can be written back
  // unchanged.
  if (value != static_cast<int>(MSI_NULL_INTEGER)) {
    target.kind = Field::Integer;
    target.integer = value;
  }
  return ERROR_SUCCESS;
}

UINT WINAPI MsiCloseHandle(MSIHANDLE handle) {
  // Closing no handle succeeds, so a caller can clean up without checking whether an open worked.
  if (handle == 0) return ERROR_SUCCESS;
  return removeHandle(handle) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // extern "C"

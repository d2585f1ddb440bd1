#pragma once
// The framework's exceptions, thrown as pointers the catcher deletes
// (catch (CResourceException* e) { ...; e->Delete(); }).

#include <mfc/CObject.h>

class CException : public CObject {
 public:
  void Delete() { delete this; }
};

// A window, context or drawing object could not be made.
class CResourceException : public CException {};

[[noreturn]] void AfxThrowResourceException();

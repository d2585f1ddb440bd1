#pragma once
// What the Office add-in registration asks of the machine and of the update
// engine's library registration: whether a library is registered (per
// bitness), whether an Outlook of that bitness is installed, and the
// registration itself through the elevated helper program.

#include <string>

namespace VRQ {
namespace Controller {

class IOfficeRegistration {
 public:
  virtual ~IOfficeRegistration() = default;
  virtual bool isDLLRegisterred(const std::wstring& path, bool is32Bit) = 0;
  virtual bool canRegisterOutlookPlugin32() = 0;
  virtual bool canRegisterOutlookPlugin64() = 0;
  // The helper program used from now on; a change or an empty path stops a
  // helper that runs.
  virtual void setTargetFolder(const std::wstring& helperPath) = 0;
  virtual void registerDLL(const std::wstring& path, bool doRegister) = 0;
};

}  // namespace Controller
}  // namespace VRQ

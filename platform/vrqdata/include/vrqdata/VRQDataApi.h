#pragma once
// Start and end of the data library.

namespace VRQ {

class VRQDataApi {
 public:
  // Before any manager is used.
  static void init();
  // At process exit: closes the profile's database and the log store.
  static void exit();
  static bool isInitialized();
};

}  // namespace VRQ

#pragma once
// Registry changes that belong together, written to the store file once:
// while a batch lives, the changes of this process are kept in memory and
// the file is written when the outermost batch ends, instead of once for
// each value. A process that ends inside a batch loses its changes.

#include <kernel/base.h>

namespace win {

class RegistryBatch {
 public:
  RegistryBatch();
  // Writes what is still pending.
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;
  // Writes the pending changes now (all of them, also those of an outer
  // batch); ERROR_SUCCESS when there were none or they were written.
  LONG commit();
};

}  // namespace win

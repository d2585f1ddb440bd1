#include "support/DiskFullVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace VRQTest {
namespace {

struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;  // right behind this one in the same allocation
  const DiskFullVfs* disk;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }
bool fullFor(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->disk->full(); }

int shimClose(sqlite3_file* f) {
  sqlite3_file* real = realOf(f);
  return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int shimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); }
int shimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (fullFor(f)) return SQLITE_FULL;
  return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int shimSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int shimLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int shimUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int shimCheckReserved(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  if (fullFor(f) && extend) {
    errno = ENOSPC;
    return SQLITE_IOERR_SHMSIZE;
  }
  return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }

// Version 2: shared memory, no memory mapping.
const sqlite3_io_methods kMethods = {2,
                                     shimClose,
                                     shimRead,
                                     shimWrite,
                                     shimTruncate,
                                     shimSync,
                                     shimFileSize,
                                     shimLock,
                                     shimUnlock,
                                     shimCheckReserved,
                                     shimFileControl,
                                     shimSectorSize,
                                     shimDeviceCharacteristics,
                                     shimShmMap,
                                     shimShmLock,
                                     shimShmBarrier,
                                     shimShmUnmap,
                                     nullptr,
                                     nullptr};

struct Shim {
  sqlite3_vfs vfs;
  sqlite3_vfs* real;
  const DiskFullVfs* disk;
};

Shim* shimOf(sqlite3_vfs* vfs) { return static_cast<Shim*>(vfs->pAppData); }

int shimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  Shim* shim = shimOf(vfs);
  ShimFile* wrapped = reinterpret_cast<ShimFile*>(file);
  wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  wrapped->disk = shim->disk;
  std::memset(wrapped->real, 0, static_cast<size_t>(shim->real->szOsFile));
  const int rc = shim->real->xOpen(shim->real, name, wrapped->real, flags, outFlags);
  wrapped->base.pMethods = wrapped->real->pMethods != nullptr ? &kMethods : nullptr;
  return rc;
}
int shimDelete(sqlite3_vfs* v, const char* name, int sync) { return shimOf(v)->real->xDelete(shimOf(v)->real, name, sync); }
int shimAccess(sqlite3_vfs* v, const char* name, int flags, int* out) {
  return shimOf(v)->real->xAccess(shimOf(v)->real, name, flags, out);
}
int shimFullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
  return shimOf(v)->real->xFullPathname(shimOf(v)->real, name, n, out);
}
void* shimDlOpen(sqlite3_vfs* v, const char* name) { return shimOf(v)->real->xDlOpen(shimOf(v)->real, name); }
void shimDlError(sqlite3_vfs* v, int n, char* out) { shimOf(v)->real->xDlError(shimOf(v)->real, n, out); }
void (*shimDlSym(sqlite3_vfs* v, void* lib, const char* name))(void) {
  return shimOf(v)->real->xDlSym(shimOf(v)->real, lib, name);
}
void shimDlClose(sqlite3_vfs* v, void* lib) { shimOf(v)->real->xDlClose(shimOf(v)->real, lib); }
int shimRandomness(sqlite3_vfs* v, int n, char* out) { return shimOf(v)->real->xRandomness(shimOf(v)->real, n, out); }
int shimSleep(sqlite3_vfs* v, int micro) { return shimOf(v)->real->xSleep(shimOf(v)->real, micro); }
int shimCurrentTime(sqlite3_vfs* v, double* out) { return shimOf(v)->real->xCurrentTime(shimOf(v)->real, out); }
int shimGetLastError(sqlite3_vfs* v, int n, char* out) {
  if (shimOf(v)->disk->full()) return ENOSPC;
  return shimOf(v)->real->xGetLastError(shimOf(v)->real, n, out);
}
int shimCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
  return shimOf(v)->real->xCurrentTimeInt64(shimOf(v)->real, out);
}

}  // namespace

DiskFullVfs::DiskFullVfs() {
  sqlite3_initialize();
  real_ = sqlite3_vfs_find(nullptr);
  auto* shim = new Shim{};
  shim->real = real_;
  shim->disk = this;
  sqlite3_vfs& v = shim->vfs;
  v.iVersion = 2;
  v.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  v.mxPathname = real_->mxPathname;
  v.zName = "quenby-disk-full";
  v.pAppData = shim;
  v.xOpen = shimOpen;
  v.xDelete = shimDelete;
  v.xAccess = shimAccess;
  v.xFullPathname = shimFullPathname;
  v.xDlOpen = shimDlOpen;
  v.xDlError = shimDlError;
  v.xDlSym = shimDlSym;
  v.xDlClose = shimDlClose;
  v.xRandomness = shimRandomness;
  v.xSleep = shimSleep;
  v.xCurrentTime = shimCurrentTime;
  v.xGetLastError = shimGetLastError;
  v.xCurrentTimeInt64 = shimCurrentTimeInt64;
  vfs_ = &shim->vfs;
  sqlite3_vfs_register(vfs_, 1);
}

DiskFullVfs::~DiskFullVfs() {
  sqlite3_vfs_unregister(vfs_);
  sqlite3_vfs_register(real_, 1);
  delete static_cast<Shim*>(vfs_->pAppData);
}

}  // namespace VRQTest

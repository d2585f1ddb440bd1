#include <kernel/resources.h>

#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include <kernel/errors.h>
#include <kernel/utf8.h>

#include "ResourceTable.h"

namespace {

using win::detail::DirectoryEntry;
using win::detail::Trailer;

// One mapped file and its directory, kept for the life of the process once
// handed out: resource data stays valid, as a loaded module's does.
struct Mapping {
  std::string file;
  const unsigned char* base = nullptr;
  std::size_t size = 0;
  std::vector<DirectoryEntry> entries;
  ~Mapping() {
    if (base != nullptr) ::munmap(const_cast<unsigned char*>(base), size);
  }
};

std::mutex& resourceMutex() {
  static std::mutex m;
  return m;
}
std::string& chosenFile() {
  static std::string file;
  return file;
}
// Mappings are never unmapped while the process runs: a pointer a caller
// locked may still be in use after a test switched files.
std::vector<std::unique_ptr<Mapping>>& mappings() {
  static std::vector<std::unique_ptr<Mapping>> all;
  return all;
}
Mapping*& current() {
  static Mapping* mapping = nullptr;
  return mapping;
}

Mapping* mapFile(const std::string& path) {
  auto mapping = std::make_unique<Mapping>();
  mapping->file = path;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size < static_cast<off_t>(sizeof(Trailer))) {
    ::close(fd);
    return nullptr;
  }
  void* base = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (base == MAP_FAILED) return nullptr;
  mapping->base = static_cast<const unsigned char*>(base);
  mapping->size = static_cast<std::size_t>(info.st_size);
  mapping->entries = win::detail::readResourceDirectory(mapping->base, mapping->size);
  mappings().push_back(std::move(mapping));
  return mappings().back().get();
}

Mapping* currentMapping() {
  Mapping*& mapping = current();
  if (mapping == nullptr) {
    const std::string file = chosenFile().empty() ? std::string("/proc/self/exe") : chosenFile();
    mapping = mapFile(file);
  }
  return mapping;
}

// A large resource is loaded to be read whole (a payload of megabytes
// written out to a file): its pages are mapped in one call instead of
// faulted in 64 KB at a time, which took a 14 MB payload's writing from
// about 13 ms to 5. A kernel without the advice faults them in as before.
void prefault(const unsigned char* data, std::uint64_t size) {
#ifdef MADV_POPULATE_READ
  if (size < 1024 * 1024) return;
  const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(data) + static_cast<std::uintptr_t>(size);
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_READ);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  if (module != nullptr || name == nullptr || type == nullptr || !IS_INTRESOURCE(name) || IS_INTRESOURCE(type)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  const std::string typeText = win::toUtf8(type);
  std::lock_guard<std::mutex> lock(resourceMutex());
  Mapping* mapping = currentMapping();
  if (mapping == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  for (DirectoryEntry& entry : mapping->entries) {
    if (entry.id == id && ::strcasecmp(entry.type, typeText.c_str()) == 0) return reinterpret_cast<HRSRC>(&entry);
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  if (module != nullptr || resource == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(resourceMutex());
  const DirectoryEntry* entry = reinterpret_cast<const DirectoryEntry*>(resource);
  for (const auto& mapping : mappings()) {
    for (const DirectoryEntry& e : mapping->entries) {
      if (&e == entry) {
        prefault(mapping->base + e.offset, e.size);
        return const_cast<unsigned char*>(mapping->base + e.offset);
      }
    }
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  if (module != nullptr || resource == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<DWORD>(reinterpret_cast<const DirectoryEntry*>(resource)->size);
}

namespace win {

namespace detail {

const char kResourceTableMagic[8] = {'Q', 'R', 'E', 'S', 'T', 'B', 'L', '1'};

std::vector<DirectoryEntry> readResourceDirectory(const unsigned char* file, std::size_t size) {
  std::vector<DirectoryEntry> entries;
  if (size < sizeof(Trailer)) return entries;
  Trailer trailer;
  std::memcpy(&trailer, file + size - sizeof trailer, sizeof trailer);
  const std::size_t tableEnd = size - sizeof trailer;
  if (std::memcmp(trailer.magic, kResourceTableMagic, sizeof kResourceTableMagic) != 0 ||
      trailer.directoryOffset > tableEnd ||
      trailer.count > (tableEnd - trailer.directoryOffset) / sizeof(DirectoryEntry))
    return entries;
  for (std::uint64_t i = 0; i < trailer.count; ++i) {
    DirectoryEntry entry;
    std::memcpy(&entry, file + trailer.directoryOffset + i * sizeof entry, sizeof entry);
    entry.type[sizeof entry.type - 1] = 0;
    // Data must lie inside the file, before the directory.
    if (entry.offset <= trailer.directoryOffset && entry.size <= trailer.directoryOffset - entry.offset)
      entries.push_back(entry);
  }
  return entries;
}

}  // namespace detail

bool appendResourceTable(const std::string& file, const std::vector<ResourceEntry>& entries) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0755);
  if (fd < 0) return false;
  bool ok = true;
  auto put = [&](const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (ok && size > 0) {
      const ssize_t n = ::write(fd, p, size);
      if (n <= 0) {
        ok = false;
        break;
      }
      p += n;
      size -= static_cast<std::size_t>(n);
    }
  };
  struct stat info {};
  ok = ::fstat(fd, &info) == 0;
  std::uint64_t offset = static_cast<std::uint64_t>(info.st_size);
  std::vector<DirectoryEntry> directory;
  for (const ResourceEntry& e : entries) {
    DirectoryEntry d{};
    if (e.type.size() >= sizeof d.type) ok = false;
    std::strncpy(d.type, e.type.c_str(), sizeof d.type - 1);
    d.id = e.id;
    d.offset = offset;
    d.size = e.data.size();
    put(e.data.data(), e.data.size());
    offset += e.data.size();
    directory.push_back(d);
  }
  Trailer trailer{};
  std::memcpy(trailer.magic, detail::kResourceTableMagic, sizeof detail::kResourceTableMagic);
  trailer.directoryOffset = offset;
  trailer.count = directory.size();
  if (!directory.empty()) put(directory.data(), directory.size() * sizeof(DirectoryEntry));
  put(&trailer, sizeof trailer);
  return ::close(fd) == 0 && ok;
}

bool resourceLocation(HRSRC resource, std::string* file, std::uint64_t* offset) {
  if (resource == nullptr) return false;
  std::lock_guard<std::mutex> lock(resourceMutex());
  const DirectoryEntry* entry = reinterpret_cast<const DirectoryEntry*>(resource);
  for (const auto& mapping : mappings()) {
    for (const DirectoryEntry& e : mapping->entries) {
      if (&e != entry) continue;
      if (file != nullptr) *file = mapping->file;
      if (offset != nullptr) *offset = e.offset;
      return true;
    }
  }
  return false;
}

void useResourceFile(const std::string& file) {
  std::lock_guard<std::mutex> lock(resourceMutex());
  chosenFile() = file;
  current() = nullptr;
}

}  // namespace win

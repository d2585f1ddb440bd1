#pragma once
// The layout of the resource table a program's file ends with, and the
// reading of its directory, apart from the mapping so that the reading can
// be tried on any bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win {
namespace detail {

// On the file: the directory's entries, then the trailer.
struct DirectoryEntry {
  char type[16];
  std::uint32_t id;
  std::uint32_t reserved;
  std::uint64_t offset;
  std::uint64_t size;
};
struct Trailer {
  char magic[8];
  std::uint64_t directoryOffset;
  std::uint64_t count;
};

extern const char kResourceTableMagic[8];

// The entries of the table that `size` bytes at `file` end with, each type
// ended by a NUL; none when they end with no table. An entry whose data do
// not lie inside the file, before the directory, is left out.
std::vector<DirectoryEntry> readResourceDirectory(const unsigned char* file, std::size_t size);

}  // namespace detail
}  // namespace win

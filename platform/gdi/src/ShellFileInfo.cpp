/*
 * Finds an icon for a file name from its extension alone, without opening the file. SHGetFileInfoW
 * looks the extension up in the MIME tables, then tries a theme icon named after the type, the
 * type's generic icon and a plain text icon, and draws a page itself if all of these fail. The
 * data folder is shared state under g_mutex; each call copies it once and does its file reading
 * without the lock.
 */
#include <gdi/ImageCodec.h>
#include <gdi/icons.h>
#include <gdi/shellfileinfo.h>
#include <kernel/pathrules.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;
std::string g_folder = "/usr/share";

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The MIME type of the name's extension from globs2 ("weight:type:*.ext").
std::string mimeTypeOf(const std::string& folder, const std::string& extension) {
  std::ifstream globs(folder + "/mime/globs2");
  // The extension must arrive in lower case, as only the pattern is lowered below. The first
  // matching line wins, and a missing file simply gives an empty type.
  const std::string wanted = "*." + extension;
  std::string line;
  while (std::getline(globs, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    std::string pattern = line.substr(second + 1);
    // Cuts off further fields after the pattern. The line "50:text/plain:*.txt" has its colons at
    // 2 and 13, giving the type "text/plain" and the pattern "*.txt".
    pattern = pattern.substr(0, pattern.find(':'));
    if (lower(pattern) == wanted) return line.substr(first + 1, second - first - 1);
  }
  return std::string();
}

// The colon is part of the comparison, so a type does not match a longer one that begins with it.
std::string genericIconOf(const std::string& folder, const std::string& mime) {
  std::ifstream generic(folder + "/mime/generic-icons");
  std::string line;
  while (std::getline(generic, line))
    if (line.compare(0, mime.size() + 1, mime + ":") == 0) return line.substr(mime.size() + 1);
  return std::string();
}

bool loadThemeIcon(const std::string& folder, const std::string& name, int size, gdi::DecodedImage& out) {
  // genericIconOf returns an empty name when it finds nothing, and that ends here.
  if (name.empty()) return false;
  const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
  for (const char* theme : {"Adwaita", "hicolor"}) {
    const std::string path = folder + "/icons/" + theme + "/" + sizeName + "/mimetypes/" + name + ".png";
    std::ifstream probe(path);
    if (!probe) continue;
    // An image of another size is passed over and the next theme is tried. A failed attempt may
    // leave something in out, so it counts only when the result is true.
    if (gdi::decodeImageFile(std::wstring(path.begin(), path.end()), out) && out.width == size && out.height == size)
      return true;
  }
  return false;
}

// A white page with a grey edge and a folded top-right corner.
gdi::DecodedImage drawnPage(int size) {
  gdi::DecodedImage page;
  page.width = page.height = size;
  page.pixels.assign(static_cast<std::size_t>(size * size), 0);
  const int left = size / 8, right = size - size / 8 - 1, top = 0, bottom = size - 1, fold = size / 4;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // Measures how far a pixel lies beyond the diagonal of the cut corner. At size 16 the page
      // spans columns 2 to 13 with a fold of 4: row 0 ends at column 9, row 4 at column 13. Pixels
      // past the diagonal keep their initial 0.
      const int intoFold = x - (right - fold) - (y - top);
      if (intoFold > 0) continue;
      const bool edge = x == left || x == right || y == top || y == bottom || intoFold == 0;
      const bool foldLine = (x == right - fold && y <= top + fold) || (y == top + fold && x >= right - fold);
      page.pixels[static_cast<std::size_t>(y * size + x)] = edge || foldLine ? 0xFF808080u : 0xFFFFFFFFu;
    }
  }
  return page;
}

}  // namespace

namespace gdi {
void setShellDataFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_folder = folder;
}
}  // namespace gdi

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD, SHFILEINFOW* info, UINT infoSize, UINT flags) {
  if (path == nullptr || *path == 0 || info == nullptr || infoSize < sizeof(SHFILEINFOW)) return 0;
  // Both flags are required, since only icons chosen by name are supplied.
  if ((flags & SHGFI_ICON) == 0 || (flags & SHGFI_USEFILEATTRIBUTES) == 0) return 0;
  // Cleared only after the checks, so a refused call leaves the caller's structure untouched.
  std::memset(info, 0, sizeof(SHFILEINFOW));
  const int size = (flags & SHGFI_SMALLICON) != 0 ? 16 : 32;
  std::string folder;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    folder = g_folder;
  }
  const std::string name = winpath::toPosix(std::wstring(path));
  const std::size_t dot = name.find_last_of('.');
  const std::size_t slash = name.find_last_of("/\\");
  gdi::DecodedImage image;
  bool found = false;
  // A dot before the last slash belongs to a folder, so "a.b/readme" has no extension. For
  // "x.tar.gz" only "gz" is looked up.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    const std::string mime = mimeTypeOf(folder, lower(name.substr(dot + 1)));
    if (!mime.empty()) {
      std::string themed = mime;
      // Theme icons are named with a dash, so "text/plain" becomes "text-plain"; the generic
      // lookup still needs the type with its slash.
      std::replace(themed.begin(), themed.end(), '/', '-');
      found =
          loadThemeIcon(folder, themed, size, image) || loadThemeIcon(folder, genericIconOf(folder, mime), size, image);
    }
  }
  if (!found) found = loadThemeIcon(folder, "text-x-generic", size, image);
  if (!found) image = drawnPage(size);
  info->hIcon = gdi::createIconFromImage(image);
  return info->hIcon != nullptr ? 1 : 0;
}

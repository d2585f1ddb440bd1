#pragma once
// The process-wide pool of fonts, pens and solid brushes: each distinct
// object exists once, with a count of the holders that share it. Objects are
// equal when their logical records are.

#include <map>

#include <windows.h>

namespace VRQ {
namespace Skin {

class GdiObjectManager {
 public:
  static GdiObjectManager& instance();

  // The program uses instance(); separate pools are for tests.
  GdiObjectManager();
  ~GdiObjectManager();
  GdiObjectManager(const GdiObjectManager&) = delete;
  GdiObjectManager& operator=(const GdiObjectManager&) = delete;

  // Each returns a shared handle equal to the record, with one more
  // reference; throws SkinningException when the object cannot be made.
  HFONT createFont(const LOGFONTW* logFont);
  HPEN createPen(const LOGPEN* logPen);
  HPEN createPen(int style, int width, COLORREF color);
  HBRUSH createBrush(const LOGBRUSH* logBrush);
  HBRUSH createBrush(COLORREF color);

  // Gives one reference back; the object is deleted at the last one.
  // Problems are logged, never thrown.
  void release(HGDIOBJ object);
  // Forgets the entries of deleted objects; live objects are not touched.
  void releaseAll();

  // Whether the pooled object's record equals the given one; an object
  // whose record cannot be read equals nothing.
  bool compareObject(HPEN pen, const LOGPEN& logPen);
  bool compareObject(HFONT font, const LOGFONTW& logFont);
  bool compareObject(HBRUSH brush, const LOGBRUSH& logBrush);

 private:
  std::map<HPEN, int> pens_;
  std::map<HFONT, int> fonts_;
  std::map<HBRUSH, int> brushes_;
};

}  // namespace Skin
}  // namespace VRQ

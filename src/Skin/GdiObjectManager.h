#pragma once
// The process-wide pool of fonts, pens and solid brushes: each distinct
// object exists once, with a count of the holders that share it. Objects are
// equal when their logical records are. Each entry keeps the record its
// object gave back when it was made, so that finding a shared object and
// giving one back ask the drawing layer nothing but whether the match is
// still alive. The pool is the framework's one wrapper of each object it
// shares (the holders keep the bare handle), so that looking a pooled handle
// up finds the pool's wrapper.

#include <map>

#include <afxwin.h>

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
  template <class Record, class Wrapper>
  struct Entry {
    // Holders; 0 once the object is deleted (the entry goes at the next search).
    int count = 0;
    Record record{};
    // Attached to the object while it lives; held in the entry, which never
    // moves, so that pooling an object allocates nothing more.
    Wrapper wrapper;
  };
  template <class Handle, class Record, class Wrapper>
  using Table = std::map<Handle, Entry<Record, Wrapper>>;

  template <class Handle, class Record, class Wrapper>
  Handle findShared(Table<Handle, Record, Wrapper>& table, const Record& record);
  template <class Handle, class Record, class Wrapper>
  void add(Table<Handle, Record, Wrapper>& table, Handle handle);

  Table<HPEN, LOGPEN, CPen> pens_;
  Table<HFONT, LOGFONTW, CFont> fonts_;
  Table<HBRUSH, LOGBRUSH, CBrush> brushes_;
};

}  // namespace Skin
}  // namespace VRQ

#include <gdi/Surface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <vector>

namespace gdi {

namespace {

// Pixel memory. Large blocks are kept aside by size when a surface goes and
// handed to the next surface of that size: the allocator would otherwise give
// them back to the system (or sweep its free lists) at every free, and their
// pages would fault in again at the next use, as surfaces that are made
// again and again (bitmaps of a container's background) are.
class PixelMemory {
 public:
  static constexpr size_t kLargeBytes = 64 * 1024;
  static constexpr size_t kKeptBlocks = 8;
  static constexpr size_t kKeptBytes = 4 * 1024 * 1024;

  // `count` pixels, all 0.
  std::uint32_t* take(size_t count) {
    if (count == 0) return nullptr;
    const size_t bytes = count * sizeof(std::uint32_t);
    if (bytes >= kLargeBytes) {
      std::unique_lock<std::mutex> lock(mutex_);
      auto it = std::find_if(kept_.begin(), kept_.end(), [count](const Block& b) { return b.count == count; });
      if (it != kept_.end()) {
        std::uint32_t* pixels = it->pixels;
        keptBytes_ -= bytes;
        kept_.erase(it);
        lock.unlock();
        std::memset(pixels, 0, bytes);
        return pixels;
      }
    }
    // Large blocks come zeroed from the system through calloc without being
    // written; small ones through operator new, whose per-thread cache
    // calloc skips (and which the compiler does not turn into calloc).
    if (bytes < kLargeBytes) {
      auto* pixels = static_cast<std::uint32_t*>(::operator new(bytes));
      std::memset(pixels, 0, bytes);
      return pixels;
    }
    auto* pixels = static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t)));
    if (!pixels) throw std::bad_alloc();
    return pixels;
  }

  // Frees every kept block (their pages go back to the system).
  void release() {
    std::deque<Block> dropped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      dropped.swap(kept_);
      keptBytes_ = 0;
    }
    for (const Block& b : dropped) std::free(b.pixels);
  }

  void give(std::uint32_t* pixels, size_t count) {
    if (!pixels) return;
    const size_t bytes = count * sizeof(std::uint32_t);
    if (bytes >= kLargeBytes && bytes <= kKeptBytes) {
      std::vector<std::uint32_t*> dropped;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        kept_.push_front(Block{pixels, count});
        keptBytes_ += bytes;
        // The blocks given back longest ago go first.
        while (kept_.size() > kKeptBlocks || keptBytes_ > kKeptBytes) {
          keptBytes_ -= kept_.back().count * sizeof(std::uint32_t);
          dropped.push_back(kept_.back().pixels);
          kept_.pop_back();
        }
      }
      for (std::uint32_t* p : dropped) std::free(p);
      return;
    }
    if (bytes < kLargeBytes) {
      ::operator delete(pixels);
      return;
    }
    std::free(pixels);
  }

 private:
  struct Block {
    std::uint32_t* pixels;
    size_t count;
  };
  std::mutex mutex_;
  std::deque<Block> kept_;
  size_t keptBytes_ = 0;
};

PixelMemory& pixelMemory() {
  static PixelMemory* memory = new PixelMemory;  // surfaces may go at exit, after statics
  return *memory;
}

}  // namespace

void releaseKeptPixels() { pixelMemory().release(); }

Surface::Surface(int width, int height, bool monochrome, Order order)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      monochrome_(monochrome),
      order_(order),
      count_(static_cast<size_t>(width_) * static_cast<size_t>(height_)),
      pixels_(pixelMemory().take(count_)) {
  if (order_ == Order::TopDown || height_ == 0) {
    base_ = pixels_;
    stride_ = width_;
  } else {
    base_ = pixels_ + static_cast<size_t>(height_ - 1) * static_cast<size_t>(width_);
    stride_ = -static_cast<std::ptrdiff_t>(width_);
  }
}

Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      monochrome_(other.monochrome_),
      order_(other.order_),
      count_(other.count_),
      pixels_(pixelMemory().take(count_)),
      base_(pixels_ + (other.base_ - other.pixels_)),
      stride_(other.stride_) {
  if (count_) std::memcpy(pixels_, other.pixels_, count_ * sizeof(std::uint32_t));
}

Surface::~Surface() { pixelMemory().give(pixels_, count_); }

void Surface::fill(std::uint32_t value) { std::fill(pixels_, pixels_ + count_, value); }

}  // namespace gdi

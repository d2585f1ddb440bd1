#include <gdi/Surface.h>

#include <algorithm>

namespace gdi {

Surface::Surface(int width, int height, bool monochrome, Order order)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      monochrome_(monochrome),
      order_(order),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {
  if (order_ == Order::TopDown || height_ == 0) {
    base_ = pixels_.data();
    stride_ = width_;
  } else {
    base_ = pixels_.data() + static_cast<size_t>(height_ - 1) * static_cast<size_t>(width_);
    stride_ = -static_cast<std::ptrdiff_t>(width_);
  }
}

Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      monochrome_(other.monochrome_),
      order_(other.order_),
      pixels_(other.pixels_),
      base_(pixels_.data() + (other.base_ - other.pixels_.data())),
      stride_(other.stride_) {}

void Surface::fill(std::uint32_t value) { std::fill(pixels_.begin(), pixels_.end(), value); }

}  // namespace gdi

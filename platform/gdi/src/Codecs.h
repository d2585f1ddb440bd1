#pragma once
// The decoders behind decodeImage. Each checks every size it reads against
// the data it was given and reports failures through `error`.

#include <gdi/ImageCodec.h>

#include <string>

namespace gdi {

bool decodePng(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error);
bool decodeJpeg(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error);
bool decodeGif(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error);
bool decodeBmp(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error);
bool decodeIco(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error);

// Whether a picture of this size may be decoded; the second form says why not.
bool imageSizeAllowed(long long width, long long height);
bool checkImageSize(long long width, long long height, std::string& error);

}  // namespace gdi

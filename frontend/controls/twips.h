// Twips (1/1440 inch) and pixels: the window designs give positions in twips;
// the front end works at 96 dpi, 15 twips to the pixel.
#pragma once

#include <cmath>

namespace krtview {

inline constexpr int kTwipsPerPixel = 15;

// Pixels to twips.
constexpr double pixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

// Twips to whole pixels, rounded to the nearest pixel (halves away from zero).
inline int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

}  // namespace krtview

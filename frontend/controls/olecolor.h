// Colours of the controls.  A colour property holds a 32-bit OLE colour:
// 0x00BBGGRR is a plain colour (red in the low byte); with the high bit set
// (0x800000nn) it names the system colour nn, looked up in the application's
// palette when it is used.  Drawing code works on plain colours only.
#pragma once

#include <QColor>
#include <cstdint>

namespace krtview {

using OleColor = std::uint32_t;

// The system colour numbers the controls use.
enum SystemColor : int {
  kColorHighlight = 13,
  kColorBtnFace = 15,
  kColorBtnShadow = 16,
  kColorBtnText = 18,
  kColorBtnHighlight = 20,
  kColorDkShadow = 21,
  kColorLight = 22,
};

// OLE colour naming system colour n.
constexpr OleColor systemOleColor(int n) { return 0x80000000u | static_cast<OleColor>(n); }

// Plain colour 0x00BBGGRR of system colour n (from the application palette);
// black for a number that names no system colour.
OleColor systemColor(int n);

// The plain colour of an OLE colour: plain colours pass, system colours are
// looked up; anything that cannot be translated gives 0 (black).
OleColor resolveOleColor(OleColor c);

// Plain colour <-> QColor.
inline QColor toQColor(OleColor plain) {
  return QColor(static_cast<int>(plain & 0xFF), static_cast<int>((plain >> 8) & 0xFF),
                static_cast<int>((plain >> 16) & 0xFF));
}
inline OleColor fromQColor(const QColor& c) {
  return static_cast<OleColor>(c.red()) | (static_cast<OleColor>(c.green()) << 8) |
         (static_cast<OleColor>(c.blue()) << 16);
}
// QColor of an OLE colour (system colours resolved).
inline QColor oleToQColor(OleColor c) { return toQColor(resolveOleColor(c)); }

}  // namespace krtview

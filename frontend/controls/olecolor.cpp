/*
 * Turns OLE colours into plain 0x00BBGGRR colours, using the application's palette as it is at the
 * time of the call. resolveOleColor sorts a colour by its high byte. For a system colour it hands
 * the low byte to systemColor, which picks a palette role and packs it with fromQColor.
 */
#include "controls/olecolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace krtview {

// Numbers 0 to 30 map to palette roles, and several numbers share one role: both caption bars take
// Highlight. Number 25 and anything outside 0 to 30 give 0. Example: systemColor(8) returns the
// palette's Text colour, packed as 0x00BBGGRR.
OleColor systemColor(int n) {
  const QPalette pal = QGuiApplication::palette();
  QColor c;
  switch (n) {
    case 0: c = pal.color(QPalette::Window); break;           // scroll bar
    case 1: c = pal.color(QPalette::Dark); break;             // desktop
    case 2: case 3: c = pal.color(QPalette::Highlight); break;  // caption bars
    case 4: c = pal.color(QPalette::Window); break;           // menu
    case 5: c = pal.color(QPalette::Base); break;             // window
    case 6: c = pal.color(QPalette::Shadow); break;           // window frame
    case 7: c = pal.color(QPalette::WindowText); break;       // menu text
    case 8: c = pal.color(QPalette::Text); break;             // window text
    case 9: c = pal.color(QPalette::HighlightedText); break;  // caption text
    case 10: case 11: c = pal.color(QPalette::Midlight); break;  // borders
    case 12: c = pal.color(QPalette::Dark); break;            // application workspace
    case kColorHighlight: c = pal.color(QPalette::Highlight); break;
    case 14: c = pal.color(QPalette::HighlightedText); break;
    case kColorBtnFace: c = pal.color(QPalette::Button); break;
    case kColorBtnShadow: c = pal.color(QPalette::Dark); break;
    case 17: c = pal.color(QPalette::Disabled, QPalette::Text); break;  // grey text
    case kColorBtnText: c = pal.color(QPalette::ButtonText); break;
    case 19: c = pal.color(QPalette::WindowText); break;      // inactive caption text
    case kColorBtnHighlight: c = pal.color(QPalette::Light); break;
    case kColorDkShadow: c = pal.color(QPalette::Shadow); break;
    case kColorLight: c = pal.color(QPalette::Midlight); break;
    case 23: c = pal.color(QPalette::ToolTipText); break;
    case 24: c = pal.color(QPalette::ToolTipBase); break;
    case 26: c = pal.color(QPalette::Link); break;             // hot-tracked item
    case 27: case 28: c = pal.color(QPalette::Highlight); break;  // caption gradients
    case 29: c = pal.color(QPalette::Highlight); break;        // menu highlight
    case 30: c = pal.color(QPalette::Window); break;           // menu bar
    default: return 0;
  }
  return fromQColor(c);
}

OleColor resolveOleColor(OleColor c) {
  switch (c >> 24) {
    case 0x00: return c;
    case 0x02: return c & 0x00FFFFFFu;  // palette-relative RGB: the RGB part
    // A system colour must have zero in its two middle bytes. For example, 0x8000000F resolves to
    // the palette's Button colour, while 0x8000010F gives black.
    case 0x80: return (c & 0x00FFFF00u) ? 0 : systemColor(static_cast<int>(c & 0xFF));
    default: return 0;
  }
}

}  // namespace krtview

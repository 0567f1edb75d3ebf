// krt_gallery <folder>: draws every style of the owner-drawn button in every
// state, each into <folder>/style<NN>_<state>.png, and all of them together
// into <folder>/gallery.png.  Runs without a display.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <cstdio>

#include "controls/chameleonbutton.h"

using krtview::chameleonButton;

namespace {

// A 16 x 16 picture drawn here: a red disc with a dark ring on the mask colour.
QImage samplePicture() {
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter p(&img);
  // Antialiasing is off so the disc's edge pixels are only the pen, brush or background colour,
  // with no blends between them.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(0x40, 0x00, 0x00));
  p.setBrush(QColor(0xE0, 0x20, 0x20));
  p.drawEllipse(1, 1, 13, 13);
  return img;
}

// main() matches these by prefix and suffix, so "picture_over" gets the picture and the hover, and
// "picture_disabled" the picture and the disabled state.
const char* const kStates[] = {"up",      "over",        "down",         "disabled",     "focus",
                               "checked", "default",     "picture_up",   "picture_over", "picture_down",
                               "picture_disabled"};

}  // namespace

int main(int argc, char** argv) {
  // Only filled in when unset or empty, so a platform the caller chose is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: krt_gallery <output folder>\n");
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.exists() && !QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  // Each cell is 8 pixels larger than the button because the grab below widens the button's
  // rectangle by 4 on every side: 100 x 30 becomes 108 x 38.
  const int W = 100, H = 30, cellW = W + 8, cellH = H + 8;
  const int nStates = static_cast<int>(std::size(kStates));
  // One column per state and one row per style: 11 x 108 by 14 x 38 pixels.
  QImage sheet(cellW * nStates, cellH * 14, QImage::Format_RGB32);
  sheet.fill(QColor(0xE8, 0xE0, 0xD0));

  for (int style = 1; style <= 14; ++style) {
    for (int s = 0; s < nStates; ++s) {
      const QString state = QString::fromLatin1(kStates[s]);
      // A new window for each shot, so hover, press, focus and check state never carry over from
      // the one before.
      QWidget window;
      window.setAutoFillBackground(true);
      QPalette pal = window.palette();
      pal.setColor(QPalette::Window, QColor(0xE8, 0xE0, 0xD0));  // shows through style 11 and the masks
      window.setPalette(pal);
      window.resize(W + 40, H + 20);
      auto* b = new chameleonButton(&window);
      auto* other = new chameleonButton(&window);
      other->setGeometry(W + 20, 0, 10, 10);
      b->setGeometry(10, 10, W, H);
      b->setButtonType(style);
      b->setCaption(QStringLiteral("&Button"));
      if (state.startsWith(QLatin1String("picture"))) b->setPictureNormal(samplePicture());
      window.show();
      window.activateWindow();
      (void)QTest::qWaitForWindowActive(&window);
      // Focus goes to the second button first, so b is drawn without focus except in the focus and
      // default states.
      other->setFocus();
      if (state.endsWith(QLatin1String("over"))) QTest::mouseMove(b, QPoint(W / 2, H / 2));
      if (state.endsWith(QLatin1String("down"))) QTest::mousePress(b, Qt::LeftButton, {}, QPoint(W / 2, H / 2));
      if (state.endsWith(QLatin1String("disabled"))) b->setButtonEnabled(false);
      if (state == QLatin1String("focus")) b->setFocus();
      if (state == QLatin1String("checked")) {
        b->setCheckBoxBehaviour(true);
        b->setValue(true);
      }
      if (state == QLatin1String("default")) {
        b->setDisplayAsDefault(true);
        b->setFocus();
      }
      const QImage shot = window.grab(b->geometry().adjusted(-4, -4, 4, 4)).toImage();
      // The style number is padded to two digits: style 3 in state "down" is saved as
      // style03_down.png.
      shot.save(out.filePath(QStringLiteral("style%1_%2.png").arg(style, 2, 10, QLatin1Char('0')).arg(state)));
      QPainter sp(&sheet);
      sp.drawImage(s * cellW, (style - 1) * cellH, shot);
      // The release happens outside the button, and the pointer then moves to the window's far
      // corner, away from b.
      if (state.endsWith(QLatin1String("down"))) QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-50, -50));
      QTest::mouseMove(&window, QPoint(W + 35, H + 15));
    }
  }
  sheet.save(out.filePath(QStringLiteral("gallery.png")));
  std::printf("%d styles x %d states written to %s\n", 14, nStates, qPrintable(out.path()));
  return 0;
}

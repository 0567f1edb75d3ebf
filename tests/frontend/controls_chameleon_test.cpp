// The owner-drawn button: colour arithmetic, the state machine driven by real
// mouse and key events, caption and picture layout, and pixel probes of every
// style in every state.
#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/chameleonbutton.h"
#include "controls/propertybag.h"

using krtview::chameleonButton;
using krtview::colorMix;
using krtview::colorOffset;
using krtview::OleColor;
using krtview::PropertyBag;

namespace {

constexpr int W = 60, H = 24;

// A window with the button under test and two neighbours for focus moves.
struct Harness {
  int clicks = 0, overs = 0, outs = 0, moves = 0, downs = 0, ups = 0;
  QList<int> keyDowns;
  bool valueAtClick = false;
  QWidget window;
  chameleonButton* before;
  chameleonButton* b;
  chameleonButton* after;
  explicit Harness(int style = 2, int scheme = 3) {
    window.resize(200, 100);
    before = new chameleonButton(&window);
    before->setGeometry(10, 60, 30, 20);
    b = new chameleonButton(&window);
    b->setGeometry(50, 20, W, H);
    after = new chameleonButton(&window);
    after->setGeometry(120, 60, 30, 20);
    b->setColorScheme(scheme);
    b->setButtonType(style);
    QObject::connect(b, &chameleonButton::Click, [this] { ++clicks, valueAtClick = b->value(); });
    QObject::connect(b, &chameleonButton::MouseOver, [this] { ++overs; });
    QObject::connect(b, &chameleonButton::MouseOut, [this] { ++outs; });
    QObject::connect(b, &chameleonButton::MouseMove, [this](int&, int&, float&, float&) { ++moves; });
    QObject::connect(b, &chameleonButton::MouseDown, [this](int&, int&, float&, float&) { ++downs; });
    QObject::connect(b, &chameleonButton::MouseUp, [this](int&, int&, float&, float&) { ++ups; });
    QObject::connect(b, &chameleonButton::KeyDown, [this](int& k, int&) { keyDowns << k; });
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QCursor::setPos(window.mapToGlobal(QPoint(195, 5)));  // pointer away from the buttons
  }
  QRgb at(int x, int y) const { return b->surface().pixel(x, y); }
  // Moves the pointer out of the window at once: the button gets no move.
  void pointerAway() { QCursor::setPos(window.mapToGlobal(QPoint(-400, -400))); }
};

QRgb rgb(OleColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

// ------------------------------------------------------------ colours

TEST(ChameleonColors, OffsetAndMixTable) {
  struct Case {
    OleColor c;
    int n;
    bool proportional, soft;
    OleColor expected;
  };
  const Case offsets[] = {
      {0xC0C0C0, -64, false, false, 0x808080}, {0xC0C0C0, -64, false, true, 0xA0A0A0},
      {0xC0C0C0, 31, false, false, 0xDFDFDF},  {0xC0C0C0, 47, false, false, 0xEFEFEF},
      {0xC0C0C0, -192, false, false, 0x000000}, {0xC0C0C0, -192, false, true, 0x606060},
      {0x8080FF, 48, false, false, 0xB0B0FF},  {0x8080FF, 48, true, false, 0xA0B0FF},
      {0x8080FF, -50, false, false, 0x4E4ECD}, {0x8080FF, -50, true, false, 0x5F4ECD},
      {0xC0C0C0, -25, false, true, 0xB4B4B4},  // halved toward zero: -12
      {0x123456, 0, true, false, 0x123456},
  };
  for (const Case& c : offsets)
    EXPECT_EQ(colorOffset(c.c, c.n, c.proportional, c.soft), c.expected) << std::hex << c.c << " " << std::dec << c.n;
  EXPECT_EQ(colorMix(0xC0C0C0, 128), 0xDFDFDFu);
  EXPECT_EQ(colorMix(0x800000, 176), 0xD7B0B0u);
  EXPECT_EQ(colorMix(0x123456, 0), 0x123456u);
  EXPECT_EQ(colorMix(0x123456, 255), 0xFFFFFFu);
}

TEST(ChameleonColors, SchemesDeriveTheirColours) {
  chameleonButton b;
  b.setColorScheme(2);
  b.setBackColor(0xC0C0C0);
  const auto& k = b.schemeColors();
  EXPECT_EQ(k.face, 0xC0C0C0u);
  EXPECT_EQ(k.shadow, 0x808080u);
  EXPECT_EQ(k.light, 0xDFDFDFu);
  EXPECT_EQ(k.highlight, 0xEFEFEFu);
  EXPECT_EQ(k.darkShadow, 0x000000u);
  EXPECT_EQ(k.select, 0x404040u);
  EXPECT_EQ(k.selectTint, 0xC0C0C0u);
  EXPECT_EQ(k.faceShift, 0xF0F0F0u);
  b.setSoftBevel(true);  // every shift halved
  EXPECT_EQ(k.shadow, 0xA0A0A0u);
  b.setSoftBevel(false);

  // A system colour is resolved before any arithmetic.
  b.setBackColor(krtview::systemOleColor(krtview::kColorBtnFace));
  EXPECT_EQ(k.face, krtview::systemColor(krtview::kColorBtnFace));

  b.setColorScheme(3);
  EXPECT_EQ(k.face, 0xC0C0C0u);
  EXPECT_EQ(k.selectTint, 0xD1ADADu);
  EXPECT_EQ(k.select, 0x800000u);

  // Unknown schemes take the system colours, like scheme 1.
  for (int scheme : {0, 1, 5}) {
    b.setColorScheme(scheme);
    EXPECT_EQ(k.face, krtview::systemColor(krtview::kColorBtnFace)) << scheme;
    EXPECT_EQ(k.shadow, krtview::systemColor(krtview::kColorBtnShadow)) << scheme;
    EXPECT_EQ(k.selectTint, colorMix(krtview::systemColor(krtview::kColorHighlight), 176)) << scheme;
  }

  // Scheme 4 takes the container's colours.
  QWidget parent;
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
  pal.setColor(QPalette::WindowText, QColor(0x40, 0x50, 0x60));
  parent.setPalette(pal);
  auto* child = new chameleonButton(&parent);
  child->setColorScheme(4);
  EXPECT_EQ(child->schemeColors().face, 0x302010u);
  EXPECT_EQ(child->schemeColors().text, 0x605040u);
}

TEST(ChameleonColors, HoveredSchemeTwoDrawsFromBackOverAndKeepsBackColor) {
  Harness h(6, 2);
  h.b->setBackColor(0xC0C0C0);
  h.b->setBackOver(0x80C080);
  QTest::mouseMove(h.b, QPoint(W / 2, H / 2));
  ASSERT_TRUE(h.b->isOver());
  EXPECT_EQ(h.at(W / 2, H / 2), rgb(0x80C080));
  EXPECT_EQ(h.at(W - 1, 5), rgb(colorOffset(0x80C080, -64, false, false)));  // bevel from BackOver
  EXPECT_EQ(h.b->backColor(), 0xC0C0C0u);
  EXPECT_EQ(h.b->schemeColors().face, 0xC0C0C0u);
}

// ------------------------------------------------------------ state machine

TEST(ChameleonState, HoverOnceThenLeave) {
  Harness h;
  QTest::mouseMove(h.b, QPoint(10, 10));
  QTest::mouseMove(h.b, QPoint(20, 12));
  QTest::mouseMove(h.b, QPoint(30, 14));
  EXPECT_EQ(h.overs, 1);
  EXPECT_EQ(h.moves, 3);
  EXPECT_TRUE(h.b->isOver());
  // The pointer jumps out of the window: no move reaches the button, the timer notices.
  h.pointerAway();
  EXPECT_TRUE(QTest::qWaitFor([&] { return h.outs == 1; }, 2000));
  EXPECT_FALSE(h.b->isOver());
  QTest::mouseMove(h.b, QPoint(10, 10));
  EXPECT_EQ(h.overs, 2);
}

TEST(ChameleonState, MouseButtonsAndClicks) {
  {  // left click: down at the press, up and Click at the release
    Harness h;
    QTest::mousePress(h.b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(h.b->lastState(), 2);
    QTest::mouseRelease(h.b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(h.b->lastState(), 0);
    EXPECT_EQ(h.clicks, 1);
  }
  {  // right button: events only, no drawing, no click
    Harness h;
    const int draws = h.b->drawCount();
    QTest::mouseClick(h.b, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(h.downs, 1);
    EXPECT_EQ(h.ups, 1);
    EXPECT_EQ(h.clicks, 0);
    EXPECT_EQ(h.b->drawCount(), draws + 1);  // only the focus the press gave
    EXPECT_EQ(h.b->lastState(), 0);
  }
  {  // middle button: drawn down, but no click
    Harness h;
    QTest::mousePress(h.b, Qt::MiddleButton, {}, QPoint(10, 10));
    EXPECT_EQ(h.b->lastState(), 2);
    QTest::mouseRelease(h.b, Qt::MiddleButton, {}, QPoint(10, 10));
    EXPECT_EQ(h.clicks, 0);
  }
  {  // released off the button: no click
    Harness h;
    QTest::mousePress(h.b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(h.b, Qt::LeftButton, {}, QPoint(W + 30, 10));
    EXPECT_EQ(h.clicks, 0);
  }
  {  // disabled: nothing
    Harness h;
    h.b->setButtonEnabled(false);
    QTest::mouseClick(h.b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(h.clicks, 0);
  }
}

TEST(ChameleonState, DragOffAndBackThenHoverAgain) {
  Harness h;
  QTest::mouseMove(h.b, QPoint(10, 10));
  ASSERT_EQ(h.overs, 1);
  QTest::mousePress(h.b, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(h.b, QPoint(W + 30, 10));  // held button, pointer off
  EXPECT_EQ(h.b->lastState(), 0);
  QTest::mouseMove(h.b, QPoint(12, 10));  // back on
  EXPECT_EQ(h.b->lastState(), 2);
  EXPECT_FALSE(h.b->isOver());
  QTest::mouseRelease(h.b, Qt::LeftButton, {}, QPoint(12, 10));
  EXPECT_EQ(h.clicks, 1);
  QTest::mouseMove(h.b, QPoint(14, 10));  // a plain move raises MouseOver again
  EXPECT_EQ(h.overs, 2);
}

TEST(ChameleonState, PressWithoutMoveKeepsHoverAndDoubleClickPressesAgain) {
  Harness h;
  QTest::mouseMove(h.b, QPoint(10, 10));
  QTest::mouseClick(h.b, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(h.b->isOver());  // no move while held: the hover look stays
  EXPECT_EQ(h.clicks, 1);
  // The second press of a double click: MouseDown again and drawn down; its
  // release completes no second click.
  QTest::mouseDClick(h.b, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(h.downs, 2);
  EXPECT_EQ(h.b->lastState(), 2);
  QTest::mouseRelease(h.b, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(h.b->lastState(), 0);
  EXPECT_EQ(h.ups, 2);
  EXPECT_EQ(h.clicks, 1);
}

TEST(ChameleonState, RunTimeColourWritesStayApart) {
  chameleonButton b;
  b.setBackOver(0x111111);
  b.setForeOver(0x222222);
  b.setBackColor(0x333333);
  b.setForeColor(0x444444);
  EXPECT_EQ(b.backOver(), 0x111111u);
  EXPECT_EQ(b.foreOver(), 0x222222u);
}

TEST(ChameleonState, KeyboardSpaceClicksArrowsMoveFocus) {
  Harness h;
  h.b->setFocus();
  QTest::keyPress(h.b, Qt::Key_Space);
  EXPECT_EQ(h.b->lastState(), 2);
  QTest::keyRelease(h.b, Qt::Key_Space);
  EXPECT_EQ(h.b->lastState(), 0);
  EXPECT_EQ(h.clicks, 1);

  // A space release after another key went down does not click.
  QTest::keyPress(h.b, Qt::Key_A);
  QTest::keyRelease(h.b, Qt::Key_Space);
  EXPECT_EQ(h.clicks, 1);

  struct Move {
    Qt::Key key;
    int code;
    chameleonButton* from;
    chameleonButton* to;
  };
  const Move moves[] = {{Qt::Key_Right, 39, h.b, h.after},
                        {Qt::Key_Left, 37, h.after, h.b},
                        {Qt::Key_Up, 38, h.b, h.before},
                        {Qt::Key_Down, 40, h.before, h.b}};
  for (const Move& m : moves) {
    m.from->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), m.from);
    h.keyDowns.clear();
    QTest::keyClick(m.from, m.key);
    if (m.from == h.b) {
      EXPECT_EQ(h.keyDowns, QList<int>{m.code});  // raised before the move
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), m.to) << m.code;
  }
}

TEST(ChameleonState, CheckModeInvertsValueBeforeClick) {
  Harness h;
  h.b->setCheckBoxBehaviour(true);
  QTest::mouseClick(h.b, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(h.b->value());
  EXPECT_TRUE(h.valueAtClick);
  EXPECT_EQ(h.b->lastState(), 2);  // a checked button stays down
  h.b->setFocus();
  QTest::keyClick(h.b, Qt::Key_Space);
  EXPECT_FALSE(h.b->value());
  EXPECT_FALSE(h.valueAtClick);
  EXPECT_EQ(h.b->lastState(), 0);
  EXPECT_EQ(h.clicks, 2);

  // Writing Value redraws only in check mode.
  h.b->setCheckBoxBehaviour(false);
  const int draws = h.b->drawCount();
  h.b->setValue(true);
  EXPECT_EQ(h.b->drawCount(), draws);
}

TEST(ChameleonState, AccessKeyClicks) {
  Harness h;
  h.b->setCaption(QStringLiteral("&Go"));
  QTest::keyClick(&h.window, Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(h.clicks, 1);
}

// A button in a disabled window cannot be pressed: every style draws the
// look of its own disabled state, its access key gives no Click, and the
// window enabled again gives the button back the look it had.
TEST(ChameleonState, ADisabledContainerDisablesTheButton) {
  for (int style = 1; style <= 14; ++style) {
    SCOPED_TRACE(style);
    Harness h(style);
    h.b->setCaption(QStringLiteral("&Go"));
    const QImage arriba = h.b->surface();
    h.window.setEnabled(false);
    EXPECT_FALSE(h.b->canBePressed());
    const QImage bloqueado = h.b->surface();
    if (style != 10) {  // style 10 draws its face alone
      EXPECT_NE(bloqueado, arriba);
    }
    QTest::keyClick(&h.window, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(h.clicks, 0);
    h.window.setEnabled(true);
    EXPECT_TRUE(h.b->canBePressed());
    EXPECT_EQ(h.b->surface(), arriba);
    h.b->setButtonEnabled(false);
    EXPECT_EQ(h.b->surface(), bloqueado);
  }
}

TEST(ChameleonState, DrawsOnlyOnStateChanges) {
  Harness h;
  const int draws = h.b->drawCount();
  h.b->update();
  h.b->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(h.b->drawCount(), draws);  // painting shows the image, it does not draw

  QTest::mouseMove(h.b, QPoint(10, 10));
  EXPECT_EQ(h.b->drawCount(), draws + 1);
  QTest::mouseMove(h.b, QPoint(11, 10));  // same state: nothing
  EXPECT_EQ(h.b->drawCount(), draws + 1);

  h.b->disableRefresh();
  h.b->setCaption(QStringLiteral("One"));
  h.b->setBackColor(0x00FF00);
  h.b->setButtonType(4);
  EXPECT_EQ(h.b->drawCount(), draws + 1);
  h.b->refresh();
  EXPECT_EQ(h.b->drawCount(), draws + 2);

  h.b->resize(W, 0);  // no height: nothing is drawn
  h.b->setCaption(QStringLiteral("Two"));
  EXPECT_EQ(h.b->drawCount(), draws + 2);
}

// ------------------------------------------------------------ caption and picture

TEST(ChameleonCaption, AccessKeyFromCaption) {
  const std::pair<const char*, const char*> cases[] = {
      {"&Ok", "o"}, {"Save && Exit", ""}, {"A && B &Close", "c"}, {"Tom&", ""}, {"&", ""},
      {"X", ""},    {"no key", ""},       {"a&&&b", "b"},         {"&&&&x", ""},
  };
  chameleonButton b;
  for (const auto& [caption, key] : cases) {
    b.setCaption(QString::fromLatin1(caption));
    EXPECT_EQ(b.accessKey(), QString::fromLatin1(key)) << caption;
  }
}

TEST(ChameleonCaption, CaptionAndPicturePlacement) {
  QImage pic(16, 16, QImage::Format_RGB32);
  pic.fill(Qt::red);
  chameleonButton b;
  b.resize(100, 40);
  b.show();  // a hidden widget gets its resize only when shown
  b.setCaption(QStringLiteral("Cancel"));
  b.setPicturePosition(4);
  const int cw = b.captionRect().width(), ch = b.captionRect().height();
  ASSERT_GT(cw, 0);
  b.setPictureNormal(pic);
  struct Case {
    int position;
    int captionLeft, captionTop;
    int pictureLeft, pictureTop;
  };
  // Measuring rectangles start past the picture; the caption is centred in
  // what is left, the picture sits 4 (sideways) or 2 (vertically) away.
  const int c0 = 17 + (100 - (17 + cw)) / 2;
  const int c1 = 1 + (100 - (1 + cw) - 16 - 4) / 2;
  const int t2 = 17 + (40 - (17 + ch)) / 2;
  const int t3 = 1 + (40 - (1 + ch) - 16 - 4) / 2;
  const Case cases[] = {
      {0, c0, 1 + (40 - (1 + ch)) / 2, c0 - 16 - 4, 12},
      {1, c1, 1 + (40 - (1 + ch)) / 2, c1 + cw + 4, 12},
      {2, 1 + (100 - (1 + cw)) / 2, t2, 42, t2 - 16 - 2},
      {3, 1 + (100 - (1 + cw)) / 2, t3, 42, t3 + ch + 2},
      {4, 1 + (100 - (1 + cw)) / 2, 1 + (40 - (1 + ch)) / 2, 42, 12},
  };
  for (const Case& c : cases) {
    b.setPicturePosition(c.position);
    EXPECT_EQ(b.captionRect().left, c.captionLeft) << c.position;
    EXPECT_EQ(b.captionRect().top, c.captionTop) << c.position;
    EXPECT_EQ(b.captionRect().width(), cw) << c.position;
    EXPECT_EQ(b.pressedCaptionRect().left, c.captionLeft + 1) << c.position;
    EXPECT_EQ(b.pictureOrigin(), QPoint(c.pictureLeft, c.pictureTop)) << c.position;
  }
  // A caption of blanks centres the picture whatever the position says.
  b.setPicturePosition(0);
  b.setCaption(QStringLiteral("   "));
  EXPECT_EQ(b.pictureOrigin(), QPoint(42, 12));
}

TEST(ChameleonCaption, SpecExampleCaptionThirtyPixelsWide) {
  // W 100, picture 16, caption 30 wide: caption from 43 to 73, picture at 23.
  chameleonButton b;
  b.resize(100, 30);
  b.show();
  QImage pic(16, 16, QImage::Format_RGB32);
  pic.fill(Qt::blue);
  b.setPictureNormal(pic);
  // Find a font size at which "MMM" measures exactly 30 pixels, if any.
  QFont f = b.font();
  bool found = false;
  for (int px = 6; px <= 40 && !found; ++px) {
    f.setPixelSize(px);
    b.setButtonFont(f);
    for (const char* text : {"MMM", "WWW", "mmmm", "Cancel", "OK OK", "Abcde"}) {
      b.setCaption(QString::fromLatin1(text));
      if (b.captionRect().width() == 30) {
        found = true;
        break;
      }
    }
  }
  if (!found) GTEST_SKIP() << "no caption of width 30 with the installed fonts";
  EXPECT_EQ(b.captionRect().left, 43);
  EXPECT_EQ(b.captionRect().right, 73);
  EXPECT_EQ(b.pictureOrigin().x(), 23);
}

namespace {

// A style-10 button (face and picture only) of scheme 3 with the picture centred.
struct PictureHarness {
  chameleonButton b;
  QPoint origin;
  explicit PictureHarness(const QImage& pic, int style = 10) {
    b.setColorScheme(3);
    b.setButtonType(style);
    b.resize(W, H);
    b.show();
    b.setPictureNormal(pic);
    origin = b.pictureOrigin();
  }
  QRgb at(int i, int j) const { return b.surface().pixel(origin.x() + i, origin.y() + j); }
};

}  // namespace

TEST(ChameleonPicture, GreyscaleMaskAndWidthPadding) {
  // Greyscale of white, red, green and blue.
  QImage grey(4, 1, QImage::Format_RGB32);
  grey.setPixel(0, 0, qRgb(255, 255, 255));
  grey.setPixel(1, 0, qRgb(255, 0, 0));
  grey.setPixel(2, 0, qRgb(0, 255, 0));
  grey.setPixel(3, 0, qRgb(0, 0, 255));
  PictureHarness g(grey);
  g.b.setUseGreyscale(true);
  EXPECT_EQ(g.at(0, 0), qRgb(254, 254, 254));
  EXPECT_EQ(g.at(1, 0), qRgb(76, 76, 76));
  EXPECT_EQ(g.at(2, 0), qRgb(150, 150, 150));
  EXPECT_EQ(g.at(3, 0), qRgb(28, 28, 28));

  // Mask colour: transparent when used, drawn when not.
  QImage masked(2, 1, QImage::Format_RGB32);
  masked.setPixel(0, 0, qRgb(0xC0, 0xC0, 0xC0));
  masked.setPixel(1, 0, qRgb(0, 0, 0x80));
  PictureHarness m(masked, 2);
  m.b.setBackColor(0x00FF00);
  m.b.setColorScheme(2);
  EXPECT_EQ(m.at(0, 0), qRgb(0, 0xFF, 0));  // the face shows through
  EXPECT_EQ(m.at(1, 0), qRgb(0, 0, 0x80));
  m.b.setUseMaskColor(false);
  EXPECT_EQ(m.at(0, 0), qRgb(0xC0, 0xC0, 0xC0));

  // An odd width (rows padded in the original's buffers) comes out undistorted.
  QImage odd(15, 3, QImage::Format_RGB32);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 15; ++i) odd.setPixel(i, j, qRgb(i * 16, j * 80, 255 - i * 16));
  PictureHarness o(odd);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 15; ++i) ASSERT_EQ(o.at(i, j), odd.pixel(i, j)) << i << "," << j;

  // An icon's transparent parts take the mask colour and so show the face.
  QImage icon(3, 1, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  icon.setPixel(1, 0, qRgba(0x20, 0x40, 0x60, 0xFF));
  PictureHarness ic(icon);
  EXPECT_EQ(ic.at(0, 0), qRgb(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(ic.at(1, 0), qRgb(0x20, 0x40, 0x60));
}

TEST(ChameleonPicture, SpecialEffectsCopyThePicture) {
  QImage pic(4, 4, QImage::Format_RGB32);
  pic.fill(qRgb(0x10, 0x20, 0x30));
  struct Case {
    int fx;
    OleColor belowRight, aboveLeft;
  };
  // Face C0C0C0: raised = dark copy below right, light above left; sunken the
  // opposite; shadow only the dark copy.
  const Case cases[] = {{0, 0xC0C0C0, 0xC0C0C0},
                        {1, 0x989898, 0xE8E8E8},
                        {2, 0xE8E8E8, 0x989898},
                        {3, 0x989898, 0xC0C0C0}};
  for (const Case& c : cases) {
    PictureHarness p(pic);
    p.b.setSpecialEffect(c.fx);
    EXPECT_EQ(p.at(4, 4), rgb(c.belowRight)) << c.fx;
    EXPECT_EQ(p.at(-1, -1), rgb(c.aboveLeft)) << c.fx;
    EXPECT_EQ(p.at(0, 0), qRgb(0x10, 0x20, 0x30)) << c.fx;  // the picture itself on top
  }
}

TEST(ChameleonPicture, PressedPictureOffsetAndStates) {
  QImage normal(4, 4, QImage::Format_RGB32), over(4, 4, QImage::Format_RGB32);
  normal.fill(qRgb(0x10, 0x20, 0x30));
  over.fill(qRgb(0x30, 0x20, 0x10));
  for (int style : {5, 2}) {
    Harness h(style);
    h.b->setPictureNormal(normal);
    h.b->setPictureOver(over);
    const QPoint o = h.b->pictureOrigin();
    QTest::mousePress(h.b, Qt::LeftButton, {}, QPoint(2, 2));
    const int d = style == 5 ? 0 : 1;
    EXPECT_EQ(h.at(o.x() + d, o.y() + d), qRgb(0x30, 0x20, 0x10)) << style;
    EXPECT_EQ(h.at(o.x() + 3 + d, o.y() + 3 + d), qRgb(0x30, 0x20, 0x10)) << style;
    QTest::mouseRelease(h.b, Qt::LeftButton, {}, QPoint(2, 2));
    // Up with the pointer away: the normal picture.
    h.pointerAway();
    EXPECT_EQ(h.at(o.x(), o.y()), qRgb(0x10, 0x20, 0x30)) << style;
  }
  // Disabled (style 2): dark silhouettes in the highlight and shadow colours.
  Harness h(2);
  h.b->setPictureNormal(normal);
  h.b->setButtonEnabled(false);
  const QPoint o = h.b->pictureOrigin();
  EXPECT_EQ(h.at(o.x(), o.y()), rgb(0x808080));
  EXPECT_EQ(h.at(o.x() + 4, o.y() + 4), rgb(0xFFFFFF));
}

// ------------------------------------------------------------ pixel probes

namespace {

enum class State { Up, Over, Down, Disabled, Focus, Checked, Default };
enum Probe { Edge, In1, In2, REdge, RIn1, RIn2, Centre, Left, Focus44, Focus54, Focus33, Focus43 };
constexpr QRgb kTransparent = 1;  // marker: a fully transparent pixel

QPoint probePoint(Probe p) {
  switch (p) {
    case Edge: return {0, 5};
    case In1: return {1, 5};
    case In2: return {2, 5};
    case REdge: return {W - 1, 5};
    case RIn1: return {W - 2, 5};
    case RIn2: return {W - 3, 5};
    case Centre: return {W / 2, H / 2};
    case Left: return {8, H / 2};
    case Focus44: return {4, 4};
    case Focus54: return {5, 4};
    case Focus33: return {3, 3};
    case Focus43: return {4, 3};
  }
  return {};
}

struct ProbeCase {
  int style;
  State state;
  Probe probe;
  OleColor colour;  // or kTransparent
};

// Scheme 3: Face C0C0C0, Light DFDFDF, Highlight FFFFFF, Shadow 808080,
// Dark 000000, Select 800000, Tint D1ADAD, FaceShift F0F0F0; W 60, H 24.
const ProbeCase kProbes[] = {
    // style 1: raised bevel inside a dark frame
    {1, State::Up, Edge, 0x000000}, {1, State::Up, In1, 0xFFFFFF}, {1, State::Up, In2, 0xFFFFFF},
    {1, State::Up, RIn1, 0x808080}, {1, State::Up, Centre, 0xC0C0C0},
    {1, State::Down, In1, 0x808080}, {1, State::Down, RIn1, 0xFFFFFF}, {1, State::Down, Edge, 0x000000},
    {1, State::Disabled, In1, 0xFFFFFF}, {1, State::Disabled, RIn1, 0x808080},
    {1, State::Focus, Focus44, 0x3F3F3F}, {1, State::Focus, Focus54, 0xC0C0C0},
    // style 2: bevel on the edge; default: dark frame
    {2, State::Up, Edge, 0xFFFFFF}, {2, State::Up, In1, 0xDFDFDF}, {2, State::Up, REdge, 0x000000},
    {2, State::Up, RIn1, 0x808080},
    {2, State::Down, Edge, 0x000000}, {2, State::Down, In1, 0x808080}, {2, State::Down, REdge, 0xFFFFFF},
    {2, State::Down, RIn1, 0xDFDFDF},
    {2, State::Disabled, Edge, 0xFFFFFF}, {2, State::Disabled, REdge, 0x000000},
    {2, State::Focus, Focus44, 0xC0C0C0},  // no focus rectangle unless default
    {2, State::Checked, Edge, 0x000000}, {2, State::Checked, In1, 0x808080},
    {2, State::Default, Edge, 0x000000}, {2, State::Default, In1, 0xFFFFFF}, {2, State::Default, Focus44, 0x3F3F3F},
    // style 3: gradient (row 12 shifted by -12), blue frame, edges by state
    {3, State::Up, Edge, 0x733C00}, {3, State::Up, In1, 0xEAEBEB}, {3, State::Up, Centre, 0xE1E4E4},
    {3, State::Over, In1, 0x31B2FF}, {3, State::Over, In2, 0x6BCBFF},
    {3, State::Focus, In1, 0xE7AE8C}, {3, State::Default, In1, 0xE7AE8C},
    {3, State::Down, Centre, 0xBCC4C4}, {3, State::Down, Edge, 0x733C00},
    {3, State::Disabled, Centre, 0xD2D8D8}, {3, State::Disabled, Edge, 0x879C9C},
    // style 4: light face, dark frame, highlight and shadow lines
    {4, State::Up, Centre, 0xDFDFDF}, {4, State::Up, Edge, 0x000000}, {4, State::Up, In2, 0xFFFFFF},
    {4, State::Up, RIn1, 0x808080}, {4, State::Up, RIn2, 0xC0C0C0},
    {4, State::Down, Centre, 0x707070}, {4, State::Down, In1, 0x404040}, {4, State::Down, In2, 0x606060},
    {4, State::Disabled, Centre, 0xDFDFDF}, {4, State::Disabled, In2, 0xFFFFFF},
    // style 5: lighter face in an etched frame
    {5, State::Up, Centre, 0xCCCCCC}, {5, State::Up, Edge, 0x666666}, {5, State::Up, In1, 0xFFFFFF},
    {5, State::Up, RIn1, 0x666666}, {5, State::Up, REdge, 0xFFFFFF},
    {5, State::Down, Left, 0x909090}, {5, State::Down, Edge, 0x666666}, {5, State::Down, REdge, 0xFFFFFF},
    {5, State::Disabled, Centre, 0xC0C0C0}, {5, State::Disabled, Edge, 0x808080},
    // style 6: soft bevel
    {6, State::Up, Edge, 0xE7E7E7}, {6, State::Up, REdge, 0x808080}, {6, State::Up, In1, 0xE7E7E7},
    {6, State::Down, Edge, 0x808080}, {6, State::Down, REdge, 0xE7E7E7},
    {6, State::Disabled, Edge, 0xE7E7E7},
    // style 7: thin raised edge
    {7, State::Up, Edge, 0xFFFFFF}, {7, State::Up, REdge, 0x808080}, {7, State::Up, In1, 0xC0C0C0},
    {7, State::Down, Edge, 0x808080}, {7, State::Down, REdge, 0xFFFFFF},
    {7, State::Disabled, Edge, 0xFFFFFF}, {7, State::Focus, Focus33, 0x3F3F3F}, {7, State::Focus, Focus43, 0xC0C0C0},
    // style 8: flat, edge under the pointer
    {8, State::Up, Edge, 0xC0C0C0}, {8, State::Over, Edge, 0xFFFFFF}, {8, State::Over, REdge, 0x808080},
    {8, State::Down, Edge, 0x808080}, {8, State::Disabled, Edge, 0xC0C0C0},
    // style 9: flat, tinted selection under the pointer
    {9, State::Up, Edge, 0xC0C0C0}, {9, State::Up, Centre, 0xC0C0C0},
    {9, State::Over, Edge, 0x800000}, {9, State::Over, Centre, 0xD1ADAD},
    {9, State::Down, Edge, 0x800000}, {9, State::Down, Centre, 0xC0C0C0},
    {9, State::Disabled, Edge, 0xC0C0C0},
    // style 10: the face only
    {10, State::Up, Edge, 0xC0C0C0}, {10, State::Over, Edge, 0xC0C0C0}, {10, State::Down, Edge, 0xC0C0C0},
    {10, State::Disabled, Centre, 0xC0C0C0}, {10, State::Focus, Focus33, 0xC0C0C0},
    // style 11: the parent shows through
    {11, State::Up, Centre, kTransparent}, {11, State::Down, Edge, kTransparent},
    {11, State::Disabled, Centre, kTransparent},
    // style 12: flat, full bevel under the pointer
    {12, State::Up, Edge, 0xC0C0C0}, {12, State::Over, Edge, 0xFFFFFF}, {12, State::Over, REdge, 0x000000},
    {12, State::Over, In1, 0xDFDFDF}, {12, State::Down, Edge, 0x000000}, {12, State::Down, REdge, 0xFFFFFF},
    {12, State::Disabled, Edge, 0xC0C0C0},
    // style 13: oval
    {13, State::Up, Centre, 0xC0C0C0}, {13, State::Down, Centre, 0xA0A0A0}, {13, State::Disabled, Centre, 0xC0C0C0},
    // style 14: gradient from the highlight (row 12 shifted by -29), two-tone frame
    {14, State::Up, Centre, 0xE2E2E2}, {14, State::Up, Edge, 0x4E4E4E}, {14, State::Up, In1, 0xB7B7B7},
    {14, State::Up, In2, 0xFFFFFF}, {14, State::Over, Centre, 0xDFDFDF},
    {14, State::Down, Centre, 0xB7B7B7}, {14, State::Down, Edge, 0x505050},
    {14, State::Disabled, Centre, 0xE2E2E2}, {14, State::Disabled, Edge, 0x4E4E4E},
};

}  // namespace

TEST(ChameleonDrawing, PixelProbesOfEveryStyleAndState) {
  for (const ProbeCase& c : kProbes) {
    Harness h(c.style);
    switch (c.state) {
      case State::Up: break;
      case State::Over: QTest::mouseMove(h.b, QPoint(W / 2, H / 2)); break;
      case State::Down: QTest::mousePress(h.b, Qt::LeftButton, {}, QPoint(W / 2, H / 2)); break;
      case State::Disabled: h.b->setButtonEnabled(false); break;
      case State::Focus: h.b->setFocus(); break;
      case State::Checked:
        h.b->setCheckBoxBehaviour(true);
        h.b->setValue(true);
        break;
      case State::Default: h.b->setDisplayAsDefault(true), h.b->setFocus(); break;
    }
    const QPoint p = probePoint(c.probe);
    const QRgb got = h.b->surface().pixel(p);
    if (c.colour == kTransparent)
      EXPECT_EQ(qAlpha(got), 0) << "style " << c.style << " state " << int(c.state);
    else
      EXPECT_EQ(got, rgb(c.colour)) << "style " << c.style << " state " << int(c.state) << " probe " << c.probe
                                    << " got " << std::hex << got;
    if (c.state == State::Down) QTest::mouseRelease(h.b, Qt::LeftButton, {}, QPoint(W / 2, H / 2));
  }
}

TEST(ChameleonDrawing, GradientRowsRoundHalvesToEven) {
  // Height 20: row i is shifted by -1.25·i (single precision), halves to even.
  Harness h(3);
  h.b->resize(W, 20);
  const OleColor fs = h.b->schemeColors().faceShift;
  for (auto [row, shift] : {std::pair{6, -8}, {10, -12}, {14, -18}, {5, -6}})
    EXPECT_EQ(h.at(W / 2, row), rgb(colorOffset(fs, shift, true, false))) << row;
}

TEST(ChameleonDrawing, OvalEdgeUnderThePointer) {
  Harness h(13);
  EXPECT_EQ(h.at(W / 2, 1), rgb(0xC0C0C0));
  QTest::mouseMove(h.b, QPoint(W / 2, H / 2));
  EXPECT_EQ(h.at(W / 2, 1), rgb(0x808080));
  EXPECT_EQ(h.at(W / 2, H / 2), rgb(0xC0C0C0));
}

TEST(ChameleonDrawing, StyleFiveFramesTheCaptionWhenFocused) {
  Harness h(5);
  h.b->setCaption(QStringLiteral("Ok"));
  const auto r = h.b->captionRect();
  EXPECT_NE(h.at(r.left - 2, r.top - 1), rgb(0xCC9999));
  h.b->setFocus();
  EXPECT_EQ(h.at(r.left - 2, r.top - 1), rgb(0xCC9999));
  EXPECT_EQ(h.at(r.right + 1, r.bottom), rgb(0xCC9999));
  EXPECT_EQ(h.at(4, 4), rgb(0xCCCCCC));  // no dotted rectangle
}

TEST(ChameleonDrawing, WindowShapes) {
  struct Case {
    int style;
    QList<QPoint> cut;
  };
  const Case cases[] = {
      {1, {{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}}},
      {14, {{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}}},
      {5, {{0, H - 1}, {W - 1, 0}}},
      {3, {{0, 0}, {1, 0}, {0, 1}, {0, H - 1}, {1, H - 1}, {0, H - 2},
           {W - 2, 0}, {W - 1, 0}, {W - 1, 1}, {W - 2, H - 1}, {W - 1, H - 1}, {W - 1, H - 2}}},
      {4, {{0, 0}, {1, 0}, {0, 1}, {0, H - 1}, {1, H - 1}, {0, H - 2},
           {W - 2, 0}, {W - 1, 0}, {W - 1, 1}, {W - 2, H - 1}, {W - 1, H - 1}, {W - 1, H - 2}}},
      {2, {}},
  };
  for (const Case& c : cases) {
    chameleonButton b;
    b.resize(W, H);
    b.show();
    b.setButtonType(c.style);
    const QRegion shape = c.cut.isEmpty() ? QRegion(0, 0, W, H) : b.mask();
    int missing = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) missing += shape.contains(QPoint(x, y)) ? 0 : 1;
    EXPECT_EQ(missing, c.cut.size()) << c.style;
    for (const QPoint& p : c.cut) EXPECT_FALSE(shape.contains(p)) << c.style;
  }
  chameleonButton oval;
  oval.resize(W, H);
  oval.show();
  oval.setButtonType(13);
  EXPECT_FALSE(oval.mask().contains(QPoint(0, 0)));
  EXPECT_FALSE(oval.mask().contains(QPoint(2, 2)));
  EXPECT_TRUE(oval.mask().contains(QPoint(W / 2, H / 2)));
  EXPECT_TRUE(oval.mask().contains(QPoint(W / 2, 1)));
}

// ------------------------------------------------------------ stored properties

TEST(ChameleonStore, DefaultsAndRoundTrip) {
  chameleonButton loaded;
  QImage pic(8, 8, QImage::Format_RGB32);
  pic.fill(Qt::green);
  PropertyBag bag;
  bag.write(QStringLiteral("mptr"), 2);  // replaced by the arrow: HAND is missing (false)
  loaded.readProperties(bag);
  EXPECT_EQ(loaded.buttonType(), 2);
  EXPECT_EQ(loaded.colorScheme(), 1);
  EXPECT_TRUE(loaded.buttonEnabled());
  EXPECT_TRUE(loaded.showFocusRect());
  EXPECT_EQ(loaded.backColor(), krtview::systemOleColor(15));
  EXPECT_EQ(loaded.backOver(), krtview::systemOleColor(15));
  EXPECT_EQ(loaded.foreColor(), krtview::systemOleColor(18));
  EXPECT_EQ(loaded.maskColor(), 0xC0C0C0u);
  EXPECT_TRUE(loaded.useMaskColor());
  EXPECT_EQ(loaded.mousePointer(), 1);

  chameleonButton source;
  source.setButtonType(8);
  source.setCaption(QStringLiteral("&Fit"));
  source.setColorScheme(2);
  source.setBackColor(0x102030);
  source.setBackOver(0x405060);
  source.setPictureNormal(pic);
  source.setPicturePosition(2);
  source.setSpecialEffect(3);
  source.setCheckBoxBehaviour(true);
  source.setValue(true);
  source.setHandPointer(true);
  PropertyBag out;
  source.writeProperties(out);
  EXPECT_EQ(out.names(), (QStringList{"BTYPE", "TX", "ENAB", "FONT", "COLTYPE", "FOCUSR", "BCOL", "BCOLO", "FCOL",
                                      "FCOLO", "MCOL", "MPTR", "PICN", "UMCOL", "SOFT", "PICPOS", "NGREY", "FX",
                                      "HAND", "CHECK", "VALUE"}));  // pictures that are none are left out
  chameleonButton copy;
  copy.readProperties(out);
  EXPECT_EQ(copy.buttonType(), 8);
  EXPECT_EQ(copy.caption(), QStringLiteral("&Fit"));
  EXPECT_EQ(copy.accessKey(), QStringLiteral("f"));
  EXPECT_EQ(copy.backColor(), 0x102030u);
  EXPECT_EQ(copy.backOver(), 0x405060u);
  EXPECT_EQ(copy.pictureSize(), QSize(8, 8));
  EXPECT_EQ(copy.picturePosition(), 2);
  EXPECT_EQ(copy.specialEffect(), 3);
  EXPECT_TRUE(copy.checkBoxBehaviour());
  EXPECT_TRUE(copy.value());
  EXPECT_TRUE(copy.handPointer());
  EXPECT_EQ(copy.mousePointer(), 99);
  EXPECT_EQ(chameleonButton::version(), QStringLiteral("2.0.6 B"));
}

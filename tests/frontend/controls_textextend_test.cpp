// The header text box: input filter, change check, focus, tooltip, layout
// and stored properties, driven through real key, clipboard and focus events.
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

#include "controls/propertybag.h"
#include "controls/textextend.h"

using krtview::PropertyBag;
using krtview::textextend;

namespace {

// A window holding the box and a second focusable widget to leave it for.
struct Harness {
  QStringList changes;    // text of the box at every Change
  QList<int> keyPresses;  // KeyAscii at every KeyPress
  QWidget window;         // after the lists: closing it still raises events
  textextend* box;
  QLineEdit* other;
  Harness() {
    auto* lay = new QVBoxLayout(&window);
    box = new textextend;
    other = new QLineEdit;
    lay->addWidget(box);
    lay->addWidget(other);
    window.resize(240, 120);
    QObject::connect(box, &textextend::Change, [this] { changes << box->text(); });
    QObject::connect(box, &textextend::KeyPress, [this](int& k) { keyPresses << k; });
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->Txt()->setFocus();
  }
};

// Types every character of s into w as a key press and release.
void typeText(QWidget* w, const QString& s) {
  for (QChar c : s) {
    if (c == QLatin1Char('\b'))
      QTest::keyClick(w, Qt::Key_Backspace);
    else if (c.unicode() < 128)
      QTest::keyClick(w, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void paste(QWidget* w, const QString& s) {
  QApplication::clipboard()->setText(s);
  QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

TEST(TextExtend, KeystrokesPerMode) {
  struct Case {
    int mode;
    bool signo;
    const char16_t* keys;
    const char16_t* expected;
  };
  const Case cases[] = {
      {1, true, u"1.5", u"15"},          // "." swallowed in integer mode
      {1, true, u"1,5", u"15"},          // "," swallowed
      {2, true, u"1,5", u"1.5"},         // "," is the point of a real number
      {2, true, u"1.5,", u"1.5"},        // and a second point, undone
      {2, true, u".", u"."},             // a lone "." begins a number
      {2, true, u"0.5", u"0.5"},
      {2, true, u"-", u"-"},             // a lone sign may stay while typing
      {2, true, u"-2.5", u"-2.5"},
      {1, true, u"12-", u"12"},          // trailing sign on a longer number refused
      {1, true, u"5-", u"5"},            // a sign stands first or not at all
      {1, false, u"-5", u"5"},           // sign not allowed: key swallowed
      {1, true, u"4a2", u"42"},          // letters pass the filter, the check undoes them
      {2, true, u"1e5", u"1e5"},         // an exponent, typed key by key
      {1, true, u"42\b", u"4"},
      {3, true, u"a1b.Z \u00e9-c", u"abZ c"},  // letters, space only
      {3, true, u"ab\bc", u"ac"},        // backspace passes
      {0, true, u"a,.-1", u"a,.-1"},
      {5, true, u"a,.-1", u"a,.-1"},     // unknown modes filter nothing
  };
  for (const Case& c : cases) {
    Harness h;
    h.box->setNumberBox(c.mode);
    h.box->setSigno(c.signo);
    typeText(h.box->Txt(), QString::fromUtf16(c.keys));
    EXPECT_EQ(h.box->text(), QString::fromUtf16(c.expected))
        << "mode " << c.mode << " keys " << QString::fromUtf16(c.keys).toStdString();
    EXPECT_EQ(h.box->Txt()->cursorPosition(), h.box->text().size());
  }
}

TEST(TextExtend, KeyPressCarriesTheFilteredKeyAndContainerCanSwallow) {
  Harness h;
  h.box->setNumberBox(1);
  h.box->setSigno(false);
  typeText(h.box->Txt(), QStringLiteral("5-,"));
  EXPECT_EQ(h.keyPresses, (QList<int>{'5', 0, 0}));
  EXPECT_EQ(h.box->text(), QStringLiteral("5"));
  h.box->setText(QString());

  // A container handler that sets the key to 0 swallows it; one that changes
  // it types the new character.
  QObject::connect(h.box, &textextend::KeyPress, [](int& k) {
    if (k == '8') k = 0;
    if (k == '3') k = '9';
  });
  typeText(h.box->Txt(), QStringLiteral("83"));
  EXPECT_EQ(h.box->text(), QStringLiteral("9"));
}

TEST(TextExtend, PastedTextMeetsOnlyTheChangeCheck) {
  struct Case {
    int mode;
    bool signo;
    const char16_t* typed;
    const char16_t* pasted;
    const char16_t* expected;
  };
  const Case cases[] = {
      {1, true, u"", u"abc", u""},        // nothing typed yet: back to the empty text
      {1, true, u"42", u"abc", u"42"},    // back to what the box held, not to "4"
      {1, false, u"", u"-5", u"-5"},      // the sign rule is a keystroke rule
      {2, true, u"", u"1e5", u"1e5"},
      {2, true, u"", u"1,0E-3", u"1.0E-3"},  // the comma of a real number is its point
      {1, true, u"7", u"6,5", u"7"},      // a whole number takes none
      {1, true, u"7", u"12.5", u"7"},     // nor a point
      {1, true, u"7", u"1.5E-3", u"7"},   // nor an exponent
      {1, true, u"", u"1E3", u""},
      {2, true, u"3", u"12-", u"3"},      // trailing sign on a longer number
      {3, true, u"", u"12!", u"12!"},     // letters mode checks keys only
  };
  for (const Case& c : cases) {
    Harness h;
    h.box->setNumberBox(c.mode);
    h.box->setSigno(c.signo);
    typeText(h.box->Txt(), QString::fromUtf16(c.typed));
    h.box->Txt()->selectAll();
    paste(h.box->Txt(), QString::fromUtf16(c.pasted));
    EXPECT_EQ(h.box->text(), QString::fromUtf16(c.expected)) << QString::fromUtf16(c.pasted).toStdString();
  }
}

TEST(TextExtend, CodeWritesRunTheCheckAndRaiseChangeNested) {
  Harness h;
  h.box->setNumberBox(2);
  typeText(h.box->Txt(), QStringLiteral("7"));
  h.changes.clear();
  h.box->setText(QStringLiteral("x"));
  EXPECT_EQ(h.box->text(), QStringLiteral("7"));  // back to what the box held
  // The restored text raises Change inside the outer check, which then raises its own.
  EXPECT_EQ(h.changes, (QStringList{QStringLiteral("7"), QStringLiteral("7")}));

  h.changes.clear();
  h.box->setText(QStringLiteral("2.5"));
  EXPECT_EQ(h.changes, QStringList{QStringLiteral("2.5")});
  h.box->setText(QStringLiteral("1-2"));  // refused: the box keeps what it held
  EXPECT_EQ(h.box->text(), QStringLiteral("2.5"));
  h.box->setText(QStringLiteral("6,5"));  // a comma written by code is no point
  EXPECT_EQ(h.box->text(), QStringLiteral("2.5"));
  // A whole number written by code holds neither a point nor an exponent.
  h.box->setNumberBox(1);
  h.box->setText(QStringLiteral("12"));
  for (const char* t : {"12.5", "1E3", "3."}) {
    h.box->setText(QString::fromLatin1(t));
    EXPECT_EQ(h.box->text(), QStringLiteral("12")) << t;
  }
}

// A field left empty, or with a number only begun, keeps it: its container
// names what it holds, rather than a 0 standing in for it.
TEST(TextExtend, LeavingANumberFieldKeepsWhatItHolds) {
  struct Case {
    int mode;
    const char16_t* typed;
    const char16_t* expected;
  };
  const Case cases[] = {
      {1, u"", u""}, {2, u"-", u"-"}, {2, u"1e", u"1e"}, {2, u"7", u"7"},
      {0, u"", u""}, {3, u"", u""},
  };
  for (const Case& c : cases) {
    Harness h;
    h.box->setNumberBox(c.mode);
    typeText(h.box->Txt(), QString::fromUtf16(c.typed));
    h.other->setFocus();
    EXPECT_EQ(h.box->text(), QString::fromUtf16(c.expected)) << "mode " << c.mode;
  }
}

TEST(TextExtend, FocusSelectsAllOnlyWhenAsked) {
  Harness h;
  h.box->setText(QStringLiteral("12345"));
  h.other->setFocus();
  h.box->Txt()->setFocus();
  EXPECT_EQ(h.box->Txt()->selectedText(), QStringLiteral("12345"));
  h.box->setSelOnFocus(false);
  h.other->setFocus();
  h.box->Txt()->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(h.box->Txt()->hasSelectedText());
}

TEST(TextExtend, TooltipWhenTextIsWiderThanBoxLessHundredTwips) {
  Harness h;
  const QString text = QStringLiteral("WWWWWWWWWW");
  const double advance = QFontMetricsF(h.box->Txt()->font()).horizontalAdvance(text);
  // Tooltip when 15·width − 100 < 15·advance, i.e. width < advance + 6.67 pixels.
  const double limit = advance + 100.0 / 15.0;
  const int narrow = static_cast<int>(std::ceil(limit)) - 1;
  const int wide = static_cast<int>(std::ceil(limit)) + (std::ceil(limit) == limit ? 1 : 0);
  h.window.layout()->removeWidget(h.box);
  h.box->resize(narrow, h.box->height());
  ASSERT_EQ(h.box->Txt()->width(), narrow);
  h.box->setText(text);
  EXPECT_EQ(h.box->Txt()->toolTip(), text);
  h.box->setText(QStringLiteral("W"));
  EXPECT_EQ(h.box->Txt()->toolTip(), QString());  // shorter text clears it
  h.box->resize(wide, h.box->height());
  h.box->setText(text);
  EXPECT_EQ(h.box->Txt()->toolTip(), QString());
}

TEST(TextExtend, HeightFollowsHeaderAndFonts) {
  Harness h;
  h.window.layout()->removeWidget(h.box);
  h.box->resize(150, 10);
  const int txtOnly = h.box->height();
  EXPECT_EQ(h.box->Txt()->geometry(), QRect(0, 0, 150, txtOnly));

  int resizes = 0;
  QObject::connect(h.box, &textextend::Resize, [&] { ++resizes; });
  h.box->setHeader(true);
  EXPECT_GT(resizes, 0);
  const int strip = h.box->lblHeader()->height();
  EXPECT_GT(strip, 0);
  EXPECT_EQ(h.box->height(), txtOnly + strip);
  EXPECT_EQ(h.box->Txt()->geometry(), QRect(0, strip, 150, txtOnly));
  EXPECT_EQ(h.box->lblHeader()->geometry(), QRect(0, 0, 150, strip));

  QFont big = h.box->headerFont();
  big.setPointSizeF(big.pointSizeF() * 2);
  h.box->setHeaderFont(big);
  EXPECT_GT(h.box->lblHeader()->height(), strip);
  EXPECT_EQ(h.box->height(), h.box->lblHeader()->height() + txtOnly);

  h.box->setHeader(false);
  EXPECT_EQ(h.box->height(), txtOnly);  // the strip goes, the box shrinks
  h.box->resize(150, 200);              // a container cannot stretch it
  EXPECT_EQ(h.box->height(), txtOnly);
}

TEST(TextExtend, PropertyWritesClampAndNotify) {
  textextend box;
  QStringList names;
  QObject::connect(&box, &textextend::propertyChanged, [&](const QString& n) { names << n; });
  box.setAlignment(7);
  box.setHeaderAlignement(7);
  box.setPasswordChar(QStringLiteral("ab"));
  box.setSelStart(0);
  EXPECT_EQ(box.alignment(), 2);
  EXPECT_EQ(box.Txt()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(box.headerAlignement(), 2);
  EXPECT_EQ(box.passwordChar(), QStringLiteral("a"));
  EXPECT_EQ(box.Txt()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(names, (QStringList{"Alignment", "HeaderAlignement", "PasswordChar", "SetStart"}));
}

TEST(TextExtend, StoredPropertiesDefaultsAndRoundTrip) {
  // An empty store gives the defaults.
  textextend loaded;
  loaded.readProperties(PropertyBag());
  EXPECT_EQ(loaded.text(), QString());
  EXPECT_EQ(loaded.alignment(), 1);
  EXPECT_EQ(loaded.numberBox(), 0);
  EXPECT_TRUE(loaded.signo());
  EXPECT_TRUE(loaded.selOnFocus());
  EXPECT_FALSE(loaded.header());
  EXPECT_EQ(loaded.headerAlignement(), 1);
  EXPECT_EQ(loaded.foreColor(), 0xD05C28u);
  EXPECT_EQ(loaded.headerForeColor(), 0xD05C28u);
  EXPECT_EQ(loaded.headerBackColor(), 0xFFFFFFu);
  EXPECT_EQ(loaded.headerCaption(), QStringLiteral("Header"));
  EXPECT_EQ(loaded.Txt()->palette().color(QPalette::Text), QColor(40, 92, 208));
  // Disabled (a locked panel), its text turns grey like any other field's.
  EXPECT_NE(loaded.Txt()->palette().color(QPalette::Disabled, QPalette::Text), QColor(40, 92, 208));
  EXPECT_EQ(loaded.Txt()->palette().color(QPalette::Disabled, QPalette::Text),
            QLineEdit().palette().color(QPalette::Disabled, QPalette::Text));

  // The stored text is not filtered even when the stored mode would refuse it.
  PropertyBag bag;
  bag.write(QStringLiteral("TEXT"), QStringLiteral("abc"));
  bag.write(QStringLiteral("numberbox"), 1);
  bag.write(QStringLiteral("BACKCOLOR"), 0x123456u);  // names match in any case
  textextend stored;
  stored.readProperties(bag);
  EXPECT_EQ(stored.text(), QStringLiteral("abc"));
  EXPECT_EQ(stored.numberBox(), 1);
  EXPECT_EQ(stored.backColor(), 0x123456u);

  // Writing stores every key; reading it back restores the control.
  textextend source;
  source.setNumberBox(2);
  source.setText(QStringLiteral("-1.5"));
  source.setSigno(false);
  source.setHeader(true);
  source.setHeaderCaption(QStringLiteral("Xmax"));
  source.setForeColor(0x0000FF);
  source.setHeaderBackColor(0x00FF00);
  source.setBorderStyle(0);
  source.setLocked(true);
  PropertyBag out;
  source.writeProperties(out);
  EXPECT_EQ(out.names(),
            (QStringList{"Text", "Alignement", "Appearance", "BorderStyle", "MousePointer", "SelStart",
                         "SelLength", "NumberBox", "Signo", "Locked", "Enabled", "ForeColor", "BackColor",
                         "Font", "PasswordChar", "SelOnFocus", "Header", "HeaderAlignement",
                         "HeaderForeColor", "HeaderBackColor", "HeaderFont", "HeaderCaption"}));  // no icon: left out
  textextend copy;
  copy.readProperties(out);
  EXPECT_EQ(copy.text(), QStringLiteral("-1.5"));
  EXPECT_EQ(copy.numberBox(), 2);
  EXPECT_FALSE(copy.signo());
  EXPECT_TRUE(copy.header());
  EXPECT_EQ(copy.headerCaption(), QStringLiteral("Xmax"));
  EXPECT_EQ(copy.foreColor(), 0x0000FFu);
  EXPECT_EQ(copy.headerBackColor(), 0x00FF00u);
  EXPECT_EQ(copy.borderStyle(), 0);
  EXPECT_TRUE(copy.locked());
}

TEST(TextExtend, NumberTest) {
  for (const char* s : {"5", " 5 ", "-5", "5-", "+5", "1.", ".5", "-.5", "1e5", "1E-5", "2.5e+3", "12-"})
    EXPECT_TRUE(textextend::isNumericText(QString::fromLatin1(s))) << s;
  for (const char* s : {"", "-", ".", "+", "1e", "--5", "-5-", "1.2.3", "1,5", "abc", "5 5", "e5"})
    EXPECT_FALSE(textextend::isNumericText(QString::fromLatin1(s))) << s;
}

// Text steps of the user-guide generator: figure blocks kept or dropped by
// the pictures at hand, text files inserted as escaped text, a listing's
// lines evenly spaced to its last, and the table of contents built from the
// headings.
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <vector>

#include "guidefaces.h"
#include "guidetext.h"

using namespace krtguide;

TEST(GuideText, FigureBlocksFollowThePicturesAtHand) {
  const QString html = QStringLiteral(
      "a<!--figure plot.png-->P<!--/figure-->b<!--figure principal.png-->W<!--/figure-->c");
  struct Case {
    QSet<QString> available;
    QString expected;
  } cases[] = {
      {{QStringLiteral("plot.png"), QStringLiteral("principal.png")}, QStringLiteral("aPbWc")},
      {{QStringLiteral("plot.png")}, QStringLiteral("aPbc")},
      {{}, QStringLiteral("abc")},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyFigures(html, c.available), c.expected);
  // An unclosed block runs to the end; text without blocks is unchanged.
  EXPECT_EQ(ApplyFigures(QStringLiteral("x<!--figure a.png-->tail"), {}), QStringLiteral("x"));
  EXPECT_EQ(ApplyFigures(QStringLiteral("<p>plain</p>"), {}), QStringLiteral("<p>plain</p>"));
}

TEST(GuideText, TextFilesAreInsertedAsEscapedPreformattedText) {
  const QString html = QStringLiteral("<p>before</p><!--text report--><p>after</p><!--text example-->");
  EXPECT_EQ(TextMarkersIn(html), QStringList({QStringLiteral("report"), QStringLiteral("example")}));

  const QString out = InsertText(html, QStringLiteral("report"), QStringLiteral(" r < 20 & F''\r\n line 2\r\n\r\n"));
  EXPECT_EQ(out, QStringLiteral("<p>before</p><pre class=\"report\"> r &lt; 20 &amp; F''\n line 2</pre><p>after</p>"
                                "<!--text example-->"));
  EXPECT_EQ(TextMarkersIn(out), QStringList({QStringLiteral("example")}));

  // The report's lines survive the rich-text parser one for one.
  QTextDocument doc;
  doc.setHtml(out);
  EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral(" r < 20 & F''\n line 2")));
}

TEST(GuideText, AListingsLastLineKeepsItsLineSpacing) {
  // Listings in a smaller font than the body, followed by a heading, by a
  // paragraph and by nothing: each line stands one line spacing below the
  // one before, the last too, and the text is the listing's own.
  for (const QString& after : {QStringLiteral("\n\n<h2>Next</h2>"), QStringLiteral("\n<p>next</p>"), QString()}) {
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(QFont(QString::fromLatin1(kTextFont), 14));
    doc.setDefaultStyleSheet(
        QStringLiteral("pre { font-family: \"%1\"; font-size: 8pt; }").arg(QLatin1String(kListingFont)));
    doc.setHtml(QStringLiteral("<p>intro</p><pre>[MISC]\nA=1\nB=2\nGRAPH POINTS=200</pre>") + after);
    TrimListingEnds(doc);

    // The baselines of the listing's lines.
    std::vector<double> tops;
    QString last;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
      if (!b.blockFormat().nonBreakableLines()) continue;
      tops.push_back(doc.documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(0).y() +
                     b.layout()->lineAt(0).ascent());
      last = b.text();
    }
    ASSERT_EQ(tops.size(), 4u) << qPrintable(after);
    for (std::size_t i = 2; i < tops.size(); ++i)
      EXPECT_NEAR(tops[i] - tops[i - 1], tops[1] - tops[0], 0.01) << "line " << i + 1 << qPrintable(after);
    EXPECT_EQ(last.toStdString(), "GRAPH POINTS=200") << qPrintable(after);
  }
}

TEST(GuideText, ContentsListChaptersAndSectionsWithTheirPages) {
  const QString html = QStringLiteral(
      "<p>Title</p><!--contents Índice--><h1>1. Uno</h1><p>x</p><h2>1.1 Sub &amp; más</h2>"
      "<h3>not listed</h3><h1>2. Dos</h1>");
  EXPECT_EQ(ContentsTitleIn(html), QStringLiteral("Índice"));
  EXPECT_EQ(ContentsTitleIn(QStringLiteral("<p>no marker</p>")), QString());

  QTextDocument doc;
  doc.setHtml(html);
  const QList<Heading> headings = HeadingsOf(doc);
  const QList<Heading> expected = {{1, QStringLiteral("1. Uno")},
                                   {2, QStringLiteral("1.1 Sub & más")},
                                   {1, QStringLiteral("2. Dos")}};
  EXPECT_EQ(headings, expected);

  const QString withContents = InsertContents(html, ContentsHtml(QStringLiteral("Índice"), headings, {3, 3, 7}));
  EXPECT_FALSE(withContents.contains(QStringLiteral("<!--contents")));
  QTextDocument laid;
  laid.setHtml(withContents);
  const QString text = laid.toPlainText();
  for (const QString& line : {QStringLiteral("Índice"), QStringLiteral("1. Uno\n3"),
                              QStringLiteral("1.1 Sub & más\n3"), QStringLiteral("2. Dos\n7")})
    EXPECT_TRUE(text.contains(line)) << qPrintable(line) << "\n" << qPrintable(text);
  // The table of contents adds no headings of its own.
  EXPECT_EQ(HeadingsOf(laid), expected);
}

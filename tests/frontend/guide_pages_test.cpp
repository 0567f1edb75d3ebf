// Page breaks of the user guide: a section whose last lines would stand on a
// page of their own starts that page earlier, a listing or table that fits on
// a page goes whole with the paragraph that introduces it where that leaves
// the page before at least half full, and else goes on over the break with no
// row split and no lone line, a longer table keeps its header with rows and
// breaks between rows below its repeated header, a paragraph keeps more than
// one line on each side of a break, a lead-in ending in a colon goes with
// what follows, no line is set across a page break, a later break takes back
// those it makes needless, a section's last paragraph longer than half a page
// gives it its last lines, a listing's title or column header keeps two of
// its rows, and what nothing mends is left as it was. Every case lays out in
// the guide's faces.
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "guidepages.h"

using namespace krtguide;

namespace {

constexpr double kWidth = 400;

// The guide's faces, never the machine's default ones, whose lines may be
// of another height: each case's layout is the one it was made for. The
// text and the listings in 9 points, the size of a headless application's
// font.
void SetGuideFaces(QTextDocument& doc) {
  doc.setDefaultFont(QFont(QString::fromLatin1(kTextFont), 9));
  doc.setDefaultStyleSheet(QStringLiteral("pre, code { font-family: \"%1\"; } ").arg(QLatin1String(kListingFont)) +
                           doc.defaultStyleSheet());
}

std::unique_ptr<QTextDocument> Laid(const QString& html) {
  auto doc = std::make_unique<QTextDocument>();
  doc->setDocumentMargin(0);
  SetGuideFaces(*doc);
  doc->setHtml(html);
  doc->setPageSize(QSizeF(kWidth, 1e6));
  return doc;
}

// The bottom of the block that holds the text.
double BottomOf(const QTextDocument& doc, const QString& text) {
  const QTextBlock b = doc.find(text).block();
  return doc.documentLayout()->blockBoundingRect(b).bottom();
}

int PageOf(const QTextDocument& doc, const QString& text) {
  const QTextBlock b = doc.find(text).block();
  const double top = doc.documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(0).y();
  return static_cast<int>(std::floor((top + 1) / doc.pageSize().height())) + 1;
}

// One-line paragraphs "line 1" ... "line n".
QString Lines(int n, int from = 1) {
  QString html;
  for (int i = from; i < from + n; ++i) html += QStringLiteral("<p>line %1</p>").arg(i);
  return html;
}

}  // namespace

TEST(GuidePages, LastLinesOfASectionGoWithTheTextBeforeThem) {
  // Twelve lines under a heading, on pages that hold all but the last.
  const QString html = QStringLiteral("<h1>1. One</h1>") + Lines(12) + QStringLiteral("<h1>2. Two</h1><p>next</p>");
  auto doc = Laid(html);
  const double height = BottomOf(*doc, QStringLiteral("line 11")) + 1;
  doc->setPageSize(QSizeF(kWidth, height));
  ASSERT_EQ(PageOf(*doc, QStringLiteral("line 12")), 2);
  ASSERT_EQ(PageOf(*doc, QStringLiteral("line 11")), 1);
  EXPECT_EQ(ShortSectionEnds(*doc), QList<int>({2}));

  const QString text = doc->toPlainText();
  KeepSectionEndsWithText(*doc);
  EXPECT_EQ(ShortSectionEnds(*doc), QList<int>());
  // The last page holds just enough lines: the page before stays as full as it can.
  EXPECT_EQ(PageOf(*doc, QStringLiteral("line %1").arg(13 - kSectionEndLines)), 2);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("line %1").arg(12 - kSectionEndLines)), 1);
  EXPECT_EQ(doc->toPlainText(), text);
}

TEST(GuidePages, ListingThatFitsOnAPageGoesWholeWithItsIntroduction) {
  // Text, a paragraph that introduces a listing of six lines, and the
  // listing, whose last line would begin the next page.
  const QString html = QStringLiteral("<h1>1. One</h1>") + Lines(8) +
                       QStringLiteral("<p>The file:</p><pre>a=1\nb=2\nc=3\n\nd=4\ne=5\nf=6</pre><h1>2. Two</h1>");
  auto doc = Laid(html);
  const double height = BottomOf(*doc, QStringLiteral("e=5")) - 2;
  doc->setPageSize(QSizeF(kWidth, height));
  ASSERT_EQ(PageOf(*doc, QStringLiteral("a=1")), 1);

  KeepSectionEndsWithText(*doc);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("line 8")), 1);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("The file:")), 2);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("a=1")), 2);
  EXPECT_EQ(ShortSectionEnds(*doc), QList<int>());
}

// A table with a header row "Kind | Value" and rows "row 1 | v1" ...
QString Table(int rows) {
  QString html = QStringLiteral("<table border=\"1\" cellpadding=\"4\"><tr><th>Kind</th><th>Value</th></tr>");
  for (int i = 1; i <= rows; ++i) html += QStringLiteral("<tr><td>row %1</td><td>v%1</td></tr>").arg(i);
  return html + QStringLiteral("</table>");
}

// The top of the first line of the block that holds the text.
double TopOf(const QTextDocument& doc, const QString& text) {
  const QTextBlock b = doc.find(text).block();
  return doc.documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(0).y();
}

TEST(GuidePages, TableThatFitsOnAPageGoesWholeWithItsIntroduction) {
  // Text, a paragraph that introduces a table of six rows, and the table,
  // of which a page break would leave the header and one row behind.
  auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(8) + QStringLiteral("<p>The kinds:</p>") + Table(6) +
                  QStringLiteral("<p>after</p><h1>2. Two</h1>"));
  doc->setPageSize(QSizeF(kWidth, TopOf(*doc, QStringLiteral("row 2")) - 1));
  ASSERT_EQ(PageOf(*doc, QStringLiteral("Kind")), 1);
  ASSERT_EQ(PageOf(*doc, QStringLiteral("row 1")), 1);
  ASSERT_EQ(PageOf(*doc, QStringLiteral("row 6")), 2);

  KeepSectionEndsWithText(*doc);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("line 8")), 1);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("The kinds:")), 2);
  for (const char* cell : {"Kind", "row 1", "row 6"}) EXPECT_EQ(PageOf(*doc, QString::fromLatin1(cell)), 2) << cell;
}

TEST(GuidePages, TableLongerThanAPageKeepsItsHeaderWithRows) {
  // A table of forty rows after eight lines of text, on pages that hold
  // the text and the header with `fit` rows: with fewer than kTableRows
  // rows it starts the next page, with enough it stays where it begins.
  for (int fit : {1, kTableRows - 1, kTableRows, kTableRows + 1}) {
    auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(8) + QStringLiteral("<p>The keys:</p>") + Table(40) +
                    QStringLiteral("<h1>2. Two</h1>"));
    doc->setPageSize(QSizeF(kWidth, TopOf(*doc, QStringLiteral("row %1").arg(fit + 1)) - 1));
    ASSERT_EQ(PageOf(*doc, QStringLiteral("row %1").arg(fit)), 1) << fit;
    ASSERT_EQ(PageOf(*doc, QStringLiteral("row %1").arg(fit + 1)), 2) << fit;
    ASSERT_GT(doc->pageCount(), 3) << fit;

    KeepSectionEndsWithText(*doc);
    const int header = PageOf(*doc, QStringLiteral("Kind"));
    EXPECT_EQ(header, fit < kTableRows ? 2 : 1) << fit;
    EXPECT_EQ(PageOf(*doc, QStringLiteral("The keys:")), header) << fit;
    EXPECT_EQ(PageOf(*doc, QStringLiteral("row %1").arg(kTableRows)), header) << fit;
    EXPECT_EQ(PageOf(*doc, QStringLiteral("line 8")), 1) << fit;
  }
}

namespace {

// The document's first table.
QTextTable* FirstTable(const QTextDocument& doc) {
  for (QTextFrame* frame : doc.rootFrame()->childFrames())
    if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
  return nullptr;
}

// The pages (from 1) on which the lines of text of a table's row stand.
QSet<int> PagesOfRow(const QTextDocument& doc, QTextTable& table, int row) {
  QSet<int> pages;
  for (int c = 0; c < table.columns(); ++c) {
    const QTextTableCell cell = table.cellAt(row, c);
    for (QTextBlock b = cell.firstCursorPosition().block();
         b.isValid() && b.position() <= cell.lastCursorPosition().position(); b = b.next()) {
      const double top = doc.documentLayout()->blockBoundingRect(b).top();
      for (int i = 0; i < b.layout()->lineCount(); ++i)
        pages.insert(static_cast<int>(std::floor((top + b.layout()->lineAt(i).y() + 1) / doc.pageSize().height())) + 1);
    }
  }
  return pages;
}

}  // namespace

TEST(GuidePages, TableHeadersAreItsLeadingRowsOfHeaderCells) {
  struct Case {
    const char* html;
    int header;
  } cases[] = {
      {"<table><tr><th>a</th><th>b</th></tr><tr><td>1</td><td>2</td></tr></table>", 1},
      {"<table><tr><th>a</th><th>b</th></tr><tr><th>c</th><th>d</th></tr><tr><td>1</td><td>2</td></tr></table>", 2},
      {"<table><tr><th>a</th><td>b</td></tr><tr><td>1</td><td>2</td></tr></table>", 0},
      {"<table><tr><td>a</td><td><b>b</b></td></tr><tr><td>1</td><td>2</td></tr></table>", 0},
      {"<table><tr><th>a</th></tr><tr><th>b</th></tr></table>", 1},
  };
  for (const Case& c : cases) {
    auto doc = Laid(QString::fromLatin1(c.html));
    MarkTableHeaders(*doc);
    ASSERT_NE(FirstTable(*doc), nullptr);
    EXPECT_EQ(FirstTable(*doc)->format().headerRowCount(), c.header) << c.html;
  }
}

TEST(GuidePages, ALongTableBreaksBetweenRowsBelowItsRepeatedHeader) {
  // Rows of one to four lines, and one taller than a page, under a header:
  // wherever the page breaks fall, every row that fits on a page below the
  // header stands on one page, and the tall one is split.
  QString html = QStringLiteral("<h1>1. One</h1>") + Lines(3) +
                 QStringLiteral("<table border=\"1\" cellpadding=\"4\"><tr><th>Kind</th><th>Value</th></tr>");
  for (int i = 1; i <= 30; ++i) {
    const QString tall = i == 20 ? QStringLiteral("<br>long").repeated(60) : QString();
    html += QStringLiteral("<tr><td>row %1</td><td>v%1").arg(i) + QStringLiteral("<br>more").repeated(i % 4) + tall +
            QStringLiteral("</td></tr>");
  }
  html += QStringLiteral("</table><p>after</p><h1>2. Two</h1>") + Lines(8, 4);
  for (int lines : {19, 23, 30, 37}) {
    auto doc = Laid(html);
    MarkTableHeaders(*doc);
    const QTextBlock line = doc->find(QStringLiteral("line 1")).block();
    doc->setPageSize(QSizeF(kWidth, lines * doc->documentLayout()->blockBoundingRect(line).height()));
    QTextTable* table = FirstTable(*doc);
    ASSERT_NE(table, nullptr);
    ASSERT_GT(PagesOfRow(*doc, *table, 20).size(), 1u) << lines;
    const QString text = doc->toPlainText();

    KeepSectionEndsWithText(*doc);
    EXPECT_EQ(doc->toPlainText(), text) << lines;
    EXPECT_EQ(table->format().headerRowCount(), 1) << lines;
    int splitRows = 0;
    for (int r = 1; r < table->rows(); ++r) {
      if (PagesOfRow(*doc, *table, r).size() == 1) continue;
      ++splitRows;
      EXPECT_EQ(r, 20) << lines << " lines a page: row " << r << " is split";
    }
    EXPECT_EQ(splitRows, 1) << lines;
    EXPECT_GT(PagesOfRow(*doc, *table, table->rows() - 1).values().first(), 3) << lines;
  }
}

TEST(GuidePages, AParagraphSplitWithALoneLineGoesWhole) {
  // A paragraph of a few lines whose last line would begin the next page,
  // in the middle of a section.
  QString words;
  for (int i = 0; i < 40; ++i) words += QStringLiteral("word ");
  auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(8) + QStringLiteral("<p>") + words +
                  QStringLiteral("</p>") + Lines(20, 9));
  const QTextBlock paragraph = doc->find(QStringLiteral("word")).block();
  const double top = doc->documentLayout()->blockBoundingRect(paragraph).top();
  const int lines = paragraph.layout()->lineCount();
  ASSERT_GE(lines, 3);
  doc->setPageSize(QSizeF(kWidth, top + paragraph.layout()->lineAt(lines - 1).y() + 1));
  ASSERT_EQ(PageOf(*doc, QStringLiteral("word")), 1);

  KeepSectionEndsWithText(*doc);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("word")), 2);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("line 8")), 1);
}

TEST(GuidePages, ALaterBreakTakesBackTheOnesItMakesNeedless) {
  // A section that ends in a paragraph of three lines, split one and two:
  // the paragraph goes whole to the next page, which then holds too few
  // lines of the section, so the lines before it follow, and the paragraph
  // stays with them instead of beginning a page of its own.
  QString words;
  for (int i = 0; i < 30; ++i) words += QStringLiteral("word ");
  auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(12) + QStringLiteral("<p>") + words +
                  QStringLiteral("</p><h1>2. Two</h1><p>next</p>"));
  const QTextBlock paragraph = doc->find(QStringLiteral("word")).block();
  const double top = doc->documentLayout()->blockBoundingRect(paragraph).top();
  ASSERT_EQ(paragraph.layout()->lineCount(), 3);
  doc->setPageSize(QSizeF(kWidth, top + paragraph.layout()->lineAt(1).y() + 1));
  ASSERT_EQ(PageOf(*doc, QStringLiteral("word")), 1);

  KeepSectionEndsWithText(*doc);
  EXPECT_EQ(ShortSectionEnds(*doc), QList<int>());
  EXPECT_EQ(PageOf(*doc, QStringLiteral("line 11")), 2);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("word")), 2);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("next")), 2);
  EXPECT_EQ(doc->pageCount(), 2);
}

TEST(GuidePages, AParagraphLongerThanHalfAPageGivesItsLastLinesToTheSectionsEnd) {
  // One paragraph that fills a page and a line: no break before it mends
  // its last line without leaving the page before nearly empty, so the
  // paragraph is split for the next page to hold its last kSectionEndLines
  // lines. Its words stay as they were, line for line.
  QString words;
  for (int i = 0; i < 400; ++i) words += QStringLiteral("w%1 ").arg(i);
  auto doc = Laid(QStringLiteral("<h1>1. One</h1><p>intro</p><p>") + words + QStringLiteral("</p><h1>2. Two</h1>"));
  const QTextBlock paragraph = doc->find(QStringLiteral("w0 ")).block();
  const double top = doc->documentLayout()->blockBoundingRect(paragraph).top();
  const int lines = paragraph.layout()->lineCount();
  ASSERT_GT(lines, 10);
  QStringList laid;
  for (int i = 0; i < lines; ++i) {
    const QTextLine line = paragraph.layout()->lineAt(i);
    laid.append(paragraph.text().mid(line.textStart(), line.textLength()).trimmed());
  }
  const double lineHeight = paragraph.layout()->lineAt(1).y() - paragraph.layout()->lineAt(0).y();
  doc->setPageSize(QSizeF(kWidth, top + paragraph.layout()->lineAt(lines - 1).y() + lineHeight / 2));
  ASSERT_EQ(ShortSectionEnds(*doc), QList<int>({2}));
  const QString text = doc->toPlainText();

  KeepSectionEndsWithText(*doc);
  EXPECT_EQ(ShortSectionEnds(*doc), QList<int>());
  EXPECT_EQ(PageOf(*doc, QStringLiteral("intro")), 1);
  const QString firstMoved = laid[lines - kSectionEndLines].section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
  const QString lastKept = laid[lines - kSectionEndLines - 1].section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
  EXPECT_EQ(PageOf(*doc, firstMoved), 2);
  EXPECT_EQ(doc->find(firstMoved).block().text().trimmed(), QStringList(laid.mid(lines - kSectionEndLines)).join(' '));
  EXPECT_EQ(doc->find(lastKept).block(), doc->find(QStringLiteral("w0 ")).block());
  EXPECT_EQ(doc->toPlainText().remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
  EXPECT_EQ(doc->pageCount(), 2);
}

// A displayed formula, set in the formula's face.
const std::string kFormula = std::string("<p style=\"font-family: '") + kFormulaFont + "'\">";

TEST(GuidePages, ALeadInEndingInAColonGoesWithWhatFollows) {
  // Eight lines, then a lead-in (with or without a heading above it) that
  // would stand last on the page, its first follower beginning the next
  // page. A colon keeps it with what follows, and so does a sentence that
  // goes on there (words that lead into a displayed formula, and the
  // formula); a full stop does not.
  struct Case {
    const char* before;  // between the lines and the lead-in
    const char* leadIn;
    std::string follows;
    bool moves;
  } cases[] = {
      {"", "The rules:", "<ul><li>first rule</li><li>second rule</li></ul>", true},
      {"", "The rules:", "<p>first rule</p>", true},
      {"<h2>1.1 Rules</h2>", "The rules:", "<ul><li>first rule</li><li>second rule</li></ul>", true},
      {"", "The rules.", "<ul><li>first rule</li><li>second rule</li></ul>", false},
      {"", "The view draws the distributions", kFormula + std::string("first rule = N r</p><p>of the curves.</p>"),
       true},
      {"<p>The view draws the distributions</p>", "D(r) = N r", "<p>first rule of the same curves.</p>", true},
      {"", "The view draws the distributions", "<p>first rule = N r</p>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leadIn + std::string(" after \"") + c.before + "\" before " + c.follows);
    // The lead-in of the formula's case is the formula itself.
    const bool formula = std::string(c.leadIn).rfind("D(r)", 0) == 0;
    auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(8) + QString::fromLatin1(c.before) +
                    (formula ? QString::fromStdString(kFormula) : QStringLiteral("<p>")) +
                    QString::fromLatin1(c.leadIn) + QStringLiteral("</p>") + QString::fromStdString(c.follows) +
                    Lines(12, 9) + QStringLiteral("<h1>2. Two</h1>"));
    doc->setPageSize(QSizeF(kWidth, TopOf(*doc, QStringLiteral("first rule")) - 1));
    ASSERT_EQ(PageOf(*doc, QString::fromLatin1(c.leadIn)), 1);
    ASSERT_EQ(PageOf(*doc, QStringLiteral("first rule")), 2);

    KeepSectionEndsWithText(*doc);
    EXPECT_EQ(PageOf(*doc, QString::fromLatin1(c.leadIn)), c.moves ? 2 : 1);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("first rule")), 2);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("line 8")), 1);
    // What leads into the lead-in goes with it.
    if (*c.before) {
      EXPECT_EQ(PageOf(*doc, QString::fromLatin1(c.before).remove(QRegularExpression(QStringLiteral("<[^>]*>")))), 2);
    }
  }
}

TEST(GuidePages, NoLineIsSetAcrossAPageBreakAfterATable) {
  // With the guide's paragraph margins the layout sets the first line after
  // a table whose frame ends just below a page's foot across that foot,
  // where it would be drawn cut: it goes to the top of the next page, and
  // no page is skipped.
  auto doc = std::make_unique<QTextDocument>();
  doc->setDocumentMargin(0);
  doc->setDefaultStyleSheet(QStringLiteral("p { margin-top: 3px; margin-bottom: 5px; }"));
  SetGuideFaces(*doc);
  doc->setHtml(QStringLiteral("<h1>1. One</h1>") + Lines(30) +
               QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                              "<tr><th>Kind</th><th>Value</th></tr><tr><td>row 1</td><td>v1</td></tr>"
                              "<tr><td>row 2</td><td>v2</td></tr></table><p>after the table</p>") +
               Lines(8, 31));
  MarkTableHeaders(*doc);
  doc->setPageSize(QSizeF(kWidth, 1e6));
  const double tableBottom = doc->documentLayout()->frameBoundingRect(FirstTable(*doc)).bottom();
  doc->setPageSize(QSizeF(kWidth, tableBottom - 1.5));
  ASSERT_EQ(CutLines(*doc), QList<int>({1}));
  ASSERT_EQ(PageOf(*doc, QStringLiteral("row 2")), 1);

  KeepSectionEndsWithText(*doc);
  EXPECT_EQ(CutLines(*doc), QList<int>());
  EXPECT_EQ(PageOf(*doc, QStringLiteral("row 2")), 1);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("after the table")), 2);
  EXPECT_NEAR(TopOf(*doc, QStringLiteral("after the table")), doc->pageSize().height(), 1.0);
  EXPECT_EQ(doc->pageCount(), 2);
}

TEST(GuidePages, AChapterFollowsTheShortEndOfTheOneBefore) {
  // Chapter 1 goes on over a page break and ends with `last` lines on its
  // last page; chapter 2 begins a page of its own by its style. Where that
  // end fills less than a quarter of the page, the next chapter follows it
  // on that page; otherwise it keeps its own page.
  const QString chapter2 = QStringLiteral("<h1 style=\"page-break-before: always;\">2. Two</h1>") + Lines(3, 101);
  for (int last : {kSectionEndLines, kSectionEndLines + 1, 20}) {
    SCOPED_TRACE(last);
    auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(30 + last) + chapter2);
    doc->setPageSize(QSizeF(kWidth, BottomOf(*doc, QStringLiteral("line 30")) + 1));
    ASSERT_EQ(PageOf(*doc, QStringLiteral("line 31")), 2);
    ASSERT_EQ(PageOf(*doc, QStringLiteral("line %1").arg(30 + last)), 2);
    ASSERT_EQ(PageOf(*doc, QStringLiteral("2. Two")), 3);

    KeepSectionEndsWithText(*doc);
    const bool follows = last < 8;  // a quarter of a page of 31 lines and a heading
    EXPECT_EQ(PageOf(*doc, QStringLiteral("2. Two")), follows ? 2 : 3);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("line 103")), follows ? 2 : 3);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("line 31")), 2);
    EXPECT_EQ(ShortSectionEnds(*doc), QList<int>());
  }
  // An unnumbered heading (a title or the contents) keeps its page.
  auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(35) +
                  QStringLiteral("<h1 style=\"page-break-before: always;\">Index</h1>") + Lines(3, 101));
  doc->setPageSize(QSizeF(kWidth, BottomOf(*doc, QStringLiteral("line 30")) + 1));
  KeepSectionEndsWithText(*doc);
  EXPECT_EQ(PageOf(*doc, QStringLiteral("Index")), 3);
}

TEST(GuidePages, AListingKeptWholeGoesBackUpWhereLaterBreaksLeaveItRoom) {
  // A listing split at the foot of page 2 goes whole to page 3 with its
  // introduction. Then a lead-in of some lines at the foot of page 1 goes
  // to page 2 with what it introduces, which pushes the paragraph before
  // the listing's introduction over the foot of page 2: that paragraph goes
  // whole to page 3 and would stand there alone. The listing, which fits
  // below it, follows it there instead of beginning page 4.
  QString words;
  for (int i = 0; i < 30; ++i) words += QStringLiteral("word ");
  QString lead;
  for (int i = 0; i < 60; ++i) lead += QStringLiteral("lead ");
  const QString listing = QStringLiteral("<p>The file:</p><pre>a=1\nb=2\nc=3\nd=4\ne=5\nf=6</pre>");
  bool found = false;
  for (int k = 0; k < 20 && !found; ++k) {
    auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(8) + QStringLiteral("<p>") + lead +
                    QStringLiteral("the rules:</p><ul><li>first rule</li><li>second rule</li></ul>") + Lines(k, 20) +
                    QStringLiteral("<p>") + words + QStringLiteral("</p>") + listing + QStringLiteral("<h1>2. Two</h1>"));
    const double height = TopOf(*doc, QStringLiteral("first rule")) - 1;
    doc->setPageSize(QSizeF(kWidth, height));
    const QTextBlock paragraph = doc->find(QStringLiteral("word")).block();
    const QTextLine lastLine = paragraph.layout()->lineAt(paragraph.layout()->lineCount() - 1);
    const double lastBottom = doc->documentLayout()->blockBoundingRect(paragraph).top() + lastLine.y() + lastLine.height();
    const double shift = TopOf(*doc, QStringLiteral("first rule")) - TopOf(*doc, QStringLiteral("lead"));
    // The case: the listing goes on over the foot of page 2, and the
    // paragraph before its introduction ends less than the lead-in's move
    // above that foot.
    if (PageOf(*doc, QStringLiteral("a=1")) != 2 || PageOf(*doc, QStringLiteral("f=6")) != 3 ||
        PageOf(*doc, QStringLiteral("word")) != 2 || lastBottom <= 2 * height - shift)
      continue;
    found = true;
    SCOPED_TRACE(k);
    KeepSectionEndsWithText(*doc);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("lead")), 2);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("word")), 3);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("The file:")), 3);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("f=6")), 3);
  }
  EXPECT_TRUE(found) << "no layout of the case";
}

namespace {

// How far down page `page` (from 1) its lowest line of text reaches, from
// the page's top; table cells count.
double FilledOn(const QTextDocument& doc, int page) {
  const double height = doc.pageSize().height();
  double filled = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const double top = doc.documentLayout()->blockBoundingRect(b).top();
    for (int i = 0; b.layout() && i < b.layout()->lineCount(); ++i) {
      const QTextLine line = b.layout()->lineAt(i);
      if (static_cast<int>(std::floor((top + line.y() + 1) / height)) + 1 != page) continue;
      filled = std::max(filled, top + line.y() + line.height() - (page - 1) * height);
    }
  }
  return filled;
}

}  // namespace

TEST(GuidePages, AListingOrTableKeptWholeLeavesThePageBeforeHalfFull) {
  // Page 1 is full; page 2 begins with the last lines of a section, then a
  // heading, a paragraph that introduces a listing or a table, and that
  // listing or table, which fits on a page but not below those lines. Sent
  // whole to page 3 with its heading and introduction, it would leave page 2
  // far short of its foot, though the heading and the introduction fit
  // there: they stay, and the listing breaks between its lines, the table
  // between its rows, with no row split and no lone line of the listing on
  // either side (at 42 lines the layout would leave its last line alone).
  struct Case {
    int listingLines;  // 0 for the table
    QString block;
    QString first, last;  // the first and last text of the listing's lines or the table's rows
  };
  auto listing = [](int lines) {
    QString html = QStringLiteral("<pre>");
    for (int i = 1; i <= lines; ++i) html += QStringLiteral("key%1 = %1\n").arg(i);
    return html + QStringLiteral("</pre>");
  };
  const Case cases[] = {
      {46, listing(46), QStringLiteral("key1 "), QStringLiteral("key46 ")},
      {42, listing(42), QStringLiteral("key1 "), QStringLiteral("key42 ")},
      {0, Table(25), QStringLiteral("row 1"), QStringLiteral("row 25")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listingLines);
    auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(36) +
                    QStringLiteral("<h2>1.1 Two</h2><p>The kinds:</p>") + c.block + Lines(10, 37) +
                    QStringLiteral("<h1>2. Three</h1>") + Lines(3, 101));
    MarkTableHeaders(*doc);
    const double height = BottomOf(*doc, QStringLiteral("line 30")) + 1;
    doc->setPageSize(QSizeF(kWidth, height));
    ASSERT_EQ(PageOf(*doc, QStringLiteral("line 31")), 2);
    ASSERT_EQ(PageOf(*doc, QStringLiteral("1.1 Two")), 2);
    ASSERT_NE(PageOf(*doc, c.first), PageOf(*doc, c.last));
    ASSERT_LT(BottomOf(*doc, c.last) - TopOf(*doc, QStringLiteral("1.1 Two")), height);
    const QString text = doc->toPlainText();

    KeepSectionEndsWithText(*doc);
    EXPECT_EQ(doc->toPlainText(), text);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("line 36")), 2);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("1.1 Two")), 2);
    EXPECT_EQ(PageOf(*doc, QStringLiteral("The kinds:")), 2);
    EXPECT_GE(FilledOn(*doc, 2), height / 2);
    if (QTextTable* table = FirstTable(*doc)) {
      for (int r = 0; r < table->rows(); ++r) EXPECT_EQ(PagesOfRow(*doc, *table, r).size(), 1u) << "row " << r;
    } else {
      int onPage2 = 0, onPage3 = 0;
      for (int i = 1; i <= c.listingLines; ++i)
        (PageOf(*doc, QStringLiteral("key%1 ").arg(i)) == 2 ? onPage2 : onPage3)++;
      EXPECT_GE(onPage2, kParagraphLines);
      EXPECT_GE(onPage3, kParagraphLines);
    }
  }
}

TEST(GuidePages, AListingsTitleOrColumnHeaderKeepsTwoOfItsRows) {
  // A listing laid out as the report is, too long to go whole to the next
  // page: a title with rows, a title over a column header and its rule with
  // rows, and keys in capitals under a title in brackets; page 1 ends after
  // the line `after`. A title or header left with fewer than two of its rows
  // goes to page 2 with the heads above it; a title with two rows, a break
  // between two blocks and a line of keys stay.
  const QString listing = QStringLiteral(
      "<pre> TOTALS\n tot1 = 1\n tot2 = 2\n tot3 = 3\n tot4 = 4\n tot5 = 5\n tot6 = 6\n tot7 = 7\n\n"
      " COEFFICIENTS OF THE FIT\n\n    Initial      Final\n ---------    ---------\n"
      "  1.5          2.5\n  3.5          4.5\n  5.5          6.5\n  7.5          8.5\n\n"
      "[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=3\nAUTO INITIAL EXP=Y\nGTOs EXPONENT FIXED 1=N\nR POWER OF GTO 2=0\n\n"
      " EIGENVALUES\n  0.125\n  0.25\n  0.5\n  1.0\n  2.0\n  4.0\n  8.0\n</pre>");
  struct Case {
    const char* after;   // the last line on page 1 as laid out
    const char* begins;  // the line that begins page 2 once the breaks are set
  } cases[] = {
      {"---------", "COEFFICIENTS"},      // a title, header and rule without rows
      {"COEFFICIENTS", "COEFFICIENTS"},   // a title alone
      {"Initial", "COEFFICIENTS"},        // a header without its rule
      {"1.5", "COEFFICIENTS"},            // one row
      {"3.5", "5.5"},                     // two rows
      {"tot7", "COEFFICIENTS"},           // between two blocks
      {"NUMBER OF GAUSSIAN", "[GTO]"},    // a title in brackets with one row
      {"AUTO INITIAL", "GTOs EXPONENT"},  // keys in capitals are rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(6) + QStringLiteral("<p>The report:</p>") + listing +
                    Lines(40, 7) + QStringLiteral("<h1>2. Two</h1>") + Lines(3, 101));
    doc->setPageSize(QSizeF(kWidth, BottomOf(*doc, QString::fromLatin1(c.after)) + 1));
    ASSERT_EQ(PageOf(*doc, QString::fromLatin1(c.after)), 1);
    ASSERT_EQ(PageOf(*doc, QStringLiteral("TOTALS")), 1);
    const QString text = doc->toPlainText();

    KeepSectionEndsWithText(*doc);
    EXPECT_EQ(doc->toPlainText(), text);
    const QString begins = QString::fromLatin1(c.begins);
    EXPECT_EQ(PageOf(*doc, begins), 2);
    // It is the first line of text on page 2.
    QTextBlock before = doc->find(begins).block().previous();
    while (before.text().trimmed().isEmpty()) before = before.previous();
    EXPECT_EQ(PageOf(*doc, before.text()), 1) << before.text().toStdString();
    EXPECT_EQ(PageOf(*doc, QStringLiteral("tot6")), 1);
  }
}

TEST(GuidePages, ABreakInAListingThatLaterBreaksLeaveAlmostAloneIsTakenBack) {
  // Chapter 2 begins a page of its own and holds a listing of three blocks
  // that goes on over two page breaks; chapter 1 ends short on page 2. A
  // block's heads at a page's foot go to the next page; once chapter 2
  // follows chapter 1's end, its text moves up, a block above breaks
  // instead, and a break set earlier between the listing's lines would
  // leave the page after that block nearly empty: it is taken back, and
  // every page before the listing's end is at least a quarter full.
  QString listing = QStringLiteral("<pre> TOTALS\n");
  for (int i = 1; i <= 7; ++i) listing += QStringLiteral(" tot%1 = %1\n").arg(i);
  listing += QStringLiteral("\n COEFFICIENTS OF THE FIT\n\n    Initial      Final\n ---------    ---------\n");
  for (int i = 1; i <= 3; ++i) listing += QStringLiteral("  %1.5          %1.25\n").arg(i);
  listing += QStringLiteral("\n EXPONENTS OF THE FIT\n\n    Initial      Final\n ---------    ---------\n");
  for (int i = 1; i <= 40; ++i) listing += QStringLiteral("  exp%1      %1.75\n").arg(i);
  listing += QStringLiteral("</pre>");
  int joined = 0;
  for (int last = 4; last <= 7; ++last) {
    for (int k = 0; k < 31; ++k) {
      SCOPED_TRACE(testing::Message() << "last " << last << ", k " << k);
      auto doc = Laid(QStringLiteral("<h1>1. One</h1>") + Lines(30 + last) +
                      QStringLiteral("<h1 style=\"page-break-before: always;\">2. Two</h1>") + Lines(k, 101) +
                      QStringLiteral("<p>The report:</p>") + listing + Lines(6, 201) +
                      QStringLiteral("<h1 style=\"page-break-before: always;\">3. Three</h1>") + Lines(3, 301));
      const double height = BottomOf(*doc, QStringLiteral("line 30")) + 1;
      doc->setPageSize(QSizeF(kWidth, height));
      ASSERT_EQ(PageOf(*doc, QStringLiteral("2. Two")), 3);
      KeepSectionEndsWithText(*doc);
      if (PageOf(*doc, QStringLiteral("2. Two")) == 2) ++joined;
      const int end = PageOf(*doc, QStringLiteral("exp40 "));
      for (int page = 1; page < end; ++page) EXPECT_GE(FilledOn(*doc, page), height / 4) << "page " << page;
    }
  }
  EXPECT_GT(joined, 0) << "no layout of the case";
}

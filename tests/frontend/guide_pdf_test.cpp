// The user guides the build puts into the program folder: each PDF lists
// every chapter and section of its source in its table of contents, with the
// page on which the heading really stands, no page holds only a line or two
// of a section, its text holds words as they are spelled (no ligature stands
// for their letters), every word is drawn once, inside the page's text area
// (the foot line below it), a table that goes on over a page break breaks
// between rows and repeats its header, and its figure page, rendered to a
// picture, holds text and the plot figure. A guide written from a small
// source of long paragraphs and a long table keeps to the same. Needs
// pdftotext, pdfimages and pdftoppm (Debian poppler-utils).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <ostream>

#include "guidepages.h"
#include "guidepdf.h"
#include "guidetext.h"

using namespace krtguide;

namespace {

// Standard output of a tool, or a failure that names it.
QString RunTool(const QString& program, const QStringList& args, bool& ok) {
  QProcess p;
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(program, args);
  ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Page text with all white space as single blanks.
QString Flat(const QString& text) { return text.simplified(); }

// Text without any white space: the PDF's text breaks lines and spaces words
// in its own way.
QString Squeezed(const QString& text) {
  QString out;
  for (QChar c : text)
    if (!c.isSpace()) out += c;
  return out;
}

// The PDF's text page by page, as pdftotext writes it in the given mode
// ("-layout": as the page shows it; "-raw": in the order it is drawn).
QStringList PdfPages(const QString& pdf, const QString& mode, bool& ok) {
  QStringList pages = RunTool(QStringLiteral("pdftotext"), {mode, pdf, QStringLiteral("-")}, ok).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The words of the PDF drawn outside the text area of their page (one point
// of slack), but for those of the foot line, which stands well below it, on
// every page but the first.
QStringList WordsOutsideTheTextArea(const QString& pdf, bool& ok) {
  const QString boxes = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, ok);
  const QRegularExpression pageTag(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
  const QRegularExpression wordTag(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  constexpr double kPoint = 72 / 25.4;  // points per millimetre
  QStringList outside;
  const QStringList pages = boxes.split(QStringLiteral("<page "));
  for (qsizetype p = 1; p < pages.size(); ++p) {
    const auto size = pageTag.match(QStringLiteral("<page ") + pages[p]);
    if (!size.hasMatch()) continue;
    const double width = size.captured(1).toDouble(), height = size.captured(2).toDouble();
    const QRectF area(QPointF(kMarginSideMm * kPoint, kMarginTopMm * kPoint),
                      QPointF(width - kMarginSideMm * kPoint, height - kMarginBottomMm * kPoint));
    const QRectF slack = area.adjusted(-1, -1, 1, 1);
    for (auto it = wordTag.globalMatch(pages[p]); it.hasNext();) {
      const auto w = it.next();
      const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                       QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
      const bool foot = p > 1 && box.top() > area.bottom() + 4 * kPoint && box.bottom() < height;
      if (!slack.contains(box) && !foot)
        outside.append(QStringLiteral("page %1 at (%2, %3): %4")
                           .arg(p)
                           .arg(box.left())
                           .arg(box.top())
                           .arg(w.captured(5)));
    }
  }
  return outside;
}

// Lines of more than one word that end a page (above its foot line) and
// begin the next one.
QStringList LinesTwiceAcrossPageBreaks(const QStringList& layoutPages) {
  auto lines = [](const QString& page) {
    QStringList found;
    for (const QString& line : page.split(QLatin1Char('\n')))
      if (!line.trimmed().isEmpty()) found.append(Flat(line));
    return found;
  };
  QStringList twice;
  for (qsizetype i = 1; i + 1 < layoutPages.size(); ++i) {
    QStringList end = lines(layoutPages[i]);
    const QStringList next = lines(layoutPages[i + 1]);
    if (end.size() < 2 || next.isEmpty()) continue;
    end.removeLast();  // the foot line
    if (end.last() == next.first() && end.last().contains(QLatin1Char(' ')))
      twice.append(QStringLiteral("pages %1 and %2: %3").arg(i + 1).arg(i + 2).arg(end.last()));
  }
  return twice;
}

// Every table of the html with header rows, in the PDF's text in drawing
// order (rawPages): each body row stands whole on one page, in order, and
// every page the table goes on to shows the header rows before its first
// row there. Gives the faults found, and in *spanned the most pages one
// table goes over.
QStringList TableBreakFaults(const QString& html, const QStringList& rawPages, int* spanned) {
  QTextDocument doc;
  doc.setHtml(html);
  MarkTableHeaders(doc);
  QStringList pages;
  for (const QString& page : rawPages) pages.append(Squeezed(page));
  auto text = [](QTextTable& table, int row) {
    QString all;
    for (int c = 0; c < table.columns(); ++c) {
      QTextCursor cursor = table.cellAt(row, c).firstCursorPosition();
      cursor.setPosition(table.cellAt(row, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
      all += cursor.selectedText();
    }
    return Squeezed(all);
  };
  QStringList faults;
  *spanned = 0;
  int tableNumber = 0;
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    ++tableNumber;
    const int header = table->format().headerRowCount();
    if (header == 0) continue;
    QString headerText;
    for (int r = 0; r < header; ++r) headerText += text(*table, r);
    qsizetype page = 0, from = 0, firstPage = -1;
    for (int r = header; r < table->rows(); ++r) {
      const QString row = text(*table, r);
      qsizetype at = -1;
      for (; page < pages.size(); ++page, from = 0)
        if ((at = pages[page].indexOf(row, from)) >= 0) break;
      if (at < 0) {
        faults.append(QStringLiteral("table %1: row %2 stands whole on no page").arg(tableNumber).arg(r + 1));
        break;
      }
      if (firstPage < 0) firstPage = page;
      if (page != firstPage && from == 0) {
        const qsizetype head = pages[page].indexOf(headerText);
        if (head < 0 || head > at)
          faults.append(QStringLiteral("table %1: page %2 goes on with row %3 without the header")
                            .arg(tableNumber)
                            .arg(page + 1)
                            .arg(r + 1));
      }
      from = at + row.size();
      *spanned = std::max(*spanned, static_cast<int>(page - firstPage + 1));
    }
  }
  return faults;
}

struct Guide {
  QString language;
  QStringList wordsWithFf;  // words of the guide spelled with fi, fl, ff or ffi
  QString pdf() const { return QStringLiteral(KRT_BIN_DIR "/") + language + QStringLiteral(".pdf"); }
  QString source() const { return QStringLiteral(KRT_SOURCE_DIR "/data/guide/") + language + QStringLiteral(".html"); }
};

// The language names a case of the tests (and of their names in CTest).
void PrintTo(const Guide& guide, std::ostream* os) { *os << guide.language.toStdString(); }

class GuidePdf : public ::testing::TestWithParam<Guide> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(GetParam().pdf())) << qPrintable(GetParam().pdf());
    bool ok = false;
    pages_ = PdfPages(GetParam().pdf(), QStringLiteral("-layout"), ok);
    ASSERT_TRUE(ok) << "pdftotext (poppler-utils) is needed";
  }
  QStringList pages_;  // pages_[0] is page 1
};

TEST_P(GuidePdf, ContentsListEveryHeadingWithItsPage) {
  QFile f(GetParam().source());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(f.readAll());
  QTextDocument doc;
  doc.setHtml(html);
  const QList<Heading> headings = HeadingsOf(doc);
  ASSERT_GE(headings.size(), 10);
  const QString title = ContentsTitleIn(html);
  ASSERT_FALSE(title.isEmpty());

  qsizetype contentsPage = -1;
  for (qsizetype i = 0; i < pages_.size() && contentsPage < 0; ++i)
    if (pages_[i].trimmed().startsWith(title)) contentsPage = i;
  ASSERT_GE(contentsPage, 0) << "no page opens with " << qPrintable(title);
  const QString contents = pages_[contentsPage];

  for (const Heading& h : headings) {
    const QString heading = Flat(h.text);
    const QRegularExpression line(QStringLiteral("^\\s*") + QRegularExpression::escape(heading) +
                                      QStringLiteral("\\s+(\\d+)\\s*$"),
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(contents);
    ASSERT_TRUE(m.hasMatch()) << "not in the contents: " << qPrintable(heading);
    const int page = m.captured(1).toInt();
    ASSERT_GT(page, contentsPage + 1);
    ASSERT_LE(page, pages_.size());
    EXPECT_TRUE(Flat(pages_[page - 1]).contains(heading))
        << qPrintable(heading) << " is not on page " << page;
  }
}

TEST_P(GuidePdf, NoPageHoldsOnlyTheLastLinesOfASection) {
  // Every page after the title page holds, above its foot line, at least
  // the lines a section's end keeps together.
  for (qsizetype i = 1; i < pages_.size(); ++i) {
    QStringList lines = pages_[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    ASSERT_FALSE(lines.isEmpty()) << "page " << i + 1 << " is empty";
    lines.removeLast();  // the foot line: the guide's title and the page number
    EXPECT_GE(lines.size(), kSectionEndLines) << "page " << i + 1 << ":\n" << qPrintable(lines.join(QLatin1Char('\n')));
  }
}

TEST_P(GuidePdf, NoPageButTheLastIsLeftMostlyBlank) {
  // A page between the title page and the last holds at least a sixth of a
  // page of text: what follows a short end of a chapter, or a listing kept
  // whole that fits below the text before it, fills the page.
  int mostLines = 0;
  std::vector<int> counts;
  for (qsizetype i = 1; i < pages_.size(); ++i) {
    QStringList lines = pages_[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    counts.push_back(static_cast<int>(lines.size()) - 1);  // less the foot line
    mostLines = std::max(mostLines, counts.back());
  }
  ASSERT_GT(mostLines, 40);
  for (std::size_t i = 0; i + 1 < counts.size(); ++i)
    EXPECT_GE(counts[i], mostLines / 6) << "page " << i + 2 << " holds " << counts[i] << " lines";
}

TEST_P(GuidePdf, TextHoldsWordsAsTheyAreSpelled) {
  // A ligature in the text layer (U+FB00 to U+FB06) would stand for two or
  // three letters, and a search for the word would miss it.
  const QString all = pages_.join(QLatin1Char('\f'));
  for (QChar c : all)
    ASSERT_FALSE(c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06)
        << "ligature U+" << QString::number(c.unicode(), 16).toUpper().toStdString() << " in the text";
  for (const QString& word : GetParam().wordsWithFf) {
    const QRegularExpression spelled(QStringLiteral("\\b") + word + QStringLiteral("\\b"),
                                     QRegularExpression::UseUnicodePropertiesOption);
    EXPECT_TRUE(all.contains(spelled)) << qPrintable(word) << " is not found as it is spelled";
  }
}

TEST_P(GuidePdf, EveryWordIsDrawnOnceInsideTheTextArea) {
  bool ok = false;
  const QStringList outside = WordsOutsideTheTextArea(GetParam().pdf(), ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(QLatin1Char('\n')));
  const QStringList twice = LinesTwiceAcrossPageBreaks(pages_);
  EXPECT_TRUE(twice.isEmpty()) << qPrintable(twice.join(QLatin1Char('\n')));
}

TEST_P(GuidePdf, TablesBreakBetweenRowsAndRepeatTheirHeader) {
  QFile f(GetParam().source());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  bool ok = false;
  const QStringList raw = PdfPages(GetParam().pdf(), QStringLiteral("-raw"), ok);
  ASSERT_TRUE(ok);
  int spanned = 0;
  const QStringList faults = TableBreakFaults(QString::fromUtf8(f.readAll()), raw, &spanned);
  EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
}

TEST_P(GuidePdf, FigurePageHoldsTextAndAPicture) {
  bool ok = false;
  const QString list = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), GetParam().pdf()}, ok);
  ASSERT_TRUE(ok) << "pdfimages (poppler-utils) is needed";
  // Data rows of the listing: "page num type width height ...". The plot is
  // the last figure of the guide (a picture of the main window may precede it).
  const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+image\\s"), QRegularExpression::MultilineOption);
  QString page;
  for (auto it = row.globalMatch(list); it.hasNext();) page = it.next().captured(1);
  ASSERT_FALSE(page.isEmpty()) << "no picture in the guide:\n" << qPrintable(list);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString stem = dir.filePath(QStringLiteral("page"));
  RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), page,
                                   QStringLiteral("-l"), page, QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                   GetParam().pdf(), stem},
      ok);
  ASSERT_TRUE(ok) << "pdftoppm (poppler-utils) is needed";
  const QImage img(stem + QStringLiteral(".png"));
  ASSERT_FALSE(img.isNull());

  // The words of the page and their boxes, in points; at 72 dpi a point is
  // a pixel. The figure is the tallest band of the page without any word.
  const QString words = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), page,
                                                            QStringLiteral("-l"), page, GetParam().pdf(), QStringLiteral("-")},
                                ok);
  ASSERT_TRUE(ok);
  const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
  QList<QRectF> boxes;
  for (auto it = word.globalMatch(words); it.hasNext();) {
    const auto w = it.next();
    boxes.append(QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                        QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())));
  }
  ASSERT_GE(boxes.size(), 20) << "hardly any text on page " << qPrintable(page);
  std::sort(boxes.begin(), boxes.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
  double bandTop = 0, bandBottom = 0, reached = boxes.first().bottom();
  for (const QRectF& b : boxes) {
    if (b.top() - reached > bandBottom - bandTop) {
      bandTop = reached;
      bandBottom = b.top();
    }
    reached = std::max(reached, b.bottom());
  }
  const int h = img.height();
  ASSERT_GE(bandBottom - bandTop, h / 5.0) << "no room for a figure on page " << qPrintable(page);

  // Probes: inside the band a picture (many inked pixels, some of them the
  // coloured curves); inside the word boxes dark text.
  int inked = 0, coloured = 0, probed = 0;
  for (int y = static_cast<int>(bandTop) + 2; y < static_cast<int>(bandBottom) - 2; ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      ++probed;
      if (c.red() < 245 || c.green() < 245 || c.blue() < 245) ++inked;
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 80) ++coloured;
    }
  EXPECT_GE(inked, probed / 10) << "the figure band is blank";
  EXPECT_GE(coloured, 50) << "the figure shows no coloured curves";
  int dark = 0;
  for (const QRectF& b : boxes)
    for (int y = static_cast<int>(b.top()); y <= static_cast<int>(b.bottom()) && y < h; ++y)
      for (int x = static_cast<int>(b.left()); x <= static_cast<int>(b.right()) && x < img.width(); ++x)
        if (img.pixelColor(x, y).lightness() < 110) ++dark;
  EXPECT_GE(dark, 300) << "the words of the page are not drawn";
}

// The worked example speaks the shipped language file, whatever the program
// folder's language.lng holds (the user's choice and edits, which a build
// keeps): every line without a figure of the report that the engine writes
// beside data/language.lng in the guide's language is in the guide.
TEST_P(GuidePdf, WorkedExampleSpeaksTheShippedLanguageFile) {
  QTemporaryDir programs;
  ASSERT_TRUE(programs.isValid());
  const QString engine = programs.filePath(QStringLiteral("VEQ-KRT"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_ENGINE_EXE), engine));
  QFile lng(QStringLiteral(KRT_SOURCE_DIR "/data/language.lng"));
  ASSERT_TRUE(lng.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(lng.readAll());
  text.replace(QRegularExpression(QStringLiteral("^language=.*$"), QRegularExpression::MultilineOption),
               QStringLiteral("language=") + GetParam().language);
  QFile copy(programs.filePath(QStringLiteral("language.lng")));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(text.toUtf8()) > 0);
  copy.close();
  const QString dat = programs.filePath(QStringLiteral("slater1s.DAT"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_SOURCE_DIR "/data/examples/slater1s.DAT"), dat));
  bool ok = false;
  RunTool(engine, {dat}, ok);
  ASSERT_TRUE(ok) << "the engine did not run the example";
  QFile res(programs.filePath(QStringLiteral("slater1s.RES")));
  ASSERT_TRUE(res.open(QIODevice::ReadOnly));
  const QString guide = Squeezed(pages_.join(QString()));
  int lines = 0;
  for (const QString& line : QString::fromUtf8(res.readAll()).split(QLatin1Char('\n'))) {
    const QString words = Squeezed(line);
    if (words.size() < 8 || words.contains(QRegularExpression(QStringLiteral("\\d")))) continue;
    ++lines;
    EXPECT_TRUE(guide.contains(words)) << qPrintable(line);
  }
  EXPECT_GE(lines, 5) << "the report holds hardly any text";
}

INSTANTIATE_TEST_SUITE_P(Languages, GuidePdf,
                         ::testing::Values(Guide{QStringLiteral("English"),
                                                 {QStringLiteral("fit"), QStringLiteral("file"), QStringLiteral("first"),
                                                  QStringLiteral("flushed"), QStringLiteral("different"),
                                                  QStringLiteral("coefficient")}},
                                           Guide{QStringLiteral("Español"),
                                                 {QStringLiteral("fila"), QStringLiteral("fijo"), QStringLiteral("final"),
                                                  QStringLiteral("gráfica"), QStringLiteral("coeficientes"),
                                                  QStringLiteral("flechas"), QStringLiteral("COEFFICIENT")}}),
                         [](const auto& info) { return info.index == 0 ? std::string("English") : std::string("Spanish"); });

}  // namespace

TEST(GuidePdfWriter, LongParagraphsAndALongTableAreDrawnOnceAndBreakBetweenRows) {
  // Paragraphs of a few pages each, whose lines are all different, around a
  // table of rows of one to four lines that goes over two pages at least.
  auto paragraph = [](int n) {
    QString words;
    for (int i = 0; i < 900; ++i) words += QStringLiteral("w%1x%2 ").arg(n).arg(i);
    return QStringLiteral("<p>") + words + QStringLiteral("</p>");
  };
  QString html = QStringLiteral("<html><head><title>Test guide</title></head><body><h1>1. One</h1>") + paragraph(1) +
                 QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                                "<tr><th>Row</th><th>Text</th></tr>");
  for (int r = 1; r <= 90; ++r)
    html += QStringLiteral("<tr><td>r%1</td><td>t%1").arg(r) + QStringLiteral(" more%1").arg(r).repeated(9 * (r % 4)) +
            QStringLiteral("</td></tr>");
  html += QStringLiteral("</table>") + paragraph(2) + QStringLiteral("</body></html>");

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("guide.pdf"));
  QString error;
  ASSERT_TRUE(WriteGuidePdf({html, {}}, pdf, &error)) << qPrintable(error);

  bool ok = false;
  const QStringList layout = PdfPages(pdf, QStringLiteral("-layout"), ok);
  ASSERT_TRUE(ok) << "pdftotext (poppler-utils) is needed";
  ASSERT_GE(layout.size(), 8);
  const QStringList raw = PdfPages(pdf, QStringLiteral("-raw"), ok);
  int spanned = 0;
  const QStringList faults = WordsOutsideTheTextArea(pdf, ok) + LinesTwiceAcrossPageBreaks(layout) +
                             TableBreakFaults(html, raw, &spanned);
  EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
  EXPECT_GE(spanned, 2);
  // Every word of the source once, in order.
  QTextDocument doc;
  doc.setHtml(html);
  QString text = Squeezed(doc.toPlainText());
  text.remove(QStringLiteral("RowText"));  // the header rows, repeated
  QString drawn = Squeezed(raw.join(QString()));
  drawn.remove(QStringLiteral("RowText"));
  drawn.remove(QRegularExpression(QStringLiteral("Testguide\\d+")));  // the foot lines
  qsizetype at = 0;
  while (at < drawn.size() && at < text.size() && drawn[at] == text[at]) ++at;
  EXPECT_TRUE(drawn == text) << "from character " << at << " the PDF has \"" << qPrintable(drawn.mid(at, 60))
                             << "\" where the source has \"" << qPrintable(text.mid(at, 60)) << "\"";
}

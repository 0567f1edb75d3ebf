// The user guides the build puts into the program folder: each PDF lists
// every chapter and section of its source in its table of contents, with the
// page on which the heading really stands, no page holds only a line or two
// of a section, its text holds words as they are spelled (no ligature stands
// for their letters), and its figure page, rendered to a picture, holds text
// and the plot figure. Needs pdftotext, pdfimages and pdftoppm
// (Debian poppler-utils).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>

#include "guidepages.h"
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

struct Guide {
  QString language;
  QStringList wordsWithFf;  // words of the guide spelled with fi, fl, ff or ffi
  QString pdf() const { return QStringLiteral(KRT_BIN_DIR "/") + language + QStringLiteral(".pdf"); }
  QString source() const { return QStringLiteral(KRT_SOURCE_DIR "/data/guide/") + language + QStringLiteral(".html"); }
};

class GuidePdf : public ::testing::TestWithParam<Guide> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(GetParam().pdf())) << qPrintable(GetParam().pdf());
    bool ok = false;
    const QString all = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), GetParam().pdf(), QStringLiteral("-")}, ok);
    ASSERT_TRUE(ok) << "pdftotext (poppler-utils) is needed";
    pages_ = all.split(QLatin1Char('\f'));
    if (!pages_.isEmpty() && pages_.last().trimmed().isEmpty()) pages_.removeLast();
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

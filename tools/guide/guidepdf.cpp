#include "guidepdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

#include "guidefaces.h"
#include "guidepages.h"
#include "guidetext.h"

namespace krtguide {

namespace {

constexpr int kDpi = 300;

// The look of every guide; the html sources hold only the content. %1 is
// the face of the displayed formulas, %2 that of listings and code.
const char* const kStyle = R"(
h1 { font-size: 17pt; color: #1d3d6b; page-break-before: always; margin-bottom: 8px; }
h2 { font-size: 12.5pt; color: #1d3d6b; margin-top: 14px; margin-bottom: 4px; }
p { margin-top: 3px; margin-bottom: 5px; }
pre { font-family: "%2"; font-size: 8.5pt; }
pre.report { font-size: 7.6pt; background-color: #f4f6f9; }
pre.example { font-size: 8pt; background-color: #f4f6f9; }
code { font-family: "%2"; }
p.formula { margin-left: 24px; font-family: "%1"; font-size: 11pt; }
p.caption { font-size: 9pt; font-style: italic; color: #333333; }
th { background-color: #dde4ee; }
td, th { font-size: 9.5pt; }
)";

double MmToPx(double mm) { return mm * kDpi / 25.4; }

// The guide's font. Shaping is off, so that no ligature stands for the
// letters fi, fl or ff: the PDF's text holds every word as it is spelled,
// and a viewer's search finds it.
QFont TextFont(int points) {
  QFont font(QString::fromLatin1(kTextFont), points);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

struct Page {
  double textWidth = 0;
  double textHeight = 0;
};

// Pictures take most of the text width, and never more than half a page.
void ScaleImages(QTextDocument& doc, const QMap<QString, QImage>& images, const Page& page) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid() || !f.charFormat().isImageFormat()) continue;
      QTextImageFormat fmt = f.charFormat().toImageFormat();
      const QImage img = images.value(fmt.name());
      if (img.isNull()) continue;
      double w = page.textWidth * 0.92;
      double h = w * img.height() / img.width();
      if (h > page.textHeight * 0.5) {
        h = page.textHeight * 0.5;
        w = h * img.width() / img.height();
      }
      // Image sizes count in pixels of a 96 dpi screen; the layout scales
      // them to the writer's resolution.
      fmt.setWidth(w * 96.0 / kDpi);
      fmt.setHeight(h * 96.0 / kDpi);
      QTextCursor c(&doc);
      c.setPosition(f.position());
      c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
      c.setCharFormat(fmt);
    }
  }
}

std::unique_ptr<QTextDocument> LayOut(const QString& html, const GuideSource& source, QPdfWriter& writer,
                                      const Page& page) {
  auto doc = std::make_unique<QTextDocument>();
  doc->documentLayout()->setPaintDevice(&writer);
  doc->setDefaultFont(TextFont(10));
  doc->setDocumentMargin(0);
  doc->setDefaultStyleSheet(QString::fromLatin1(kStyle).arg(QLatin1String(kFormulaFont), QLatin1String(kListingFont)));
  for (auto it = source.images.cbegin(); it != source.images.cend(); ++it)
    doc->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
  doc->setHtml(html);
  TrimListingEnds(*doc);
  ScaleImages(*doc, source.images, page);
  MarkTableHeaders(*doc);
  doc->setPageSize(QSizeF(page.textWidth, page.textHeight));
  KeepSectionEndsWithText(*doc);
  return doc;
}

// Page (from 1) on which each chapter and section heading starts.
QList<int> HeadingPages(const QTextDocument& doc, const Page& page) {
  QList<int> pages;
  const auto* layout = doc.documentLayout();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const int level = b.blockFormat().headingLevel();
    if (level != 1 && level != 2) continue;
    // By the heading's line, not its block: the block's top margin may stay
    // at the foot of the page before. A line the layout moved to the top of
    // a page may stand a fraction of a pixel above it.
    const QTextLayout* lines = b.layout();
    const double top = layout->blockBoundingRect(b).top() + (lines->lineCount() > 0 ? lines->lineAt(0).y() : 0);
    pages.append(static_cast<int>(std::floor((top + 1.0) / page.textHeight)) + 1);
  }
  return pages;
}

// Draws page p (from 0) of the laid-out document, the painter's origin at
// the document's top left and its clip on the page's text area. The layout
// draws a paragraph that goes on from the page before together with that
// paragraph's last line there, clipped and unseen, which would put the line
// into the PDF's text twice; so such a paragraph's lines on this page are
// drawn one by one here, and the layout draws the page below it. (No table
// row that fits on a page is split, so no paragraph in a cell goes on from
// the page before.)
void DrawPage(QPainter& painter, const QTextDocument& doc, int p, const Page& page) {
  auto* layout = doc.documentLayout();
  const double top = p * page.textHeight;
  // A line the layout moved to the top of a page may stand a fraction of a
  // pixel above it.
  auto pageOf = [&](double y) { return static_cast<int>(std::floor((y + 1.0) / page.textHeight)); };
  QAbstractTextDocumentLayout::PaintContext context;
  double below = top + 1;
  for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
    const QTextBlock b = it.currentBlock();
    const QTextLayout* lines = b.isValid() ? b.layout() : nullptr;
    if (!lines || lines->lineCount() < 2) continue;
    const QPointF origin = layout->blockBoundingRect(b).topLeft();
    if (pageOf(origin.y() + lines->lineAt(0).y()) >= p) break;
    if (pageOf(origin.y() + lines->lineAt(lines->lineCount() - 1).y()) < p) continue;
    painter.setPen(context.palette.color(QPalette::Text));
    for (int i = 0; i < lines->lineCount(); ++i)
      if (pageOf(origin.y() + lines->lineAt(i).y()) == p) lines->lineAt(i).draw(&painter, origin);
    below = std::max(below, origin.y() + lines->boundingRect().bottom() + 0.5);
  }
  // The page's lines only: one the layout moved to the top of the next page
  // (clipped, unseen) would put its words into this page's text as well.
  const double bottom = top + page.textHeight - 1;
  if (below >= bottom) return;
  context.clip = QRectF(0, below, page.textWidth, bottom - below);
  layout->draw(&painter, context);
}

}  // namespace

bool WriteGuidePdf(const GuideSource& source, const QString& pdfPath, QString* error) {
  QFile::remove(pdfPath);
  QPdfWriter writer(pdfPath);
  writer.setResolution(kDpi);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setCreator(QStringLiteral("VEQ-KRT"));

  Page page;
  page.textWidth = writer.width() - 2 * MmToPx(kMarginSideMm);
  page.textHeight = writer.height() - MmToPx(kMarginTopMm) - MmToPx(kMarginBottomMm);

  // The contents list the pages of the headings, and the contents' own
  // length can move them: lay out until the numbers stand still.
  const QString contentsTitle = ContentsTitleIn(source.html);
  QList<int> pages;
  std::unique_ptr<QTextDocument> doc;
  for (int pass = 0; pass < 5; ++pass) {
    QString html = source.html;
    if (!contentsTitle.isEmpty()) {
      QTextDocument probe;
      probe.setHtml(source.html);
      const QList<Heading> headings = HeadingsOf(probe);
      QList<int> shown = pages;
      shown.resize(headings.size(), 0);
      html = InsertContents(html, ContentsHtml(contentsTitle, headings, shown));
    }
    doc = LayOut(html, source, writer, page);
    const QList<int> found = HeadingPages(*doc, page);
    if (found == pages) break;
    pages = found;
  }

  const QString title = doc->metaInformation(QTextDocument::DocumentTitle);
  writer.setTitle(title);
  QPainter painter;
  if (!painter.begin(&writer)) {
    if (error) *error = QStringLiteral("cannot write %1").arg(pdfPath);
    return false;
  }
  const QFont footFont = TextFont(8);
  const int count = doc->pageCount();
  for (int p = 0; p < count; ++p) {
    if (p > 0) writer.newPage();
    painter.save();
    painter.translate(MmToPx(kMarginSideMm), MmToPx(kMarginTopMm) - p * page.textHeight);
    painter.setClipRect(QRectF(0, p * page.textHeight, page.textWidth, page.textHeight));
    DrawPage(painter, *doc, p, page);
    painter.restore();
    if (p == 0) continue;
    painter.setFont(footFont);
    painter.setPen(QColor(90, 90, 90));
    const QRectF foot(MmToPx(kMarginSideMm), writer.height() - MmToPx(kMarginBottomMm) + MmToPx(8),
                      page.textWidth, MmToPx(6));
    painter.drawLine(foot.topLeft() - QPointF(0, MmToPx(2)), foot.topRight() - QPointF(0, MmToPx(2)));
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QString::number(p + 1));
  }
  if (!painter.end()) {
    if (error) *error = QStringLiteral("cannot finish %1").arg(pdfPath);
    return false;
  }
  return true;
}

}  // namespace krtguide

/*
 * Edits the guide's HTML as plain strings, and fixes one thing in a parsed document. Each marker
 * is an HTML comment found with indexOf and ended by the first "-->" after its start. ApplyFigures
 * and InsertText rewrite the source before layout, TextMarkersIn tells the caller which texts
 * InsertText needs, and ContentsTitleIn and InsertContents share ContentsMarker. HeadingsOf and
 * ContentsHtml build the contents table, while TrimListingEnds runs on the document once setHtml
 * has read it.
 */
#include "guidetext.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <utility>

namespace krtguide {

namespace {
const QString kFigureOpen = QStringLiteral("<!--figure ");
const QString kFigureClose = QStringLiteral("<!--/figure-->");
const QString kText = QStringLiteral("<!--text ");
const QString kContents = QStringLiteral("<!--contents ");

// Start and end (past "-->") of the contents marker, or -1.
std::pair<qsizetype, qsizetype> ContentsMarker(const QString& html) {
  // Only the first contents marker counts; a start with no "-->" after it reads as no marker at
  // all.
  const qsizetype start = html.indexOf(kContents);
  if (start < 0) return {-1, -1};
  const qsizetype end = html.indexOf(QStringLiteral("-->"), start);
  if (end < 0) return {-1, -1};
  return {start, end + 3};
}
}  // namespace

// Copies the text between figure blocks and keeps a block's body only when its name is available:
// "a<!--figure x-->B<!--/figure-->c" gives "aBc" with x given and "ac" without.
QString ApplyFigures(const QString& html, const QSet<QString>& available) {
  QString out;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype open = html.indexOf(kFigureOpen, pos);
    if (open < 0) break;
    const qsizetype nameEnd = html.indexOf(QStringLiteral("-->"), open);
    // An opening marker with no "-->" ends the search, and the rest, that marker included, is
    // copied unchanged.
    if (nameEnd < 0) break;
    out += html.mid(pos, open - pos);
    // The name is trimmed, so "<!--figure  x -->" matches x.
    const QString name = html.mid(open + kFigureOpen.size(), nameEnd - open - kFigureOpen.size()).trimmed();
    const qsizetype bodyStart = nameEnd + 3;
    qsizetype close = html.indexOf(kFigureClose, bodyStart);
    const qsizetype bodyEnd = close < 0 ? html.size() : close;
    if (available.contains(name)) out += html.mid(bodyStart, bodyEnd - bodyStart);
    pos = close < 0 ? html.size() : close + kFigureClose.size();
  }
  out += html.mid(pos);
  return out;
}

QString InsertText(const QString& html, const QString& name, const QString& text) {
  QString body = text;
  // Windows and old Mac line endings become "\n", and trailing newlines go, so the preformatted
  // block ends at its last line of text.
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  while (body.endsWith(QLatin1Char('\n'))) body.chop(1);
  QString out = html;
  // QString::replace puts the block at every occurrence of the exact marker; the name is escaped
  // because it also becomes the block's class.
  out.replace(kText + name + QStringLiteral("-->"),
              QStringLiteral("<pre class=\"") + name.toHtmlEscaped() + QStringLiteral("\">") + body.toHtmlEscaped() +
                  QStringLiteral("</pre>"));
  return out;
}

void TrimListingEnds(QTextDocument& doc) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // Non-breakable lines mark the blocks read from <pre>.
    if (!b.blockFormat().nonBreakableLines()) continue;
    // The listing's own font is that of its first piece of text; trailing
    // blanks in another font are none of its text.
    auto it = b.begin();
    if (it.atEnd()) continue;
    const QFont listing = it.fragment().charFormat().font();
    int cut = -1;
    for (; !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // cut holds the start of the trailing run of blank fragments in another font; a fragment in
      // the listing's font, or one with visible text, ends that run.
      if (f.charFormat().font() == listing || !f.text().trimmed().isEmpty()) cut = -1;
      else if (cut < 0) cut = f.position();
    }
    if (cut < 0) continue;
    QTextCursor c(&doc);
    c.setPosition(cut);
    // Stops one short of the block's length, so the block separator stays.
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
  }
}

QStringList TextMarkersIn(const QString& html) {
  QStringList names;
  // The search goes on from one past the last marker, so every marker is listed, repeats included.
  for (qsizetype pos = html.indexOf(kText); pos >= 0; pos = html.indexOf(kText, pos + 1)) {
    const qsizetype end = html.indexOf(QStringLiteral("-->"), pos);
    if (end < 0) break;
    names.append(html.mid(pos + kText.size(), end - pos - kText.size()).trimmed());
  }
  return names;
}

QList<Heading> HeadingsOf(const QTextDocument& doc) {
  QList<Heading> result;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const int level = b.blockFormat().headingLevel();
    if (level == 1 || level == 2) result.append({level, b.text().simplified()});
  }
  return result;
}

QString ContentsHtml(const QString& title, const QList<Heading>& headings, const QList<int>& pages) {
  QString html = QStringLiteral("<p class=\"contents-title\"><b>") + title.toHtmlEscaped() +
                 QStringLiteral("</b></p><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
  for (qsizetype i = 0; i < headings.size(); ++i) {
    const Heading& h = headings[i];
    const QString text = h.text.toHtmlEscaped();
    const QString cell = h.level == 1 ? QStringLiteral("<b>") + text + QStringLiteral("</b>")
                                      : QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") + text;
    // A missing page shows as 0, as on the first layout pass, when no pages are known yet.
    const int page = i < pages.size() ? pages[i] : 0;
    html += QStringLiteral("<tr><td>") + cell + QStringLiteral("</td><td align=\"right\">") +
            QString::number(page) + QStringLiteral("</td></tr>");
  }
  html += QStringLiteral("</table>");
  return html;
}

QString ContentsTitleIn(const QString& html) {
  const auto [start, end] = ContentsMarker(html);
  if (start < 0) return {};
  // end - 3 is where "-->" begins, so TITLE is the text between the prefix and it.
  return html.mid(start + kContents.size(), end - 3 - start - kContents.size()).trimmed();
}

QString InsertContents(const QString& html, const QString& contents) {
  const auto [start, end] = ContentsMarker(html);
  if (start < 0) return html;
  return html.left(start) + contents + html.mid(end);
}

}  // namespace krtguide

// Text steps of the user-guide generator that need no page: figure blocks,
// the worked report, the headings and the table of contents.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace krtguide {

// Keeps each block between "<!--figure NAME-->" and "<!--/figure-->" when a
// picture called NAME is available and drops it otherwise; the markers go.
// An unclosed block runs to the end of the text.
QString ApplyFigures(const QString& html, const QSet<QString>& available);

// Puts a text file's contents, escaped and preformatted, where the marker
// "<!--text NAME-->" stands; the block takes the class NAME.
QString InsertText(const QString& html, const QString& name, const QString& text);

// The names of the text markers still in the html, in order.
QStringList TextMarkersIn(const QString& html);

// Removes the blank that the rich-text reader appends, in the body's font,
// to the last line of a listing followed by a heading: in the larger font
// that line would stand lower than the listing's line spacing.
void TrimListingEnds(QTextDocument& doc);

// A heading of the guide: its level (1 chapter, 2 section) and text.
struct Heading {
  int level = 0;
  QString text;
  bool operator==(const Heading&) const = default;
};

// The chapter and section headings of a laid-out document, in order.
QList<Heading> HeadingsOf(const QTextDocument& doc);

// The table of contents as rich text: one row per heading with its page
// (pages.size() == headings.size()), sections indented under chapters.
QString ContentsHtml(const QString& title, const QList<Heading>& headings, const QList<int>& pages);

// The table of contents stands where the marker "<!--contents TITLE-->" is;
// TITLE is its heading. ContentsTitleIn gives TITLE ("" without a marker),
// InsertContents puts the table in the marker's place.
QString ContentsTitleIn(const QString& html);
QString InsertContents(const QString& html, const QString& contents);

}  // namespace krtguide

// Page breaks of the guide: the end of a section stays with the text before
// it, so that no page holds only a line or two of a section begun earlier,
// and a short listing is not split.
#pragma once

#include <QList>

class QTextDocument;

namespace krtguide {

// A section (the text from a chapter or section heading to the next one)
// that goes on over a page break keeps at least this many lines of text on
// its last page.
inline constexpr int kSectionEndLines = 3;

// The pages (from 1) on which a section begun on an earlier page ends with
// fewer than kSectionEndLines lines of text. The document is laid out in
// pages of its page size.
QList<int> ShortSectionEnds(const QTextDocument& doc);

// Starts a page earlier where a page break would split a listing that fits
// on a page: the listing goes whole to the next page, with the paragraph
// that introduces it. And where a section would end on a page with fewer
// than kSectionEndLines lines: before the last paragraph, list item, table
// or listing of the page before that gives it enough lines, taking along
// the heading before it, as long as the page before stays at least half
// full; where it would not, a listing breaks before its line that gives the
// page enough lines. A section that no such break mends (a single paragraph
// longer than half a page) is left as it is.
void KeepSectionEndsWithText(QTextDocument& doc);

}  // namespace krtguide

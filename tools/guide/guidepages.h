// Page breaks of the guide: the end of a section stays with the text before
// it, so that no page holds only a line or two of a section begun earlier,
// and a short listing or table is not split.
#pragma once

#include <QList>

#include "guidefaces.h"

class QTextDocument;

namespace krtguide {

// A section (the text from a chapter or section heading to the next one)
// that goes on over a page break keeps at least this many lines of text on
// its last page.
inline constexpr int kSectionEndLines = 5;

// The pages (from 1) on which a section begun on an earlier page ends with
// fewer than kSectionEndLines lines of text. The document is laid out in
// pages of its page size.
QList<int> ShortSectionEnds(const QTextDocument& doc);

// The pages (from 1) at whose foot a line of text outside the tables is set
// across the page break, so that it would be drawn cut there. The layout
// sets the first line after a table that ends at a page's foot so at times.
QList<int> CutLines(const QTextDocument& doc);

// A paragraph or list item that a page break splits keeps at least this
// many lines on each side of it.
inline constexpr int kParagraphLines = 2;

// A table too long for a page that a page break splits keeps its header row
// and at least this many rows after it on the page where it begins.
inline constexpr int kTableRows = 3;


// A table's leading rows of header cells (the rich-text reader gives a <th>
// cell a bold cell format, a <td> cell none) become its header rows, which a
// paged layout repeats at the top of every page the table goes on to. A
// table of header cells only keeps its last row as a body row.
void MarkTableHeaders(QTextDocument& doc);

// Starts a page earlier where a page break would split a listing or a table
// that fits on a page: it goes whole to the next page, with the paragraph
// that introduces it (a table alone where the two do not fit on a page, or
// where the two would leave the page before less than half full); a longer
// table goes to the next page where the page it begins on would hold its
// header row and fewer than kTableRows rows after it. A heading, or a
// paragraph that introduces a listing or ends in a colon (a lead-in to what
// follows), whose next piece would begin the next page goes to that page too.
// Where a page break would leave fewer than kParagraphLines lines of a
// paragraph or list item on either side, the whole paragraph goes to the next
// page. And where a section would end on a page with fewer than
// kSectionEndLines lines, the page starts before the last paragraph, list
// item, table or listing of the page before that gives it enough lines. What
// moves takes along the heading before it, and the page before stays at least
// half full, so that no page ends far short of its foot where what follows
// would have fitted there: a listing or table that fits on a page but would
// leave less goes on over the page break instead, a table breaking between
// its rows; a section's end in a listing breaks before the listing's line
// that gives the page enough lines. A break after which breaks added later
// above it leave less than a quarter of a page of text on the page before is
// taken back. Where no such break mends it (the section's last paragraph
// longer than half a page, say), that paragraph is split between two of its
// lines, its last lines beginning the page with enough lines and at least
// kParagraphLines staying before; what that does not mend either (a list
// item) is left as it is. Once every rule holds, a numbered chapter heading
// that begins a page of its own by its style, after a page that holds less
// than a quarter of a page (the end of a section begun earlier), follows that
// end on its page, and the rules run again. A table row that a page break
// would split goes whole to the next page, below the table's header rows
// repeated there, where it fits on a page (but for the first row below the
// header rows, which goes with the table); the row before it then reaches
// down to the page's foot. A taller row is split. A line of text that the
// layout set across a page break (CutLines) is moved down to the top of the
// next page, so that no line is drawn cut at a page's foot. And a listing
// that goes on over a page break keeps at least kParagraphLines of its lines
// of text on each side of it where it has enough: the line that gives a side
// enough begins the next page. A listing's title (a line that begins a
// paragraph of the listing with a word in capitals) or column header (the
// line over a rule of dashes, with its rule) keeps at least kParagraphLines
// of its rows below it where a page break follows it: else it goes to the
// next page with the heads above it, where that leaves the page before at
// least half full.
void KeepSectionEndsWithText(QTextDocument& doc);

}  // namespace krtguide

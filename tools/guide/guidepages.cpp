#include "guidepages.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace krtguide {

namespace {

// A row of a table, by its lines of text.
struct Row {
  int index = 0;          // in the table
  double top = 0;         // the top of its first line
  double lastTop = 0;     // the top of its last line
  double bottom = 0;      // the bottom of its lowest line
  double height = 0;      // of its tallest cell, laid out without a page break
  double lineHeight = 0;  // of its first line
};

// A piece of the text that a page break may go before: a paragraph, list
// item or heading, a listing (the lines of preformatted text in a row), or a
// table.
struct Piece {
  QList<QTextBlock> blocks;      // a listing's lines; one block otherwise
  QTextFrame* table = nullptr;   // a table instead of blocks
  double top = 0;                // of its first line of text
  int section = 0;
  bool heading = false;
  bool listing = false;
  std::vector<Row> rows;  // a table's rows that hold text, in order
};

// The laid-out document: its lines of text by section, and its pieces.
class Pages {
 public:
  explicit Pages(const QTextDocument& doc) : doc_(doc), height_(doc.pageSize().height()) {
    const auto* layout = doc.documentLayout();
    int section = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
      if (IsHeading(b)) ++section;
      sectionOf_.insert(b.blockNumber(), section);
      // Cells of one table row share their line tops: a row is one line.
      if (lines_.size() <= static_cast<std::size_t>(section)) lines_.resize(section + 1);
      for (double top : LineTops(b)) lines_[section].insert(std::llround(top));
      // How far down its page each page is filled, by the bottoms of its lines.
      const QTextLayout* lines = b.layout();
      const double blockTop = layout->blockBoundingRect(b).top();
      for (int i = 0; lines && i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const int page = PageOf(blockTop + line.y());
        filled_[page] = std::max(filled_[page], blockTop + line.y() + line.height() - PageTop(page));
      }
    }
    QTextFrame* root = doc.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
      if (QTextFrame* table = it.currentFrame()) {
        const QTextBlock first = table->firstCursorPosition().block();
        pieces_.push_back({{}, table, layout->frameBoundingRect(table).top(), sectionOf_.value(first.blockNumber()),
                           false, false, {}});
        AddRows(pieces_.back());
        continue;
      }
      const QTextBlock b = it.currentBlock();
      // A listing's lines, its blank ones included, go on its piece.
      const bool listing = b.blockFormat().nonBreakableLines();
      if (listing && !pieces_.empty() && pieces_.back().listing && pieces_.back().blocks.last().next() == b) {
        pieces_.back().blocks.append(b);
        continue;
      }
      const double top = FirstLineTop(b);
      if (top < 0) continue;
      pieces_.push_back({{b}, nullptr, top, sectionOf_.value(b.blockNumber()), IsHeading(b), listing, {}});
    }
  }

  // A line the layout moved to the top of a page may stand a fraction of a
  // pixel above it.
  int PageOf(double top) const { return static_cast<int>(std::floor((top + 1.0) / height_)); }
  double PageTop(int page) const { return page * height_; }
  double Height() const { return height_; }
  int Sections() const { return static_cast<int>(lines_.size()); }
  const std::vector<Piece>& Pieces() const { return pieces_; }

  // The section's lines of text that stand on the page, from the height
  // "from" down.
  int LinesOn(int section, int page, double from = -1) const {
    int n = 0;
    for (long long top : lines_[section])
      if (PageOf(top) == page && top >= std::llround(from)) ++n;
    return n;
  }
  int FirstPage(int section) const { return lines_[section].empty() ? -1 : PageOf(*lines_[section].begin()); }
  int LastPage(int section) const { return lines_[section].empty() ? -1 : PageOf(*lines_[section].rbegin()); }

  // The bottom of the page's last line, from the page's top; 0 for a page
  // without lines.
  double FilledOn(int page) const { return filled_.value(page, 0.0); }

  // The top of the first line of text on the page.
  double FirstTopOn(int page) const {
    double first = PageTop(page + 1);
    for (const auto& section : lines_)
      for (long long top : section)
        if (PageOf(top) == page && top < first) first = top;
    return first;
  }

  double Bottom(const QTextBlock& b) const { return doc_.documentLayout()->blockBoundingRect(b).bottom(); }
  double Top(const QTextBlock& b) const { return doc_.documentLayout()->blockBoundingRect(b).top(); }

  // Tops of the block's lines of text, in order.
  std::vector<double> LineTops(const QTextBlock& b) const {
    std::vector<double> tops;
    const QTextLayout* lines = b.layout();
    const double blockTop = doc_.documentLayout()->blockBoundingRect(b).top();
    for (int i = 0; lines && i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      if (!b.text().mid(line.textStart(), line.textLength()).trimmed().isEmpty()) tops.push_back(blockTop + line.y());
    }
    return tops;
  }
  double FirstLineTop(const QTextBlock& b) const {
    const auto tops = LineTops(b);
    return tops.empty() ? -1 : tops.front();
  }
  // The page of the last line of text of a listing.
  int LastPageOf(const Piece& listing) const {
    for (qsizetype k = listing.blocks.size(); k-- > 0;) {
      const auto tops = LineTops(listing.blocks[k]);
      if (!tops.empty()) return PageOf(tops.back());
    }
    return PageOf(listing.top);
  }

  // The height of a table laid out without a page break: the space a page
  // break leaves between two rows counts as the space between two rows on
  // one page.
  double TableHeight(const Piece& table) const {
    const auto& rows = table.rows;
    const QRectF frame = doc_.documentLayout()->frameBoundingRect(table.table);
    if (rows.empty()) return frame.height();
    const double between = Between(table);
    double height = (rows.front().top - frame.top()) + (frame.bottom() - rows.back().bottom);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      height += rows[k].height;
      if (k > 0) height += PageOf(rows[k].top) == PageOf(rows[k - 1].lastTop) ? rows[k].top - rows[k - 1].bottom : between;
    }
    return height;
  }

  // The space between the last line of a table's row and the first of the
  // next, on one page.
  double Between(const Piece& table) const {
    const auto& rows = table.rows;
    for (std::size_t k = 1; k < rows.size(); ++k)
      if (PageOf(rows[k].top) == PageOf(rows[k - 1].lastTop)) return rows[k].top - rows[k - 1].bottom;
    return 0;
  }

  // The top of a line of text of the piece that begins on one page and ends
  // on the next: the layout has set it across the page break (so after a
  // table that ends at a page's foot), and it would be drawn cut at that
  // foot; its block in *block. -1 where there is none, and for a table, whose
  // rows are kept whole by their own rule.
  double CutLine(const Piece& piece, QTextBlock* block = nullptr) const {
    for (const QTextBlock& b : piece.blocks) {
      const QTextLayout* lines = b.layout();
      const double blockTop = doc_.documentLayout()->blockBoundingRect(b).top();
      for (int i = 0; lines && i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        if (b.text().mid(line.textStart(), line.textLength()).trimmed().isEmpty()) continue;
        const double top = blockTop + line.y();
        // The bottom of a line that ends at the foot may stand a fraction of a
        // pixel below it.
        if (PageTop(PageOf(top) + 1) < top + line.height() - 1.0) {
          if (block) *block = b;
          return top;
        }
      }
    }
    return -1;
  }

  // The section goes on over a page break and ends with fewer than
  // kSectionEndLines lines of text on its last page.
  bool EndsShort(int section) const {
    const int last = LastPage(section);
    return last > FirstPage(section) && LinesOn(section, last) < kSectionEndLines;
  }

  // Where the lines of text of a table's rows stand.
  void AddRows(Piece& piece) const {
    auto* table = qobject_cast<QTextTable*>(piece.table);
    for (int r = 0; table && r < table->rows(); ++r) {
      Row row{r, -1, -1, -1, 0, 0};
      for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        if (!cell.isValid() || cell.row() != r || cell.column() != c) continue;
        // A page break between two lines of the cell counts as none.
        double height = 0, lastTop = -1, lastHeight = 0;
        for (QTextBlock b = cell.firstCursorPosition().block();
             b.isValid() && b.position() <= cell.lastCursorPosition().position(); b = b.next()) {
          const QTextLayout* lines = b.layout();
          const double blockTop = doc_.documentLayout()->blockBoundingRect(b).top();
          for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = blockTop + line.y();
            if (row.top < 0 || top < row.top) row.top = top;
            if (lastTop < 0) row.lineHeight = std::max(row.lineHeight, line.height());
            row.lastTop = std::max(row.lastTop, top);
            row.bottom = std::max(row.bottom, top + line.height());
            if (lastTop >= 0) height += PageOf(top) == PageOf(lastTop) ? top - lastTop : lastHeight;
            lastTop = top;
            lastHeight = line.height();
          }
        }
        row.height = std::max(row.height, height + lastHeight);
      }
      if (row.top >= 0) piece.rows.push_back(row);
    }
  }

  static bool IsHeading(const QTextBlock& b) {
    const int level = b.blockFormat().headingLevel();
    return level == 1 || level == 2;
  }

 private:
  const QTextDocument& doc_;
  double height_;
  QHash<int, int> sectionOf_;
  QHash<int, double> filled_;
  std::vector<std::set<long long>> lines_;
  std::vector<Piece> pieces_;
};

// The page breaks that the rules add: a break before a piece takes back
// those added before the pieces that follow it onto its new page, which it
// makes needless.
class AddedBreaks {
 public:
  void Before(const Pages& pages, std::size_t i) {
    const auto& pieces = pages.Pieces();
    const double end = pages.PageTop(pages.PageOf(pieces[i].top) + 2);
    for (std::size_t j = i + 1; j < pieces.size() && pieces[j].top < end; ++j) {
      if (pieces[j].table && tables_.remove(pieces[j].table)) SetBreak(pieces[j].table, false);
      for (const QTextBlock& b : pieces[j].blocks)
        if (!splits_.contains(b.blockNumber()) && blocks_.remove(b.blockNumber())) SetBreak(b, false);
    }
    if (pieces[i].table) {
      tables_.insert(pieces[i].table);
      SetBreak(pieces[i].table, true);
    } else {
      BeforeLine(pieces[i].blocks.first());
    }
  }
  // Takes back an added break whose page before now holds less than a
  // quarter of a page: breaks added later, above it, moved the text that
  // filled that page; false when there is none. A break between two lines
  // of a listing counts as any other. The break before the second part of a
  // split paragraph stays.
  bool TakeBackStranded(const Pages& pages) {
    auto stranded = [&](double top) {
      const int page = pages.PageOf(top);
      return page > 0 && pages.FilledOn(page - 1) < pages.Height() / 4;
    };
    for (const Piece& p : pages.Pieces()) {
      if (p.table) {
        if (!tables_.contains(p.table) || !stranded(p.top)) continue;
        tables_.remove(p.table);
        SetBreak(p.table, false);
        return true;
      }
      for (const QTextBlock& b : p.blocks) {
        const int number = b.blockNumber();
        if (!blocks_.contains(number) || splits_.contains(number)) continue;
        const double top = pages.FirstLineTop(b);
        if (!stranded(top >= 0 ? top : pages.Top(b))) continue;
        blocks_.remove(number);
        SetBreak(b, false);
        return true;
      }
    }
    return false;
  }

  // Before a line of a listing.
  void BeforeLine(const QTextBlock& b) {
    blocks_.insert(b.blockNumber());
    SetBreak(b, true);
  }

  // Before the second part of a paragraph just split in two, which the
  // break alone keeps apart from the first: it stays whatever breaks come
  // later. The blocks from the second part on count one further down.
  void BeforeSplit(const QTextBlock& second) {
    const int n = second.blockNumber();
    for (QSet<int>* set : {&blocks_, &splits_}) {
      QSet<int> shifted;
      for (int b : *set) shifted.insert(b >= n ? b + 1 : b);
      *set = shifted;
    }
    splits_.insert(n);
    BeforeLine(second);
  }

 private:
  static QTextFormat::PageBreakFlags With(QTextFormat::PageBreakFlags flags, bool on) {
    return on ? flags | QTextFormat::PageBreak_AlwaysBefore : flags & ~QTextFormat::PageBreak_AlwaysBefore;
  }
  static void SetBreak(const QTextBlock& b, bool on) {
    QTextCursor cursor(b);
    QTextBlockFormat f = cursor.blockFormat();
    f.setPageBreakPolicy(With(f.pageBreakPolicy(), on));
    cursor.setBlockFormat(f);
  }
  static void SetBreak(QTextFrame* table, bool on) {
    QTextFrameFormat f = table->frameFormat();
    f.setPageBreakPolicy(With(f.pageBreakPolicy(), on));
    table->setFrameFormat(f);
  }
  QSet<int> blocks_;
  QSet<QTextFrame*> tables_;
  QSet<int> splits_;
};

// The first of the pieces that go to the next page with piece i: the
// paragraph that introduces a listing or a table, and the heading of a
// piece, where they stand on the same page below its first line.
std::size_t TakenAlong(const Pages& pages, std::size_t i) {
  const auto& pieces = pages.Pieces();
  const int page = pages.PageOf(pieces[i].top);
  const double first = pages.FirstTopOn(page);
  auto along = [&](std::size_t k) {
    return k > 0 && pages.PageOf(pieces[k - 1].top) == page && pieces[k - 1].top > first &&
           pieces[k - 1].section == pieces[i].section;
  };
  std::size_t start = i;
  const Piece& before = pieces[start > 0 ? start - 1 : 0];
  if ((pieces[start].listing || pieces[start].table) && along(start) && !before.listing && !before.heading &&
      !before.table)
    --start;
  if (along(start) && pieces[start - 1].heading) --start;
  return start;
}

// A page break before the piece `start` that sends the text from there to
// the foot of page `page` to the next page leaves `page` at least half full.
bool LeavesHalfFull(const Pages& pages, std::size_t start, int page) {
  return pages.PageTop(page + 1) - pages.Pieces()[start].top <= pages.Height() / 2;
}

// Sends piece i to the next page, with what it takes along, where the page
// it leaves stays at least half full; false where it would not.
bool ToNextPage(const Pages& pages, AddedBreaks& breaks, std::size_t i) {
  const std::size_t start = TakenAlong(pages, i);
  if (!LeavesHalfFull(pages, start, pages.PageOf(pages.Pieces()[i].top))) return false;
  breaks.Before(pages, start);
  return true;
}

// A listing that a page break would split and that fits on a page starts
// the next page, with what it takes along, where the page it leaves stays
// at least half full; false when there is none. Otherwise it breaks between
// its lines, none of them alone on either side (FirstLoneListingLine).
bool KeepListingWhole(const Pages& pages, AddedBreaks& breaks) {
  const auto& pieces = pages.Pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (!p.listing) continue;
    const int page = pages.PageOf(p.top);
    if (pages.LastPageOf(p) == page || p.top <= pages.FirstTopOn(page)) continue;
    const std::size_t start = TakenAlong(pages, i);
    if (pages.Bottom(p.blocks.last()) - pieces[start].top > pages.Height() || !LeavesHalfFull(pages, start, page))
      continue;
    breaks.Before(pages, start);
    return true;
  }
  return false;
}

// A rule of a listing: a line of at least three dashes or equals signs,
// with blanks between them at most.
bool IsRule(const QString& text) {
  const QString t = text.trimmed();
  if (t.size() < 3) return false;
  return std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'-' || c == u'=' || c.isSpace(); });
}

// A title of a listing, once it begins a paragraph of the listing: its first
// word is in capitals, of two letters or more ("NORMALISATION", "[FUNC]"),
// and it does not end in a figure, as a row that names its value in
// capitals does ("FUNCTION F(r):   2.0").
bool IsTitle(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.back().isDigit()) return false;
  const QString word = t.section(QLatin1Char(' '), 0, 0);
  int letters = 0;
  for (QChar c : word) {
    if (!c.isLetter()) continue;
    if (!c.isUpper()) return false;
    ++letters;
  }
  return letters >= 2;
}

// A line of a listing, as the rule that keeps a title or a column header
// with its rows sees it.
struct ListingLine {
  QTextBlock block;
  double top = -1;    // of its text; -1 for a blank line
  bool head = false;  // a title, a column header or a rule
};

// A listing's lines: heads are its rules, the line a rule underlines (a
// column header, or a title between two rules) and its titles; the other
// lines of text are rows.
std::vector<ListingLine> ListingLines(const Pages& pages, const Piece& listing) {
  std::vector<ListingLine> lines;
  for (const QTextBlock& b : listing.blocks) lines.push_back({b, pages.FirstLineTop(b), false});
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].top < 0) continue;
    const QString text = lines[k].block.text();
    const bool underlined = k + 1 < lines.size() && lines[k + 1].top >= 0 && IsRule(lines[k + 1].block.text());
    const bool beginsParagraph = k == 0 || lines[k - 1].top < 0;
    lines[k].head = IsRule(text) || underlined || (beginsParagraph && IsTitle(text));
  }
  return lines;
}

// A title or column header of a listing that a page break separates from its
// rows keeps at least kParagraphLines of them (all of them where it has
// fewer) on its page: where the break would leave it fewer, it goes to the
// next page, with the heads above it (a title over a column header and its
// rule) and, where it begins the listing, with the listing (ToNextPage). The
// page before stays at least half full, and a head that begins its page
// stays. False when there is none.
bool KeepListingHeadsWithRows(const Pages& pages, AddedBreaks& breaks) {
  const auto& pieces = pages.Pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].listing) continue;
    const std::vector<ListingLine> lines = ListingLines(pages, pieces[i]);
    std::ptrdiff_t before = -1;  // the last line of text before line k
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].top < 0) continue;
      const std::ptrdiff_t last = std::exchange(before, static_cast<std::ptrdiff_t>(k));
      if (last < 0) continue;
      const int page = pages.PageOf(lines[last].top);
      if (pages.PageOf(lines[k].top) == page) continue;
      // The rows between the last head on the page and the break.
      int rows = 0;
      std::ptrdiff_t head = -1;
      for (std::ptrdiff_t m = last; m >= 0 && head < 0; --m) {
        if (lines[m].top < 0) continue;
        if (pages.PageOf(lines[m].top) != page) break;
        if (lines[m].head)
          head = m;
        else
          ++rows;
      }
      if (head < 0 || !(rows == 0 || (rows < kParagraphLines && !lines[k].head))) continue;
      std::ptrdiff_t first = head;
      for (std::ptrdiff_t m = head - 1; m >= 0; --m) {
        if (lines[m].top < 0) continue;
        if (!lines[m].head || pages.PageOf(lines[m].top) != page) break;
        first = m;
      }
      const double top = lines[first].top;
      if (top <= pages.FirstTopOn(page)) continue;
      if (top <= pieces[i].top) {
        if (ToNextPage(pages, breaks, i)) return true;
        continue;
      }
      if (pages.PageTop(page + 1) - top > pages.Height() / 2) continue;
      breaks.BeforeLine(lines[first].block);
      return true;
    }
  }
  return false;
}

// A table that a page break would split: one that fits on a page starts the
// next page, with the paragraph that introduces it where they fit together,
// alone otherwise, in each case where the page it leaves stays at least
// half full. Where it would not, and for a table longer than a page, the
// table breaks between its rows; it starts the next page where the page it
// begins on would hold its header row and fewer than kTableRows rows after
// it, if that leaves the page before at least half full. False when there
// is none.
bool KeepTableWhole(const Pages& pages, AddedBreaks& breaks) {
  const auto& pieces = pages.Pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (!p.table || p.rows.empty()) continue;
    const int page = pages.PageOf(p.rows.front().top);
    if (pages.PageOf(p.rows.back().top) == page || p.rows.front().top <= pages.FirstTopOn(page)) continue;
    const double height = pages.TableHeight(p);
    const std::size_t start = TakenAlong(pages, i);
    if (p.top - pieces[start].top + height <= pages.Height() && LeavesHalfFull(pages, start, page)) {
      breaks.Before(pages, start);
      return true;
    }
    if (height <= pages.Height() && LeavesHalfFull(pages, i, page)) {
      breaks.Before(pages, i);
      return true;
    }
    const auto onFirst =
        std::count_if(p.rows.begin(), p.rows.end(), [&](const Row& row) { return pages.PageOf(row.top) == page; });
    if (onFirst < 1 + kTableRows && ToNextPage(pages, breaks, i)) return true;
  }
  return false;
}

// What a mend of the layout changed, and how it was before: the format of
// the first cell of a table row, or the top margin of a block (whose page
// break, which a rule may set meanwhile, stays).
struct Mended {
  QTextTable* table = nullptr;  // the cell's table; none for a block
  int row = 0;
  QTextCharFormat cellFormat;
  QTextBlock block;
  double topMargin = 0;
  void Undo() const {
    if (table) {
      table->cellAt(row, 0).setFormat(cellFormat);
      return;
    }
    QTextCursor cursor(block);
    QTextBlockFormat format = cursor.blockFormat();
    format.setTopMargin(topMargin);
    cursor.setBlockFormat(format);
  }
};

// A table row that a page break splits and that goes whole to the next page:
// the top of its first line, the row before it and how much more room that
// row takes below its text.
struct SplitRow {
  double top = 0;
  QTextTable* table = nullptr;
  int before = 0;
  double more = 0;
};

// The first table row, from the top, that a page break splits and that fits
// on a page below the table's header rows. The layout moves a row whole, and
// stretches the row before it down to the page's foot, where none of the
// row's cells begins a line on the page the row starts on. So the first cell
// of the row before is to get more padding below its text, enough that the
// split row's first lines would begin half a line above the page's foot: the
// row still starts on the page, and the row before keeps its own lines
// there. (The layout then sets the height of the row before itself: the
// padding shows nowhere.) The first row below the header rows is left to the
// table's own breaks: the layout moves the whole table where that row does
// not begin on the table's first page.
std::optional<SplitRow> FirstSplitRow(const Pages& pages) {
  for (const Piece& p : pages.Pieces()) {
    auto* table = qobject_cast<QTextTable*>(p.table);
    if (!table || p.rows.empty()) continue;
    const int header = std::max(0, std::min(table->format().headerRowCount(), table->rows() - 1));
    // The header rows and the space around a row, as the next page has them.
    double above = 2 * pages.Between(p);
    for (const Row& row : p.rows)
      if (row.index < header) above += row.height + pages.Between(p);
    for (std::size_t k = 1; k < p.rows.size(); ++k) {
      const Row& row = p.rows[k];
      const Row& before = p.rows[k - 1];
      const int page = pages.PageOf(row.top);
      if (row.index <= header || pages.PageOf(row.lastTop) == page || pages.PageOf(before.lastTop) != page) continue;
      if (above + row.height > pages.Height()) continue;
      return SplitRow{row.top, table, before.index, pages.PageTop(page + 1) - row.top - row.lineHeight / 2};
    }
  }
  return std::nullopt;
}

// The line of a listing that a page break splits which is to begin the
// next page, so that the break leaves at least kParagraphLines of the
// listing's lines of text on each side of it: its first line where fewer
// stand on the page it begins on; where fewer stand on its last page, the
// line that gives that page kParagraphLines, if the page before keeps as
// many. The first such listing, from the top; its line's block in *block,
// and -1 where there is none.
double FirstLoneListingLine(const Pages& pages, QTextBlock* block) {
  for (const Piece& p : pages.Pieces()) {
    if (!p.listing) continue;
    std::vector<std::pair<double, QTextBlock>> lines;
    for (const QTextBlock& b : p.blocks)
      for (double top : pages.LineTops(b)) lines.emplace_back(top, b);
    if (lines.empty()) continue;
    const int first = pages.PageOf(lines.front().first);
    const int last = pages.PageOf(lines.back().first);
    if (first == last) continue;
    auto on = [&](int page) {
      return std::count_if(lines.begin(), lines.end(),
                           [&](const auto& line) { return pages.PageOf(line.first) == page; });
    };
    std::size_t k = 0;
    if (on(first) >= kParagraphLines) {
      const auto onLast = on(last);
      if (onLast >= kParagraphLines) continue;
      k = lines.size() - kParagraphLines;
      if (pages.PageOf(lines[k].first) != last - 1 || on(last - 1) - (kParagraphLines - onLast) < kParagraphLines)
        continue;
    }
    *block = lines[k].second;
    return lines[k].first;
  }
  return -1;
}

// Mends the first, from the top, of a table row that a page break splits
// (FirstSplitRow), a line of text set across a page break, which the layout
// does at times with the first line after a table that ends at a page's
// foot, as if that line stood on the next page already, and a line of a
// listing that is to begin the next page (FirstLoneListingLine): the line's
// block gets more room above it, enough to begin the next page, where the
// layout keeps it. Each mend moves what follows it, so that they are sought
// one at a time. False when there is nothing to mend.
bool MendFirst(QTextDocument& doc, QList<Mended>& mended) {
  const Pages pages(doc);
  const QPaintDevice* device = doc.documentLayout()->paintDevice();
  // Paddings and margins count in pixels of a 96 dpi screen.
  const double scale = device ? device->logicalDpiY() / 96.0 : 1.0;
  const std::optional<SplitRow> row = FirstSplitRow(pages);
  QTextBlock line;
  double lineTop = -1;
  for (const Piece& p : pages.Pieces())
    if ((lineTop = pages.CutLine(p, &line)) >= 0) break;
  QTextBlock listingLine;
  const double listingTop = FirstLoneListingLine(pages, &listingLine);
  if (listingTop >= 0 && (lineTop < 0 || listingTop < lineTop)) {
    line = listingLine;
    lineTop = listingTop;
  }
  if (lineTop >= 0 && (!row || lineTop < row->top)) {
    QTextCursor cursor(line);
    QTextBlockFormat format = cursor.blockFormat();
    const double margin = format.topMargin();
    format.setTopMargin(margin + (pages.PageTop(pages.PageOf(lineTop) + 1) - lineTop) / scale);
    cursor.setBlockFormat(format);
    mended.append({nullptr, 0, {}, line, margin});
    return true;
  }
  if (!row) return false;
  QTextTableCell cell = row->table->cellAt(row->before, 0);
  const QTextCharFormat format = cell.format();
  QTextTableCellFormat padded = format.toTableCellFormat();
  const double padding = format.hasProperty(QTextFormat::TableCellBottomPadding) ? padded.bottomPadding()
                                                                                 : row->table->format().cellPadding();
  padded.setBottomPadding(padding + row->more / scale);
  cell.setFormat(padded);
  mended.append({row->table, row->before, format, {}, 0});
  return true;
}

// A displayed formula: a paragraph set in the formula's face.
bool IsFormula(const Piece& p) {
  if (p.heading || p.listing || p.table) return false;
  const QTextBlock b = p.blocks.first();
  for (auto it = b.begin(); !it.atEnd(); ++it)
    if (it.fragment().isValid())
      return it.fragment().charFormat().fontFamilies().toStringList().contains(QLatin1String(kFormulaFont));
  return false;
}

// A paragraph that ends in a colon introduces what follows it, and so do the
// words that lead into a displayed formula and the formula, whose sentence
// goes on after it.
bool Introduces(const Piece& p, const Piece& next) {
  if (p.heading || p.listing || p.table) return false;
  return p.blocks.first().text().trimmed().endsWith(QLatin1Char(':')) || IsFormula(p) || IsFormula(next);
}

// A heading, or a paragraph that introduces a listing or what follows it,
// whose next piece would begin the next page goes to that page, where that
// leaves the page before at least half full; false when there is none.
bool KeepWithNext(const Pages& pages, AddedBreaks& breaks) {
  const auto& pieces = pages.Pieces();
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    const Piece& next = pieces[i + 1];
    if (p.listing || p.table || !(p.heading || next.listing || Introduces(p, next))) continue;
    const std::vector<double> tops = pages.LineTops(p.blocks.first());
    const int page = pages.PageOf(p.top);
    if (pages.PageOf(next.top) <= pages.PageOf(tops.back()) || p.top <= pages.FirstTopOn(page)) continue;
    if (ToNextPage(pages, breaks, i)) return true;
  }
  return false;
}

// A paragraph or list item that a page break would split with fewer than
// kParagraphLines lines on either side starts the next page, where that
// leaves the page before at least half full; false when there is none.
bool KeepParagraphLines(const Pages& pages, AddedBreaks& breaks) {
  const auto& pieces = pages.Pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (p.listing || p.table) continue;
    const std::vector<double> tops = pages.LineTops(p.blocks.first());
    const int page = pages.PageOf(p.top);
    const auto before = std::count_if(tops.begin(), tops.end(), [&](double t) { return pages.PageOf(t) == page; });
    const auto after = static_cast<qsizetype>(tops.size()) - before;
    if (after == 0 || (before >= kParagraphLines && after >= kParagraphLines)) continue;
    if (p.top <= pages.FirstTopOn(page)) continue;
    if (ToNextPage(pages, breaks, i)) return true;
  }
  return false;
}

// Starts the page on which the section ends earlier; false when no break
// mends it.
bool MoveBreak(const Pages& pages, int section, AddedBreaks& breaks) {
  const int last = pages.LastPage(section);
  const int before = last - 1;
  const double firstOnBefore = pages.FirstTopOn(before);
  const auto& pieces = pages.Pieces();
  auto enough = [&](double from) {
    return pages.LinesOn(section, before, from) + pages.LinesOn(section, last) >= kSectionEndLines;
  };
  for (std::size_t i = pieces.size(); i-- > 0;) {
    const Piece& p = pieces[i];
    if (p.section != section || pages.PageOf(p.top) != before || p.top <= firstOnBefore || !enough(p.top)) continue;
    if (ToNextPage(pages, breaks, i)) return true;
    break;
  }
  // The page before would stay less than half full: a listing that goes on
  // over the break breaks between its lines, leaving enough of them before.
  for (const Piece& piece : pieces) {
    if (!piece.listing || piece.section != section || pages.PageOf(piece.top) > before) continue;
    const double from = std::max(piece.top, firstOnBefore);
    for (qsizetype k = piece.blocks.size(); k-- > 1;) {
      const double top = pages.FirstLineTop(piece.blocks[k]);
      if (top < 0 || pages.PageOf(top) != before || top <= firstOnBefore || !enough(top)) continue;
      if (pages.LinesOn(section, before, from) - pages.LinesOn(section, before, top) < kSectionEndLines) break;
      breaks.BeforeLine(piece.blocks[k]);
      return true;
    }
  }
  return false;
}

// Where no break between pieces mends the section's end without leaving the
// page before less than half full (its last paragraph longer than half a
// page, say), that paragraph is split between two of its lines: its last
// lines begin the page on which the section ends, enough to give it
// kSectionEndLines lines, and the page before keeps at least
// kParagraphLines of them. The lines stay as they were laid out: the second
// part begins at the first word of its line, without the paragraph's indent
// or top margin. A list item stays whole. False where no paragraph can give
// the lines.
bool SplitLastParagraph(const Pages& pages, int section, AddedBreaks& breaks) {
  const int last = pages.LastPage(section);
  const int before = last - 1;
  const Piece* paragraph = nullptr;
  for (const Piece& p : pages.Pieces())
    if (p.section == section && pages.PageOf(p.top) <= before) paragraph = &p;
  if (!paragraph || paragraph->heading || paragraph->listing || paragraph->table) return false;
  const QTextBlock b = paragraph->blocks.first();
  const QTextLayout* lines = b.layout();
  if (!lines || b.textList()) return false;
  int lastOnBefore = -1, onBefore = 0;
  for (int i = 0; i < lines->lineCount(); ++i)
    if (pages.PageOf(pages.Top(b) + lines->lineAt(i).y()) == before) {
      lastOnBefore = i;
      ++onBefore;
    }
  const int move = kSectionEndLines - pages.LinesOn(section, last);
  if (lastOnBefore < 0 || move <= 0 || onBefore - move < kParagraphLines) return false;
  QTextCursor cursor(b);
  cursor.setPosition(b.position() + lines->lineAt(lastOnBefore - move + 1).textStart());
  cursor.insertBlock();
  QTextBlockFormat second = cursor.blockFormat();
  second.setTopMargin(0);
  second.setTextIndent(0);
  cursor.setBlockFormat(second);
  breaks.BeforeSplit(cursor.block());
  return true;
}

// A numbered chapter heading that begins a page of its own (its style's
// page break) after a page that holds less than a quarter of a page, the
// end of a section begun on an earlier page, follows that end on its page
// instead; each heading once at most (joined). False when there is none.
bool JoinChapterToShortEnd(const Pages& pages, QSet<int>& joined) {
  const auto& pieces = pages.Pieces();
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (!p.heading || p.blocks.first().blockFormat().headingLevel() != 1) continue;
    const QTextBlock b = p.blocks.first();
    const int number = b.blockNumber();
    if (joined.contains(number) || !(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) continue;
    if (b.text().isEmpty() || !b.text().at(0).isDigit()) continue;
    const int page = pages.PageOf(p.top);
    const Piece& before = pieces[i - 1];
    if (page == 0 || before.heading) continue;
    if (pages.FilledOn(page - 1) <= 0 || pages.FilledOn(page - 1) >= pages.Height() / 4) continue;
    if (pages.FirstPage(before.section) >= page - 1) continue;
    joined.insert(number);
    QTextCursor cursor(b);
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(format);
    return true;
  }
  return false;
}

// The first section, not among those given up, that ends with too few lines
// on a page of its own; -1 when there is none.
int ShortSection(const Pages& pages, const QSet<int>& givenUp) {
  for (int s = 0; s < pages.Sections(); ++s)
    if (!givenUp.contains(s) && pages.EndsShort(s)) return s;
  return -1;
}

}  // namespace

void MarkTableHeaders(QTextDocument& doc) {
  QList<QTextFrame*> frames{doc.rootFrame()};
  while (!frames.isEmpty()) {
    QTextFrame* frame = frames.takeFirst();
    frames.append(frame->childFrames());
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    auto headerCells = [&](int r) {
      for (int c = 0; c < table->columns(); ++c)
        if (table->cellAt(r, c).format().fontWeight() < QFont::Bold) return false;
      return true;
    };
    int header = 0;
    while (header + 1 < table->rows() && headerCells(header)) ++header;
    QTextTableFormat format = table->format();
    format.setHeaderRowCount(header);
    table->setFormat(format);
  }
}

QList<int> ShortSectionEnds(const QTextDocument& doc) {
  const Pages pages(doc);
  QList<int> found;
  for (int s = 0; s < pages.Sections(); ++s)
    if (pages.EndsShort(s)) found.append(pages.LastPage(s) + 1);
  return found;
}

QList<int> CutLines(const QTextDocument& doc) {
  const Pages pages(doc);
  QList<int> found;
  for (const Piece& p : pages.Pieces())
    if (const double top = pages.CutLine(p); top >= 0) found.append(pages.PageOf(top) + 1);
  return found;
}

void KeepSectionEndsWithText(QTextDocument& doc) {
  // One break at a time, from the top, each laid out before the next is
  // sought; a section no break mends is given up. The rounds are bounded,
  // should breaks ever take each other back.
  QSet<int> givenUp;
  QSet<int> joined;
  AddedBreaks breaks;
  QList<Mended> mended;
  for (int round = 0; round < 1000; ++round) {
    // Where the tables' rows break and where the layout sets a line across
    // a page break follow from all the breaks above them: they are mended
    // anew, from the top, each round.
    for (qsizetype i = mended.size(); i-- > 0;) mended[i].Undo();
    mended.clear();
    // Each mend sends a row or a line further down the document; the rounds
    // are bounded all the same.
    while (mended.size() < 1000 && MendFirst(doc, mended)) {
    }
    const Pages pages(doc);
    if (breaks.TakeBackStranded(pages) || KeepListingWhole(pages, breaks) || KeepListingHeadsWithRows(pages, breaks) ||
        KeepTableWhole(pages, breaks) || KeepWithNext(pages, breaks) || KeepParagraphLines(pages, breaks))
      continue;
    const int section = ShortSection(pages, givenUp);
    if (section < 0) {
      // Every rule holds: a chapter may now follow a short end of the one
      // before it, and the rules run again over what that moves.
      if (JoinChapterToShortEnd(pages, joined)) continue;
      return;
    }
    if (!MoveBreak(pages, section, breaks) && !SplitLastParagraph(pages, section, breaks)) givenUp.insert(section);
  }
}

}  // namespace krtguide

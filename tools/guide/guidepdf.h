// Lays the user guide out on A4 pages and writes it as a PDF.
#pragma once

#include <QImage>
#include <QMap>
#include <QString>

namespace krtguide {

// The text area of an A4 page lies within these margins; the foot line (the
// guide's title and the page number) stands in the bottom margin.
inline constexpr double kMarginSideMm = 20.0;
inline constexpr double kMarginTopMm = 18.0;
inline constexpr double kMarginBottomMm = 22.0;

struct GuideSource {
  QString html;                  // figures and report already applied
  QMap<QString, QImage> images;  // pictures by the name the html uses
};

// Writes the guide to pdfPath: a table of contents with page numbers where
// the contents marker stands, every picture scaled to the text width, and
// the guide's title and page number at the foot of every page but the first.
// Returns false with a reason in *error when the file cannot be written.
bool WriteGuidePdf(const GuideSource& source, const QString& pdfPath, QString* error);

}  // namespace krtguide

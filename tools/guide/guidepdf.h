// Lays the user guide out on A4 pages and writes it as a PDF.
#pragma once

#include <QImage>
#include <QMap>
#include <QString>

namespace krtguide {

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

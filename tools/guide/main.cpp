// krt-guide --source <guide.html> --output <guide.pdf>
//           [--text <name>=<file>]... [--image <name>=<picture.png>]...
//
// Turns one language's user guide (rich-text HTML) into a PDF: puts each
// text file (the example's input and report) where the guide asks for it,
// keeps the figures whose pictures are given, adds the table of contents and
// writes A4 pages.
// Runs without a display.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QStringList>

#include <cstdio>

#include "guidepdf.h"
#include "guidetext.h"

namespace {

// Returns exit status 1, so that main can write "return Fail(...)".
int Fail(const QString& text) {
  std::fprintf(stderr, "krt-guide: %s\n", qPrintable(text));
  return 1;
}

// Fails only when the file cannot be opened; the bytes are read as UTF-8.
bool ReadUtf8(const QString& path, QString& text) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  text = QString::fromUtf8(f.readAll());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Uses the offscreen platform so that no display is needed, unless the caller has chosen a
  // platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();

  QString sourcePath, outputPath;
  QMap<QString, QString> texts;
  krtguide::GuideSource source;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    // Every option takes a value, so an option given last, without one, is refused.
    if (i + 1 >= args.size()) return Fail(QStringLiteral("%1 needs a value").arg(a));
    const QString value = args[++i];
    if (a == QLatin1String("--source")) {
      sourcePath = value;
    } else if (a == QLatin1String("--output")) {
      outputPath = value;
    } else if (a == QLatin1String("--text")) {
      const qsizetype eq = value.indexOf(QLatin1Char('='));
      // eq <= 0 refuses a value without "=" and one with an empty name; a repeated name keeps its
      // last file.
      if (eq <= 0) return Fail(QStringLiteral("--text takes name=file, not %1").arg(value));
      texts.insert(value.left(eq), value.mid(eq + 1));
    } else if (a == QLatin1String("--image")) {
      const qsizetype eq = value.indexOf(QLatin1Char('='));
      if (eq <= 0) return Fail(QStringLiteral("--image takes name=picture, not %1").arg(value));
      // Pictures are read while the options are parsed, so an unreadable one stops the run before
      // anything is written.
      QImage img(value.mid(eq + 1));
      if (img.isNull()) return Fail(QStringLiteral("cannot read the picture %1").arg(value.mid(eq + 1)));
      source.images.insert(value.left(eq), img);
    } else {
      return Fail(QStringLiteral("unknown option %1").arg(a));
    }
  }
  if (sourcePath.isEmpty() || outputPath.isEmpty())
    return Fail(QStringLiteral("usage: krt-guide --source guide.html --output guide.pdf "
                               "[--text name=file]... [--image name=picture.png]..."));

  QString html;
  if (!ReadUtf8(sourcePath, html)) return Fail(QStringLiteral("cannot read %1").arg(sourcePath));
  // Texts go in before figures are chosen, so a text marker inside a figure that is later dropped
  // still needs its file.
  for (const QString& name : krtguide::TextMarkersIn(html)) {
    QString text;
    if (!texts.contains(name) || !ReadUtf8(texts.value(name), text))
      return Fail(QStringLiteral("the guide shows the text \"%1\"; give a readable --text %1=file").arg(name));
    html = krtguide::InsertText(html, name, text);
  }
  const auto names = source.images.keys();
  source.html = krtguide::ApplyFigures(html, QSet<QString>(names.begin(), names.end()));

  QString error;
  if (!krtguide::WriteGuidePdf(source, outputPath, &error)) return Fail(error);
  return 0;
}

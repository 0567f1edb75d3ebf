// File tests, special folders, the process's own number settings and rotated text.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

#include "foundation/sistema.h"

using namespace krtview;

TEST(FoundationSistema, FileAndFolderTests) {
  QTemporaryDir dir;
  QFile(dir.filePath("notes.txt")).open(QIODevice::WriteOnly);
  QDir(dir.path()).mkdir("sub");
  struct Caso {
    QString ruta;
    bool archivo;
    bool carpeta;
  };
  const Caso casos[] = {
      {dir.filePath("notes.txt"), true, false},
      {dir.filePath("sub"), true, true},
      {dir.filePath("sub/"), true, true},  // a trailing "/" is dropped first
      {dir.filePath("*.txt"), true, false},
      {dir.filePath("*.dat"), false, false},
      {dir.filePath("note?.txt"), true, false},
      {dir.filePath("missing"), false, false},
      {QStringLiteral("/"), true, true},
      {QString(), false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ExisteArchivo(c.ruta), c.archivo) << c.ruta.toStdString();
    EXPECT_EQ(ExisteCarpeta(c.ruta), c.carpeta) << c.ruta.toStdString();
  }
}

TEST(FoundationSistema, FoldersAndUnits) {
  // The folder of this test program, whichever build of it runs.
  const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  EXPECT_TRUE(QFileInfo::exists(CarpetaPrograma() + "/" + programa));
  EXPECT_FALSE(CarpetaEspecial(5).isEmpty());
  EXPECT_EQ(CarpetaEspecial(12345), QString());
  EXPECT_EQ(TwipsAPixeles(1440), 96);
  EXPECT_EQ(TwipsAPixeles(22), 1);
  EXPECT_EQ(PixelesATwips(2), 30.0);
}

TEST(FoundationSistema, SeparatorsAreThisProcessOwn) {
  const QLocale previo;
  QLocale::setDefault(QLocale(QLocale::German));
  FijarSeparadores();
  EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
  EXPECT_EQ(QLocale().groupSeparator(), QStringLiteral(","));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", 2.5);
  EXPECT_STREQ(buf, "2.5");
  QLocale::setDefault(previo);
}

TEST(FoundationSistema, RotatedTextRunsDownwardsFromItsCorner) {
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setPen(Qt::black);
    TextoGirado(p, QStringLiteral("MMMMMM"), 100, 40, QStringLiteral("MS Sans Serif"), 12, 270, 700);
  }
  // A quarter turn clockwise: the text occupies a column left of x = 100,
  // going down from y = 40; nothing lies right of it or above it.
  auto tinta = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (qGray(img.pixel(x, y)) < 128) return true;
    return false;
  };
  EXPECT_TRUE(tinta(70, 40, 100, 140));
  EXPECT_FALSE(tinta(103, 0, 200, 200));
  EXPECT_FALSE(tinta(0, 0, 200, 37));
  EXPECT_FALSE(tinta(0, 0, 60, 200));
}

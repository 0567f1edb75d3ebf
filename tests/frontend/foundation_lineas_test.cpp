// The line reader of the front end's text files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/lineas.h"

using namespace krtview;

// A line of 16 MB read from a file in pieces: found whole, with the lines
// around it, and each byte looked at once in the search for line ends (not
// again from the line's start after every piece), so the time taken grows
// with the file's size.
TEST(LectorLineas, ALongLineOfAFileIsScannedOnce) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("largo.txt"));
  const qsizetype largo = qsizetype(16) << 20;
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\r\n");
    f.write(QByteArray(largo, 'x'));
    f.write("\r\nb");
  }
  LectorLineas lector(ruta);
  ASSERT_TRUE(lector.abierto());
  QByteArrayView linea, fin;
  ASSERT_TRUE(lector.siguiente(linea, &fin));
  EXPECT_EQ(linea, "a");
  EXPECT_EQ(fin, "\r\n");
  ASSERT_TRUE(lector.siguiente(linea, &fin));
  EXPECT_EQ(linea.size(), largo);
  EXPECT_EQ(linea.count('x'), largo);
  EXPECT_EQ(fin, "\r\n");
  ASSERT_TRUE(lector.siguiente(linea, &fin));
  EXPECT_EQ(linea, "b");
  EXPECT_EQ(fin, "");
  EXPECT_FALSE(lector.siguiente(linea, &fin));
  EXPECT_FALSE(lector.fallo());
  // The file's bytes, and at most a few looked at again where a piece ends.
  EXPECT_GE(lector.bytesExplorados(), largo);
  EXPECT_LE(lector.bytesExplorados(), largo + 64);
}

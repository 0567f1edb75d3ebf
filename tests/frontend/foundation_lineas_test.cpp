// The line reader of the front end's text files.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/lineas.h"

using namespace krtview;

// A line of 64 MB read from a file in pieces: found whole, with the lines
// around it, in time linear in its length (the guard is generous: the line
// is scanned once, not again from its start after every piece).
TEST(LectorLineas, ALongLineOfAFileIsScannedOnce) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("largo.txt"));
  const qsizetype largo = qsizetype(64) << 20;
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\r\n");
    f.write(QByteArray(largo, 'x'));
    f.write("\r\nb");
  }
  QElapsedTimer reloj;
  reloj.start();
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
  EXPECT_LT(reloj.elapsed(), 5000);
}

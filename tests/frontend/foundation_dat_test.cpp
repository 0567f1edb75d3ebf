// A fit input file written key by key by the front end's writer is read back
// by the engine's own reader and accepted by its input check.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "FILES/files.h"
#include "FILES/input.h"
#include "FILES/keyfile.h"
#include "foundation/ini.h"

TEST(FoundationDat, EngineReadsWhatTheWriterWrote) {
  // The sections and keys of the bundled example, in its order.
  QFile ejemplo(QStringLiteral(KRT_SOURCE_DIR "/data/examples/slater1s.DAT"));
  ASSERT_TRUE(ejemplo.open(QIODevice::ReadOnly));
  struct Clave {
    QString seccion, clave, valor;
  };
  std::vector<Clave> claves;
  QString seccion;
  for (QByteArray linea : ejemplo.readAll().split('\n')) {
    linea = linea.trimmed();
    if (linea.startsWith('[')) {
      seccion = QString::fromUtf8(linea.mid(1, linea.size() - 2));
    } else if (linea.contains('=')) {
      const auto p = linea.indexOf('=');
      claves.push_back({seccion, QString::fromUtf8(linea.left(p)), QString::fromUtf8(linea.mid(p + 1))});
    }
  }
  ASSERT_GT(claves.size(), 20u);

  // The engine starter empties the file and writes it key by key.
  QTemporaryDir dir;
  const QString dat = dir.filePath(QStringLiteral("slater.DAT"));
  {
    QFile f(dat);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  for (const auto& c : claves) ASSERT_TRUE(krtview::EscribirIni(dat, c.seccion, c.clave, c.valor));
  // Rewriting a key in an earlier section exercises the in-place rewrite too.
  ASSERT_TRUE(krtview::EscribirIni(dat, "FUNC", "FUNCTION ALPHA EXPONENT 1", "1.0"));

  const std::string ruta = dat.toStdString();
  for (const auto& c : claves) {
    const auto v = krt::KEYFILE_VALUE(ruta, c.seccion.toStdString(), c.clave.toStdString());
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.valor.toStdString()) << c.clave.toStdString();
  }

  krt::GLOBAL s;
  s.PROGRAM_DIR = KRT_BIN_DIR "/";
  krt::SET_FILES(s, {ruta});
  ASSERT_EQ(s.FILE_ERROR, 0);
  krt::INPUT_DATA(s);
  EXPECT_EQ(s.INPUT_ERROR, 0);
  EXPECT_EQ(s.NUM_FUNCTIONS, 1);
  EXPECT_EQ(s.NUM_GAUSSIANS, 3);
}

// The front end's one writer when a write fails: on a real file that the
// disk cannot hold, and at each of its steps made to fail; and the file-error
// box that names the file and the cause, in both languages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "archivos_prueba.h"
#include "carpeta_bloqueada.h"
#include "limite_tamano.h"

using namespace krtview;

namespace {

const QByteArray kAntes = "****************************************\r\nthe earlier project\r\n";

QStringList Entradas(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// A write the disk cannot hold (here a file-size limit, which fails the
// system's write as a full disk does) leaves the earlier file whole and no
// scratch file; a short text fails only when the buffered bytes go out, a
// long one at once.
TEST(Escritura, AFullDiskNeverReplacesTheEarlierFile) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("project.krt"));
  for (const qsizetype tamano : {qsizetype{200}, qsizetype{100000}}) {
    SCOPED_TRACE(tamano);
    PonerBytes(ruta, kAntes);
    const QByteArray nuevo(tamano, 'x');
    FalloArchivo fallo;
    {
      LimiteTamano limite(static_cast<rlim_t>(kAntes.size()));
      ASSERT_TRUE(limite.ok);
      EXPECT_FALSE(EscribirArchivoEntero(ruta, nuevo, &fallo));
    }
    EXPECT_EQ(BytesDe(ruta), kAntes);
    EXPECT_EQ(Entradas(dir), QStringList{QStringLiteral("project.krt")});
    EXPECT_EQ(fallo.ruta, ruta);
    EXPECT_EQ(fallo.codigo, EFBIG);
    EXPECT_TRUE(fallo.conservado);
    EXPECT_EQ(CausaDe(fallo), CausaFallo::SinEspacio);
    // With room again the same write goes through.
    ASSERT_TRUE(EscribirArchivoEntero(ruta, nuevo, &fallo));
    EXPECT_EQ(BytesDe(ruta), nuevo);
  }
}

// Each step made to fail: the file keeps what it held (or stays absent), no
// scratch file stays, and the failure carries the step's system error.
// Files of other names are written meanwhile.
TEST(Escritura, EveryFailingStepKeepsTheFile) {
  const struct {
    const char* que;
    PasoEscritura paso;
    int codigo;
    CausaFallo causa;
  } casos[] = {
      {"scratch file refused", PasoEscritura::Abrir, EACCES, CausaFallo::Protegido},
      {"content not written", PasoEscritura::Escribir, ENOSPC, CausaFallo::SinEspacio},
      {"flush refused", PasoEscritura::Vaciar, EDQUOT, CausaFallo::SinEspacio},
      {"disk error on flush", PasoEscritura::Vaciar, EIO, CausaFallo::Otra},
      {"rename refused", PasoEscritura::Renombrar, EROFS, CausaFallo::Protegido},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    for (const bool habia : {true, false}) {
      QTemporaryDir dir;
      const QString ruta = dir.filePath(QStringLiteral("GaussDir.pat"));
      if (habia) PonerBytes(ruta, kAntes);
      FallosEscritura fallos;
      fallos.Fallar(QStringLiteral("GaussDir.pat"), c.paso, c.codigo);
      FalloArchivo fallo;
      EXPECT_FALSE(EscribirArchivoEntero(ruta, "/usr/bin/g03\r\n", &fallo));
      EXPECT_EQ(fallos.fallidas, 1);
      EXPECT_EQ(fallo.codigo, c.codigo);
      EXPECT_EQ(fallo.conservado, habia);
      EXPECT_EQ(CausaDe(fallo), c.causa);
      EXPECT_EQ(BytesDe(ruta), habia ? kAntes : QByteArray("<missing>"));
      EXPECT_TRUE(EscribirArchivoEntero(dir.filePath(QStringLiteral("other.txt")), "x"));
      EXPECT_EQ(Entradas(dir).size(), habia ? 2 : 1) << Entradas(dir).join(' ').toStdString();
    }
  }
}

// The box: what failed, the file or folder, then the cause; a write that
// failed says the earlier file is kept. A folder that is gone is told as such
// whatever the system's code, and none of the other causes is given.
TEST(Escritura, TheBoxNamesTheFileAndTheCauseInEitherLanguage) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("project.krt"));
  const QString sinCarpeta = dir.filePath(QStringLiteral("deleted/project.krt"));
  PonerBytes(ruta, kAntes);
  using O = FalloArchivo::Operacion;
  const struct {
    FalloArchivo fallo;
    QList<int> mensajes;  // after the operation's message and the path
  } casos[] = {
      {FalloArchivo(O::Escribir, ruta, ENOSPC, {}, true), {2306, 2312}},
      {FalloArchivo(O::Escribir, ruta, EACCES), {2307}},
      {FalloArchivo(O::Escribir, sinCarpeta, ENOSPC, {}, true), {2304}},
      {FalloArchivo(O::CrearCarpeta, dir.filePath(QStringLiteral("new")), EROFS), {2307}},
      {FalloArchivo(O::Leer, ruta, EACCES), {2308}},
      {FalloArchivo(O::Leer, dir.filePath(QStringLiteral("gone.krt")), ENOENT), {2305}},
      {FalloArchivo(O::Leer, dir.path()), {2313}},
      {FalloArchivo(O::Borrar, ruta, EPERM), {2307}},
      {FalloArchivo(O::Escribir, ruta, EIO, QStringLiteral("Input/output error")), {2309, 2310}},
      {FalloArchivo(O::Leer, ruta, EIO), {2311}},
      // A folder standing under the name of a file to write.
      {FalloArchivo(O::Escribir, dir.path(), EISDIR, QStringLiteral("Is a directory")), {2313}},
      // A folder standing under the name of a file to remove.
      {FalloArchivo(O::Borrar, dir.path(), EISDIR, QStringLiteral("Is a directory")), {2395}},
  };
  reiniciarEstado();
  estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    OlvidarMensajes();
    for (const auto& c : casos) {
      SCOPED_TRACE(c.fallo.ruta.toStdString() + " " + std::to_string(c.mensajes.front()));
      const int operacion = 2300 + static_cast<int>(c.fallo.operacion);
      QString esperado = Mensaje(operacion) + "\n" + c.fallo.ruta + "\n\n";
      for (int m : c.mensajes) {
        ASSERT_FALSE(Mensaje(m).isEmpty()) << m;
        if (m == 2312) esperado += "\n\n";
        esperado += Mensaje(m);
        if (m == 2309) esperado += " " + c.fallo.sistema + "\n";
      }
      EXPECT_EQ(TextoErrorArchivo(c.fallo).toStdString(), esperado.toStdString());
    }
  }
  reiniciarEstado();
}

// A write whose system error is not known (the engine's, told by its last
// message) is judged by the place: a folder that refuses writing is told as
// such; a free folder leaves the advice that covers every cause.
TEST(Escritura, AnUnknownErrorIsJudgedByThePlace) {
  QTemporaryDir dir;
  const FalloArchivo fallo(FalloArchivo::Operacion::Escribir, dir.filePath(QStringLiteral("p.RES")));
  EXPECT_EQ(CausaDe(fallo), CausaFallo::Otra);
  CarpetaBloqueada bloqueo(dir.path());
  if (!bloqueo.ok) GTEST_SKIP() << "cannot make a folder read-only here";
  EXPECT_EQ(CausaDe(fallo), CausaFallo::Protegido);
}

// A symbolic link is written through: the file it leads to gets the new
// content, the link stays a link, no scratch file stays in either folder.
// Where the folder of that file refuses the write (write-protected, or its
// disk full), the box names the link, the file it leads to and that folder.
TEST(Escritura, ALinkIsWrittenThroughAndTheFolderThatRefusedIsNamed) {
  QTemporaryDir dir, otra;
  const QString enlace = dir.filePath(QStringLiteral("project.krt"));
  const QString destino = otra.filePath(QStringLiteral("real.krt"));
  PonerBytes(destino, kAntes);
  ASSERT_TRUE(QFile::link(destino, enlace));
  ASSERT_TRUE(EscribirArchivoEntero(enlace, "new"));
  EXPECT_TRUE(QFileInfo(enlace).isSymLink());
  EXPECT_EQ(QFileInfo(enlace).symLinkTarget(), destino);
  EXPECT_EQ(BytesDe(destino), "new");
  EXPECT_EQ(Entradas(dir), QStringList{QStringLiteral("project.krt")});
  EXPECT_EQ(Entradas(otra), QStringList{QStringLiteral("real.krt")});

  reiniciarEstado();
  estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
  const QString cabeza = Mensaje(2300) + "\n" + enlace + "\n" + Mensaje(2291) + " " + destino + "\n\n";
  FalloArchivo fallo;
  {
    FallosEscritura fallos;
    fallos.Fallar(QStringLiteral("project.krt"), PasoEscritura::Vaciar, ENOSPC);
    EXPECT_FALSE(EscribirArchivoEntero(enlace, "newer", &fallo));
  }
  EXPECT_EQ(fallo.ruta, enlace);
  EXPECT_EQ(fallo.destino, destino);
  EXPECT_EQ(TextoErrorArchivo(fallo), cabeza + Mensaje(2293) + "\n" + otra.path() + "\n\n" + Mensaje(2312));
  EXPECT_EQ(BytesDe(destino), "new");
  {
    CarpetaBloqueada bloqueada(otra.path());
    if (!bloqueada.ok) GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_FALSE(EscribirArchivoEntero(enlace, "newer", &fallo));
    EXPECT_EQ(CausaDe(fallo), CausaFallo::Protegido);
    EXPECT_EQ(TextoErrorArchivo(fallo), cabeza + Mensaje(2292) + "\n" + otra.path() + "\n\n" + Mensaje(2312));
  }
  EXPECT_EQ(BytesDe(destino), "new");
  EXPECT_TRUE(QFileInfo(enlace).isSymLink());
  // A link to a file that is itself write-protected keeps the common cause.
  QFile(destino).setPermissions(QFileDevice::ReadOwner);
  if (QFileInfo(destino).isWritable()) return;  // permissions do not bind root
  EXPECT_FALSE(EscribirArchivoEntero(enlace, "newer", &fallo));
  EXPECT_EQ(TextoErrorArchivo(fallo), cabeza + Mensaje(2307) + "\n\n" + Mensaje(2312));
  reiniciarEstado();
}

// Links in a loop lead to no file: a write through them is refused, the links
// stay as they are, and the box names the loop link by link. Through a link
// to a file on a read-only disk, the box says so and names the folder.
TEST(Escritura, ALinkLoopAndAReadOnlyDiskAreNamed) {
  QTemporaryDir dir, otra;
  const QString a = dir.filePath(QStringLiteral("a.krt")), b = dir.filePath(QStringLiteral("b.krt"));
  ASSERT_TRUE(QFile::link(b, a));
  ASSERT_TRUE(QFile::link(a, b));
  const QString enlace = dir.filePath(QStringLiteral("project.krt"));
  const QString destino = otra.filePath(QStringLiteral("real.krt"));
  PonerBytes(destino, kAntes);
  ASSERT_TRUE(QFile::link(destino, enlace));
  reiniciarEstado();
  estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    OlvidarMensajes();
    FalloArchivo fallo;
    EXPECT_FALSE(EscribirArchivoEntero(a, "new", &fallo));
    EXPECT_EQ(CausaDe(fallo), CausaFallo::EnlaceEnBucle);
    EXPECT_EQ(TextoErrorArchivo(fallo).toStdString(),
              (Mensaje(2300) + "\n" + a + "\n\n" + Mensaje(2392) + "\n" + a + QString::fromUtf8("\n→ ") + b +
               QString::fromUtf8("\n→ ") + a)
                  .toStdString());
    EXPECT_EQ(QFileInfo(a).symLinkTarget(), b);
    EXPECT_EQ(QFileInfo(b).symLinkTarget(), a);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("a.krt"), QStringLiteral("b.krt"), QStringLiteral("project.krt")}));
    {
      FallosEscritura fallos;
      fallos.Fallar(QStringLiteral("project.krt"), PasoEscritura::Abrir, EROFS);
      EXPECT_FALSE(EscribirArchivoEntero(enlace, "newer", &fallo));
    }
    EXPECT_EQ(TextoErrorArchivo(fallo).toStdString(),
              (Mensaje(2300) + "\n" + enlace + "\n" + Mensaje(2291) + " " + destino + "\n\n" + Mensaje(2393) + "\n" +
               otra.path() + "\n\n" + Mensaje(2312))
                  .toStdString());
    EXPECT_EQ(BytesDe(destino), kAntes);
  }
  reiniciarEstado();
}

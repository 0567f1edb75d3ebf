// Run-and-wait with small fake programs, and the calculation-running window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

#include "archivos_prueba.h"
#include "foundation/ejecutar.h"
#include "foundation/estado.h"
#include "foundation/servicios_falsos.h"

using namespace krtview;

namespace {

class Ejecutar : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override {
    reiniciarEstado();
    estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
    estado().IdiomaActual = QStringLiteral("English");
  }
  void TearDown() override { reiniciarEstado(); }

  // A fake program: a shell script in the temporary folder.
  QString script(const QString& nombre, const QByteArray& cuerpo) {
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + cuerpo + "\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return ruta;
  }
  // A file allowed to run holding the bytes given.
  QString programa(const QString& nombre, const QByteArray& bytes) {
    const QString ruta = dir.filePath(nombre);
    PonerBytes(ruta, bytes);
    QFile(ruta).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return ruta;
  }
  QByteArray leer(const QString& nombre) {
    QFile f(dir.filePath(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// The process has ended (gone, or a zombie waiting for its reaper).
bool terminado(qint64 pid) {
  QFile st(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!st.open(QIODevice::ReadOnly)) return true;
  const QByteArray s = st.readAll();
  return s.mid(s.lastIndexOf(')') + 2, 1) == "Z";
}

}  // namespace

TEST_F(Ejecutar, ExitCodesArgumentsAndInput) {
  struct Caso {
    const char* cuerpo;
    int codigo;
  };
  const Caso casos[] = {{"exit 0", 0}, {"exit 3", 3}, {"read x; exit 7", 7}};  // stdin gives end-of-file at once
  for (const auto& c : casos) {
    const auto r = EjecutarYEsperar(script("p.sh", c.cuerpo), {});
    EXPECT_TRUE(r.Iniciado) << c.cuerpo;
    EXPECT_FALSE(r.Cancelado || r.Anormal) << c.cuerpo;
    EXPECT_EQ(r.CodigoSalida, c.codigo) << c.cuerpo;
  }

  // Arguments arrive as given: no shell splits or expands them.
  const QString p = script("args.sh", "for a in \"$@\"; do echo \"<$a>\"; done > args.txt; pwd > pwd.txt");
  const auto r = EjecutarYEsperar(p, {"a b", "$HOME", "x;y", "'q'", ""}, dir.path());
  ASSERT_TRUE(r.Iniciado);
  EXPECT_EQ(leer("args.txt"), QByteArray("<a b>\n<$HOME>\n<x;y>\n<'q'>\n<>\n"));
  EXPECT_EQ(leer("pwd.txt").trimmed(), QFileInfo(dir.path()).canonicalFilePath().toUtf8());
}

// A program that does not start, or ends by a signal, names its cause; the
// cause reads in the window's language.
TEST_F(Ejecutar, FailuresNameTheirCause) {
  QFile plano(dir.filePath("plain.txt"));
  ASSERT_TRUE(plano.open(QIODevice::WriteOnly));
  plano.close();
  struct Caso {
    const char* que;
    QString programa;
    bool iniciado;
    FalloEjecucion fallo;
  };
  const Caso casos[] = {
      {"missing file", dir.filePath("missing-program"), false, FalloEjecucion::NoEncontrado},
      {"name on no folder of the PATH", QStringLiteral("krt-no-such-program"), false, FalloEjecucion::NoEncontrado},
      {"file that may not be run", dir.filePath("plain.txt"), false, FalloEjecucion::NoEjecutable},
      {"folder", dir.path(), false, FalloEjecucion::NoEjecutable},
      {"text file allowed to run", programa("text", "just some words\n"), false, FalloEjecucion::NoPrograma},
      {"script without its interpreter", programa("lost.sh", "#!/no/such/shell\nexit 0\n"), false,
       FalloEjecucion::NoPrograma},
      {"ended by a signal", script("kill.sh", "kill -KILL $$"), true, FalloEjecucion::Senal},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto r = EjecutarYEsperar(c.programa, {});
    EXPECT_EQ(r.Iniciado, c.iniciado);
    EXPECT_EQ(r.Anormal, c.iniciado);
    EXPECT_EQ(r.Fallo, c.fallo);
    EXPECT_FALSE(EjecucionEnCurso());
  }

  // Each cause has a text of its own in each language.
  const FalloEjecucion causas[] = {FalloEjecucion::Ocupado,    FalloEjecucion::NoEncontrado,
                                   FalloEjecucion::NoEjecutable, FalloEjecucion::NoPrograma,
                                   FalloEjecucion::NoIniciado,  FalloEjecucion::Senal};
  QSet<QString> textos;
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    for (FalloEjecucion f : causas) textos.insert(TextoFalloEjecucion(f));
    EXPECT_TRUE(TextoFalloEjecucion(FalloEjecucion::Ninguno).isEmpty());
  }
  EXPECT_EQ(textos.size(), 12);
  EXPECT_FALSE(textos.contains(QString()));
}

// What keeps a program from starting is found before it is started: a file
// that is no program for this computer among it, so that a caller changes
// nothing for a run that cannot begin.
TEST_F(Ejecutar, AFileThatIsNoProgramIsFoundBeforeItStarts) {
  QByteArray otraMaquina = BytesDe(QStringLiteral(KRT_ENGINE_EXE));
  ASSERT_GT(otraMaquina.size(), 20);
  otraMaquina[18] = static_cast<char>(otraMaquina[18] ^ 0x7F);  // another e_machine
  QByteArray biblioteca = BytesDe(QStringLiteral(KRT_ENGINE_EXE));
  biblioteca[16] = 1;  // a relocatable object, no program
  biblioteca[17] = 0;
  // The engine naming a loader that is not there (its name one letter off).
  QByteArray sinCargador = BytesDe(QStringLiteral(KRT_ENGINE_EXE));
  const qsizetype cargador = sinCargador.left(4096).indexOf("/ld-");
  ASSERT_GT(cargador, 0) << "the engine names no loader";
  sinCargador[cargador + 4] = 'X';
  // An interpreter the system finds from the working folder.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("bin")));
  ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sh"), dir.filePath(QStringLiteral("bin/sh"))));
  const struct {
    const char* que;
    QString programa;
    FalloEjecucion fallo;
  } casos[] = {
      {"a program whose loader is missing", programa("noloader", sinCargador), FalloEjecucion::NoPrograma},
      {"a script naming its interpreter by a path from the working folder",
       programa("rel.sh", "#!bin/sh\nexit 0\n"), FalloEjecucion::Ninguno},
      {"the engine", QStringLiteral(KRT_ENGINE_EXE), FalloEjecucion::Ninguno},
      {"a shell script", script("p.sh", "exit 0"), FalloEjecucion::Ninguno},
      {"a script naming its interpreter with blanks and arguments", programa("a.sh", "#!  /bin/sh -e\nexit 0\n"),
       FalloEjecucion::Ninguno},
      {"a text file allowed to run", programa("text", "VEQ-KRT engine notes\n"), FalloEjecucion::NoPrograma},
      {"an empty file allowed to run", programa("empty", ""), FalloEjecucion::NoPrograma},
      {"a script whose interpreter is missing", programa("lost.sh", "#!/no/such/shell\n"), FalloEjecucion::NoPrograma},
      {"a script whose interpreter is a text file", programa("via.sh", "#!" + dir.filePath("text").toUtf8() + "\n"),
       FalloEjecucion::NoPrograma},
      {"a program built for another machine", programa("other", otraMaquina), FalloEjecucion::NoPrograma},
      {"an object file", programa("object", biblioteca), FalloEjecucion::NoPrograma},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(FalloAntesDeIniciar(c.programa, dir.path()), c.fallo);
    // The system agrees.
    const auto r = EjecutarYEsperar(c.programa, {QStringLiteral("--version")}, dir.path());
    EXPECT_EQ(r.Iniciado, c.fallo == FalloEjecucion::Ninguno);
  }
}

// An ELF file is a program of this computer only when it is one, whole, built
// for this machine: a shared library allowed to run, the C library among them
// (which names a loader), is none, nor is a program cut short or one of
// another word size or byte order. Programs, position-independent or not,
// pass. Checked on real files of the system.
TEST_F(Ejecutar, SharedLibrariesAndProgramsCutShortAreNoPrograms) {
  const QString libc = BibliotecaDe(reinterpret_cast<const void*>(&::getpid));
  const QString qtCore = BibliotecaDe(reinterpret_cast<const void*>(&::qVersion));
  ASSERT_FALSE(libc.isEmpty());
  ASSERT_FALSE(qtCore.isEmpty());
  const QByteArray ls = BytesDe(QStringLiteral("/bin/ls"));
  ASSERT_GT(ls.size(), 8192);
  // The loader the engine names, a shared library of its own.
  const QByteArray motor = BytesDe(QStringLiteral(KRT_ENGINE_EXE));
  const qsizetype cargador = motor.left(4096).indexOf("/ld-");
  ASSERT_GT(cargador, 0);
  const qsizetype inicioCargador = motor.lastIndexOf('\0', cargador) + 1;
  const QString rutaCargador = QString::fromLatin1(motor.mid(inicioCargador, motor.indexOf('\0', cargador) - inicioCargador));
  // /bin/ls as a position-independent program linked before the linker
  // marked such programs (its DT_FLAGS_1 entry made another tag): it names
  // its loader and bears no library's name.
  QByteArray lsSinMarca = ls;
  const QByteArray flags1("\xfb\xff\xff\x6f\0\0\0\0", 8);
  const qsizetype marca = lsSinMarca.indexOf(flags1);
  if (marca >= 0) lsSinMarca.replace(marca, 8, QByteArray("\x15\0\0\0\0\0\0\0", 8));  // DT_DEBUG
  QByteArray otraClase = motor, otroOrden = motor;
  otraClase[4] = 1;
  otroOrden[5] = 2;
  const struct {
    const char* que;
    QString programa;
    FalloEjecucion fallo;
  } casos[] = {
      {"a position-independent program (/bin/ls)", QStringLiteral("/bin/ls"), FalloEjecucion::Ninguno},
      {"the engine", QStringLiteral(KRT_ENGINE_EXE), FalloEjecucion::Ninguno},
      {"a position-independent program not marked so", programa("ls-unmarked", lsSinMarca), FalloEjecucion::Ninguno},
      {"a copy of the C library", programa("libc.so", BytesDe(libc)), FalloEjecucion::NoPrograma},
      {"a copy of a library naming no loader", programa("libcore.so", BytesDe(qtCore)), FalloEjecucion::NoPrograma},
      {"a copy of the loader", programa("ld.so", BytesDe(rutaCargador)), FalloEjecucion::NoPrograma},
      {"a program cut after its headers", programa("ls-4096", ls.left(4096)), FalloEjecucion::NoPrograma},
      {"a program cut inside its header", programa("ls-40", ls.left(40)), FalloEjecucion::NoPrograma},
      {"a program of the other word size", programa("class", otraClase), FalloEjecucion::NoPrograma},
      {"a program of the other byte order", programa("order", otroOrden), FalloEjecucion::NoPrograma},
      {"a shell script", script("p.sh", "exit 0"), FalloEjecucion::Ninguno},
      {"a script whose interpreter is a shared library", programa("lib.sh", "#!" + libc.toUtf8() + "\n"),
       FalloEjecucion::NoPrograma},
  };
  EXPECT_GE(marca, 0) << "/bin/ls bears no DT_FLAGS_1";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(FalloAntesDeIniciar(c.programa, dir.path()), c.fallo);
  }
}

TEST_F(Ejecutar, EventLoopRunsDuringTheWaitAndOneProgramRunsAtATime) {
  Temporizador t;  // production clock
  int ticks = 0;
  ResultadoEjecucion segunda;
  bool enCursoDurante = false, intentada = false;
  // The program waits for a file that a tick writes once the second program
  // has been tried: both happen during the wait, however slow the machine.
  QObject::connect(&t, &Temporizador::Timer, [&] {
    QFile go(dir.filePath("go"));
    if (++ticks > 1 && intentada && !go.exists()) {
      EXPECT_TRUE(go.open(QIODevice::WriteOnly));
    }
  });
  t.SetInterval(20);
  t.SetEnabled(true);
  QTimer::singleShot(50, [&] {
    enCursoDurante = EjecucionEnCurso();
    segunda = EjecutarYEsperar(script("other.sh", "exit 0"), {});
    intentada = true;
  });
  // Without the file it gives up after a minute or more, with another code.
  const auto r = EjecutarYEsperar(
      script("slow.sh", "n=0; until [ -e go ]; do [ $n -ge 6000 ] && exit 5; n=$((n+1)); sleep 0.01; done; exit 4"), {},
      dir.path());
  t.SetEnabled(false);
  EXPECT_TRUE(r.Iniciado);
  EXPECT_EQ(r.CodigoSalida, 4);
  EXPECT_GT(ticks, 0);
  EXPECT_TRUE(enCursoDurante);
  EXPECT_FALSE(segunda.Iniciado);
  EXPECT_EQ(segunda.Fallo, FalloEjecucion::Ocupado);
  EXPECT_FALSE(EjecucionEnCurso());
  EXPECT_FALSE(DetenerEjecucion());  // nothing left to stop
}

TEST_F(Ejecutar, CancelButtonEndsTheChildAndWhatItStarted) {
  QWidget principal;
  auto* ventana = new frmmensaje(&principal);
  ventana->show();
  EXPECT_FALSE(principal.isEnabled());
  // Cancel is pressed once the child has started its own child, however
  // long that takes.
  QTimer vigilante;
  QObject::connect(&vigilante, &QTimer::timeout, [&] {
    if (!leer("child.pid").endsWith('\n')) return;
    vigilante.stop();
    QTest::mouseClick(ventana->btcancelar, Qt::LeftButton);
  });
  vigilante.start(10);
  const auto r = EjecutarYEsperar(script("hang.sh", "sleep 600 & echo $! > child.pid; wait"), {}, dir.path());
  EXPECT_TRUE(r.Iniciado);
  EXPECT_TRUE(r.Cancelado);
  EXPECT_TRUE(r.Anormal);
  const qint64 nieto = leer("child.pid").trimmed().toLongLong();
  ASSERT_GT(nieto, 0);
  // The grandchild's own end is ten minutes away: only the kill ends it
  // within this deadline.
  EXPECT_TRUE(QTest::qWaitFor([&] { return terminado(nieto); }, 60000));
  if (!terminado(nieto)) ::kill(static_cast<pid_t>(nieto), SIGKILL);
  delete ventana;
  EXPECT_TRUE(principal.isEnabled());
}

TEST_F(Ejecutar, RunningWindowClimbsWrapsAndClosesTwoSecondsAfterTheEnd) {
  ServiciosFalsos f;
  QWidget principal;
  QPointer<frmmensaje> v = new frmmensaje(&principal);
  v->show();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Calculation in progress"));
  EXPECT_EQ(v->btcancelar->text(), QStringLiteral("Cancel"));
  EXPECT_FALSE(principal.isEnabled());
  const std::pair<int, int> barra[] = {{1000, 10}, {4000, 50}, {5000, 100}, {1000, 10}};
  for (const auto& [ms, valor] : barra) {
    f.AvanzarReloj(ms);
    EXPECT_EQ(v->ProgressBar1->value(), valor);
  }
  v->Terminado();
  f.AvanzarReloj(1000);
  ASSERT_FALSE(v.isNull());
  EXPECT_EQ(v->ProgressBar1->value(), 100);
  EXPECT_FALSE(principal.isEnabled());
  f.AvanzarReloj(500);
  EXPECT_EQ(v->ProgressBar1->value(), 100);  // the climbing has stopped
  f.AvanzarReloj(500);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(v.isNull());
  EXPECT_TRUE(principal.isEnabled());

  // Closed another way, it enables the main window too.
  QPointer<frmmensaje> w = new frmmensaje(&principal);
  EXPECT_FALSE(principal.isEnabled());
  w->close();
  EXPECT_TRUE(principal.isEnabled());
}

#include "foundation/ejecutar.h"

#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include "foundation/idiomas.h"
#include "foundation/ventanas.h"

namespace krtview {

namespace {
QProcess* enCurso = nullptr;
bool cancelado = false;

// What an ELF header says of the computer a program was built for, and of
// how it starts.
struct CabeceraElf {
  int clase = 0;    // 1: 32 bits, 2: 64 bits
  int orden = 0;    // byte order: 1 little end first, 2 big
  int tipo = 0;     // 2: a program, 3: a position-independent program or a shared library
  int maquina = 0;
  QString interprete;  // the loader a dynamically linked program names; "" for none
  bool marcaPrograma = false;  // its dynamic section marks it a position-independent program
  bool nombreBiblioteca = false;  // its dynamic section gives it a library's name (DT_SONAME)
};

// The header of the ELF file f (already checked to begin with the ELF mark),
// with the loader it names and what its dynamic section says of it; nullopt
// when the header is cut short or makes no sense, or when the file is cut
// short of what it loads.
std::optional<CabeceraElf> LeerCabeceraElf(QFile& f) {
  f.seek(0);
  const QByteArray c = f.read(64);
  if (c.size() < 52) return std::nullopt;
  CabeceraElf e;
  e.clase = c[4];
  e.orden = c[5];
  if ((e.clase != 1 && e.clase != 2) || (e.orden != 1 && e.orden != 2)) return std::nullopt;
  if (e.clase == 2 && c.size() < 64) return std::nullopt;
  const auto numero = [&e](const QByteArray& b, qsizetype en, int bytes) {
    quint64 v = 0;
    for (int k = 0; k < bytes; ++k) {
      const auto u = static_cast<quint64>(static_cast<unsigned char>(b[en + (e.orden == 1 ? bytes - 1 - k : k)]));
      v = v << 8 | u;
    }
    return v;
  };
  const bool largo = e.clase == 2;
  const quint64 tamArchivo = static_cast<quint64>(f.size());
  e.tipo = static_cast<int>(numero(c, 16, 2));
  e.maquina = static_cast<int>(numero(c, 18, 2));
  const quint64 inicioCabeceras = largo ? numero(c, 32, 8) : numero(c, 28, 4);
  const quint64 tamCabecera = numero(c, largo ? 54 : 42, 2);
  const quint64 cabeceras = numero(c, largo ? 56 : 44, 2);
  if (tamCabecera < (largo ? 56u : 32u) || cabeceras > 512) return std::nullopt;
  // The program headers: PT_LOAD (1) the parts loaded, which the file must
  // hold whole; PT_DYNAMIC (2) the dynamic section; PT_INTERP (3) the loader.
  bool carga = false;
  quint64 dinamicaDesde = 0, dinamicaBytes = 0;
  for (quint64 i = 0; i < cabeceras; ++i) {
    if (!f.seek(static_cast<qint64>(inicioCabeceras + i * tamCabecera))) return std::nullopt;
    const QByteArray ph = f.read(static_cast<qint64>(tamCabecera));
    if (ph.size() < static_cast<qsizetype>(tamCabecera)) return std::nullopt;
    const quint64 tipo = numero(ph, 0, 4);
    const quint64 desde = largo ? numero(ph, 8, 8) : numero(ph, 4, 4);
    const quint64 bytes = largo ? numero(ph, 32, 8) : numero(ph, 16, 4);
    if (tipo == 1) {
      if (bytes > 0 && (desde > tamArchivo || bytes > tamArchivo - desde)) return std::nullopt;
      carga = true;
    } else if (tipo == 2) {
      dinamicaDesde = desde;
      dinamicaBytes = bytes;
    } else if (tipo == 3 && e.interprete.isEmpty()) {
      if (bytes == 0 || bytes > 4096 || !f.seek(static_cast<qint64>(desde))) return std::nullopt;
      const QByteArray ruta = f.read(static_cast<qint64>(bytes));
      e.interprete = QFile::decodeName(ruta.left(ruta.indexOf('\0') >= 0 ? ruta.indexOf('\0') : ruta.size()));
      if (e.interprete.isEmpty()) return std::nullopt;
    }
  }
  if (!carga) return std::nullopt;
  // The dynamic section: DT_SONAME (14), and DT_FLAGS_1 (0x6ffffffb) with
  // DF_1_PIE (0x08000000), up to DT_NULL (0).
  if (dinamicaBytes > 0) {
    const int ancho = largo ? 8 : 4;
    if (dinamicaDesde > tamArchivo || dinamicaBytes > tamArchivo - dinamicaDesde ||
        !f.seek(static_cast<qint64>(dinamicaDesde)))
      return std::nullopt;
    const QByteArray d = f.read(static_cast<qint64>(std::min<quint64>(dinamicaBytes, 1 << 20)));
    for (qsizetype en = 0; en + 2 * ancho <= d.size(); en += 2 * ancho) {
      const quint64 etiqueta = numero(d, en, ancho);
      if (etiqueta == 0) break;
      if (etiqueta == 14) e.nombreBiblioteca = true;
      if (etiqueta == 0x6ffffffb && (numero(d, en + ancho, ancho) & 0x08000000u) != 0) e.marcaPrograma = true;
    }
  }
  return e;
}

// The ELF file is a program, not a shared library: a program of fixed
// addresses (static or naming its loader), or a position-independent one,
// which its dynamic section marks so, or which names its loader and gives
// itself no library's name. A shared library (a copy of the C library
// included, which names a loader but bears a library's name) is no program.
bool EsProgramaElf(const CabeceraElf& e) {
  if (e.tipo == 2) return true;
  if (e.tipo != 3) return false;
  return e.marcaPrograma || (!e.interprete.isEmpty() && !e.nombreBiblioteca);
}

// This computer runs programs built for the machine of this very program,
// and, beside a 64-bit one, those of its 32-bit sibling (where the loader
// they name is installed).
bool MaquinaQueCorre(const CabeceraElf& e, const CabeceraElf& propia) {
  if (e.orden != propia.orden) return false;
  if (e.maquina == propia.maquina && e.clase == propia.clase) return true;
  constexpr int kX86 = 3, kX86_64 = 62, kArm = 40, kAarch64 = 183;
  return e.clase == 1 && ((propia.maquina == kX86_64 && e.maquina == kX86) ||
                          (propia.maquina == kAarch64 && e.maquina == kArm));
}

// The file ruta is one the system runs: a program built for this computer
// (an ELF program, no shared library, of this program's own machine, or of
// its 32-bit sibling, whole, whose loader, when it names one, is there), or a script whose "#!" line
// names an interpreter that is itself one (scripts may name scripts, a few
// levels deep, as the system allows). A file this program may not read, and
// an interpreter named by a relative path, are left to the system to judge.
bool FormatoEjecutable(const QString& ruta, int nivel = 0) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return true;
  const QByteArray inicio = f.read(256);
  if (inicio.startsWith("\x7f" "ELF")) {
    const auto e = LeerCabeceraElf(f);
    if (!e || !EsProgramaElf(*e)) return false;
    QFile propio(QStringLiteral("/proc/self/exe"));
    const auto p = propio.open(QIODevice::ReadOnly) ? LeerCabeceraElf(propio) : std::nullopt;
    if (p && !MaquinaQueCorre(*e, *p)) return false;
    return e->interprete.isEmpty() || QFileInfo(e->interprete).isFile();
  }
  if (!inicio.startsWith("#!") || nivel >= 4) return false;
  // The interpreter: the first word after "#!" (blanks before it allowed).
  QByteArray linea = inicio.mid(2);
  if (const qsizetype fin = linea.indexOf('\n'); fin >= 0) linea.truncate(fin);
  linea = linea.trimmed();
  qsizetype blanco = 0;
  while (blanco < linea.size() && linea[blanco] != ' ' && linea[blanco] != '\t') ++blanco;
  const QString interprete = QFile::decodeName(linea.left(blanco));
  if (interprete.isEmpty()) return false;
  const QFileInfo i(interprete);
  if (!i.isAbsolute()) return true;
  if (!i.isFile() || !i.isExecutable()) return false;
  return FormatoEjecutable(interprete, nivel + 1);
}

// Why programa, run in carpetaTrabajo, could not be started: a name without
// a folder is looked for on the PATH, a relative path from the working folder.
FalloEjecucion CausaNoIniciado(const QString& programa, const QString& carpetaTrabajo) {
  const QDir desde(carpetaTrabajo.isEmpty() ? QDir::currentPath() : carpetaTrabajo);
  const QString ruta = programa.contains(QLatin1Char('/')) ? desde.absoluteFilePath(programa)
                                                           : QStandardPaths::findExecutable(programa);
  const QFileInfo archivo(ruta);
  if (ruta.isEmpty() || !archivo.exists()) return FalloEjecucion::NoEncontrado;
  if (!archivo.isFile() || !archivo.isExecutable()) return FalloEjecucion::NoEjecutable;
  if (!FormatoEjecutable(ruta)) return FalloEjecucion::NoPrograma;
  return FalloEjecucion::NoIniciado;
}
}  // namespace

FalloEjecucion FalloAntesDeIniciar(const QString& programa, const QString& carpetaTrabajo) {
  const FalloEjecucion f = CausaNoIniciado(programa, carpetaTrabajo);
  return f == FalloEjecucion::NoIniciado ? FalloEjecucion::Ninguno : f;
}

QString TextoFalloEjecucion(FalloEjecucion f) {
  switch (f) {
    case FalloEjecucion::Ninguno: break;
    case FalloEjecucion::Ocupado: return Mensaje(1540);
    case FalloEjecucion::NoEncontrado: return Mensaje(1541);
    case FalloEjecucion::NoEjecutable: return Mensaje(1542);
    case FalloEjecucion::NoPrograma: return Mensaje(2840);
    case FalloEjecucion::NoIniciado: return Mensaje(1543);
    case FalloEjecucion::Senal: return Mensaje(1544);
  }
  return QString();
}

ResultadoEjecucion EjecutarYEsperar(const QString& programa, const QStringList& argumentos,
                                    const QString& carpetaTrabajo) {
  ResultadoEjecucion r;
  if (enCurso) {
    r.Fallo = FalloEjecucion::Ocupado;
    return r;
  }
  QProcess p;
  p.setProgram(programa);
  p.setArguments(argumentos);
  if (!carpetaTrabajo.isEmpty()) p.setWorkingDirectory(carpetaTrabajo);
  p.setStandardInputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  // Read as it comes, so that the program never waits on a full pipe.
  auto leerSalida = [&p, &r] {
    r.Salida += p.readAllStandardOutput();
    if (r.Salida.size() > kColaSalida) r.Salida.remove(0, r.Salida.size() - kColaSalida);
  };
  QObject::connect(&p, &QProcess::readyReadStandardOutput, leerSalida);
  // Its own process group, so that stopping it reaches what it started too.
  // Being outside our group, nothing that ends this program reaches it: it
  // is killed when this program ends, however it ends (else a run left
  // behind would go on writing into a project folder that a new run uses).
  // A parent gone before the signal was set leaves the child orphaned
  // already: it ends at once. Only async-signal-safe calls here.
  const pid_t padre = ::getpid();
  p.setChildProcessModifier([padre] {
    ::setpgid(0, 0);
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != padre) ::_exit(127);
  });

  QEventLoop espera;
  QObject::connect(&p, &QProcess::finished, &espera, &QEventLoop::quit);
  p.start();
  if (!p.waitForStarted(-1)) {
    r.Fallo = CausaNoIniciado(programa, carpetaTrabajo);
    return r;
  }
  r.Iniciado = true;
  enCurso = &p;
  cancelado = false;
  if (p.state() != QProcess::NotRunning) espera.exec();
  enCurso = nullptr;
  leerSalida();
  r.Cancelado = cancelado;
  cancelado = false;
  if (p.exitStatus() == QProcess::CrashExit) {
    r.Anormal = true;
    r.Fallo = FalloEjecucion::Senal;
  } else {
    r.CodigoSalida = p.exitCode();
  }
  return r;
}

bool EjecucionEnCurso() { return enCurso != nullptr; }

bool DetenerEjecucion() {
  if (!enCurso || enCurso->state() == QProcess::NotRunning) return false;
  cancelado = true;
  const qint64 pid = enCurso->processId();
  if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
  enCurso->kill();
  return true;
}

// ---- frmmensaje ----

frmmensaje::frmmensaje(QWidget* principal) : QWidget(nullptr), principal_(principal) {
  setObjectName(QStringLiteral("frmmensaje"));
  PonerDueno(this, principal);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Mensaje(1109));
  Label1 = new QLabel(Mensaje(1109), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  btcancelar = new QPushButton(Mensaje(1039), this);
  btcancelar->setObjectName(QStringLiteral("btcancelar"));
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(Label1);
  capa->addWidget(ProgressBar1);
  capa->addWidget(btcancelar, 0, Qt::AlignRight);
  Timer1 = new Temporizador(this);
  Timer2 = new Temporizador(this);
  connect(Timer1, &Temporizador::Timer, this, &frmmensaje::Timer1_Timer);
  connect(Timer2, &Temporizador::Timer, this, &frmmensaje::Timer2_Timer);
  connect(btcancelar, &QPushButton::clicked, this, &frmmensaje::btcancelar_Click);

  if (principal_) principal_->setEnabled(false);
  Timer1->SetInterval(1000);
  Timer1->SetEnabled(true);
  Timer2->SetInterval(1000);
  contador_ = 0;
}

frmmensaje::~frmmensaje() { descargar(); }

void frmmensaje::Terminado() {
  Timer2->SetEnabled(true);
  btcancelar->setEnabled(false);
}

void frmmensaje::Timer1_Timer() {
  if (ProgressBar1->value() >= 100) ProgressBar1->setValue(0);
  ProgressBar1->setValue(ProgressBar1->value() + 10);
}

void frmmensaje::Timer2_Timer() {
  Timer1->SetEnabled(false);
  ProgressBar1->setValue(100);
  if (contador_ == 1) {
    if (principal_) principal_->setEnabled(true);
    Timer2->SetEnabled(false);
    close();
    return;
  }
  contador_ = 1;
}

void frmmensaje::btcancelar_Click() {
  btcancelar->setEnabled(false);
  DetenerEjecucion();
}

void frmmensaje::closeEvent(QCloseEvent* e) {
  descargar();
  e->accept();
}

void frmmensaje::descargar() {
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  if (principal_) principal_->setEnabled(true);
}

}  // namespace krtview

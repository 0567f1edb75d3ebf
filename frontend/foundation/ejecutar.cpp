#include "foundation/ejecutar.h"

#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include "foundation/idiomas.h"
#include "foundation/ventanas.h"

namespace krtview {

namespace {
QProcess* enCurso = nullptr;
bool cancelado = false;

// The first bytes of a file; empty when it cannot be read.
QByteArray Inicio(const QString& ruta, qint64 n) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// The marks of an ELF header that say for which computer it was built: its
// class (32 or 64 bits), byte order and machine. The type (program or shared
// object) is checked apart.
QByteArray MaquinaElf(const QByteArray& cabecera) {
  return cabecera.size() < 20 ? QByteArray() : cabecera.mid(4, 2) + cabecera.mid(18, 2);
}

// The file ruta is one the system runs: a program built for this computer
// (an ELF file of the class, byte order and machine of this program's own),
// or a script whose "#!" line names an interpreter that is itself one
// (scripts may name scripts, a few levels deep, as the system allows). A
// file this program may not read is left to the system to judge.
bool FormatoEjecutable(const QString& ruta, int nivel = 0) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return true;
  const QByteArray inicio = f.read(256);
  if (inicio.startsWith("\x7f" "ELF")) {
    if (inicio.size() < 20) return false;
    // e_type, in the file's own byte order: 2 a program, 3 a position-independent one.
    const auto b16 = static_cast<unsigned char>(inicio[16]), b17 = static_cast<unsigned char>(inicio[17]);
    const int tipo = inicio[5] == 2 ? (b16 << 8 | b17) : (b17 << 8 | b16);
    if (tipo != 2 && tipo != 3) return false;
    const QByteArray propia = MaquinaElf(Inicio(QStringLiteral("/proc/self/exe"), 20));
    return propia.isEmpty() || MaquinaElf(inicio) == propia;
  }
  if (!inicio.startsWith("#!") || nivel >= 4) return false;
  // The interpreter: the first word after "#!" (blanks before it allowed).
  QByteArray linea = inicio.mid(2);
  if (const qsizetype fin = linea.indexOf('\n'); fin >= 0) linea.truncate(fin);
  linea = linea.trimmed();
  const qsizetype blanco = linea.indexOf(' ') >= 0 ? linea.indexOf(' ') : linea.indexOf('\t');
  const QString interprete = QFile::decodeName(blanco >= 0 ? linea.left(blanco) : linea);
  const QFileInfo i(interprete);
  if (interprete.isEmpty() || !i.isAbsolute() || !i.isFile() || !i.isExecutable()) return false;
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

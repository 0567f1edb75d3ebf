// Run-and-wait of an outside program (the engine, the quantum-chemistry
// program), and the window shown while a calculation runs.
//
//   ResultadoEjecucion r = EjecutarYEsperar(motor, {rutaDat});
//   if (!r.Iniciado) { report TextoFalloEjecucion(r.Fallo); do not read any result file; }
//   else if (r.Cancelado) { the user stopped it }
//   else use r.CodigoSalida
//
// The program gets its arguments as a list (no shell, no command line to
// split), stdin on the null device (a program that waits for a key press
// reads end-of-file instead of hanging), stderr discarded; the end of what it
// writes to stdout is kept (the engine's last words when it could write no
// report: setup/resultado_corrida.h), the rest discarded as it comes. The
// call returns when the child has ended; meanwhile the event loop runs, so
// timers tick and enabled buttons work. One program runs at a time. The
// child runs in a process group of its own and is killed when this program
// ends, also when it is killed or crashes.
#pragma once

#include <QByteArray>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "foundation/servicios.h"

namespace krtview {

// Why a program did not start, or how it ended abnormally.
enum class FalloEjecucion {
  Ninguno,
  Ocupado,       // another program started by EjecutarYEsperar still runs
  NoEncontrado,  // no file at the program's path
  NoEjecutable,  // the file is a folder, or may not be run
  NoPrograma,    // the file is no program this computer runs: neither one built
                 // for it (a shared library is none, nor is a program cut
                 // short) nor a script whose interpreter is there
  NoIniciado,    // the system refused to start it for another reason
  Senal,         // ended by a signal: a crash, a kill, or DetenerEjecucion()
};

// How much of a program's standard output a run keeps, from its end.
constexpr qsizetype kColaSalida = 16 * 1024;

struct ResultadoEjecucion {
  bool Iniciado = false;   // the program was started
  bool Cancelado = false;  // ended by DetenerEjecucion()
  bool Anormal = false;    // ended by a signal (crash, or cancelled)
  int CodigoSalida = 0;    // exit code of a normal end
  QByteArray Salida;       // the last kColaSalida bytes the program wrote to stdout
  FalloEjecucion Fallo = FalloEjecucion::Ninguno;
};

// The cause in the window's language, to follow the box that reports the
// failure: a start failure as the end of a sentence that ends in ":"
// ("the program file was not found."), an abnormal end as a sentence of its
// own. "" for Ninguno.
QString TextoFalloEjecucion(FalloEjecucion f);

// What keeps programa, run in carpetaTrabajo, from being started, found
// without starting it: NoEncontrado (no file at its path), NoEjecutable (a
// folder, or no permission to run it), NoPrograma (it is neither a whole
// program of this computer's kind, a shared library being none, nor a file
// whose "#!" line names an interpreter that is there and may be run), else
// Ninguno. A caller checks
// it before it changes anything for the run.
FalloEjecucion FalloAntesDeIniciar(const QString& programa, const QString& carpetaTrabajo = QString());

// Starts programa with argumentos in carpetaTrabajo ("" = the current folder)
// and waits for it to end while the event loop runs.
ResultadoEjecucion EjecutarYEsperar(const QString& programa, const QStringList& argumentos,
                                    const QString& carpetaTrabajo = QString());

// A program started by EjecutarYEsperar is still running.
bool EjecucionEnCurso();

// Ends the running program started by EjecutarYEsperar, with every process it
// started in turn (and nothing else); true when there was one. The wait then
// returns with Cancelado set.
bool DetenerEjecucion();

// The small window shown while a calculation runs. It disables the main
// window from its creation until it closes (however it closes), shows a bar
// that climbs by 10 every second and wraps after 100, and closes itself about
// two seconds after Terminado(). Its Cancel button ends the running program.
// It deletes itself when it closes.
class frmmensaje : public QWidget {
  Q_OBJECT
 public:
  explicit frmmensaje(QWidget* principal = nullptr);
  ~frmmensaje() override;

  // The run has ended.
  void Terminado();

  QLabel* Label1;
  QProgressBar* ProgressBar1;
  QPushButton* btcancelar;
  Temporizador* Timer1;
  Temporizador* Timer2;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Timer1_Timer();
  void Timer2_Timer();
  void btcancelar_Click();
  void descargar();
  int contador_ = 0;
  QPointer<QWidget> principal_;
};

}  // namespace krtview

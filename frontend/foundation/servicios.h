// Services of the desktop that a test must be able to answer or observe:
// message boxes, the input box, file dialogs, opening a document or a web
// address, the clipboard, the printer, starting programs and the clock that
// drives the timers.
//
// Usage in windows and modules:
//   #include "foundation/servicios.h"
//   using namespace krtview;
//   if (servicios().MsgBox(texto, mb::YesNo + mb::Question, titulo) == mb::Yes) ...
//   auto nombre = servicios().InputBox(pregunta, titulo, "");   // nullopt = Cancel
//   servicios().InputBox(pregunta, titulo, "", "Taken:", {"a", "b"});  // with a list
//   QString f = servicios().AbrirArchivo(titulo, carpeta, "Gaussian input (*.gjf);;All files (*)");
//   servicios().AbrirDocumento(ruta);         // also "http://..." addresses
//   servicios().Beep();                       // refused key press
//   servicios().Nota(campo, por_que);         // its words, beside the field
//   auto p = servicios().NuevaImpresora();    // see foundation/impresora.h
//   Temporizador t; t.SetInterval(1000); t.SetEnabled(true);
//   QObject::connect(&t, &Temporizador::Timer, ...);   // instead of QTimer
//
// Usage in tests (see foundation/servicios_falsos.h):
//   ServiciosFalsos falsos;                   // installed until it goes out of scope
//   falsos.respuestasMsgBox.push_back(mb::No);
//   ... run the code ...
//   EXPECT_EQ(falsos.mensajes.at(0).texto, "...");
//   falsos.AvanzarReloj(1000);                // fires due timers
//
// Production code never creates QMessageBox, QInputDialog, QFileDialog,
// QDesktopServices, QClipboard, QPrinter or QTimer for these purposes
// directly: it goes through servicios() so that tests stay headless and
// non-blocking. Run-and-wait of a child process lives in foundation/ejecutar.h.
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

#include "foundation/impresora.h"

class QWidget;

namespace krtview {

// Message-box styles (buttons + icon, added together) and answers, with the
// classic numeric values.
namespace mb {
enum Estilo : int {
  OKOnly = 0,
  OKCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
  Critical = 16,
  Question = 32,
  Exclamation = 48,
  Information = 64,
};
enum Respuesta : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
}  // namespace mb

// A timer with an interval in milliseconds and an enabled state; it emits
// Timer() every interval while enabled and the interval is above 0. Its
// clock is the installed service, so tests move time by hand.
class Temporizador : public QObject {
  Q_OBJECT
 public:
  explicit Temporizador(QObject* parent = nullptr);
  ~Temporizador() override;

  int Interval() const { return intervalo_; }
  bool Enabled() const { return habilitado_; }
  // Setting either restarts the count from now (as the classic timer does).
  void SetInterval(int ms);
  void SetEnabled(bool on);
  // Ticking: enabled and an interval above 0.
  bool Activo() const { return habilitado_ && intervalo_ > 0; }

  // Called by the clock service when the interval has passed.
  void Disparar() { emit Timer(); }
  // The Qt timer the production clock uses.
  QTimer& TimerQt() { return qt_; }

 signals:
  void Timer();

 private:
  void actualizar();
  int intervalo_ = 0;
  bool habilitado_ = false;
  QTimer qt_;
};

class Servicios {
 public:
  virtual ~Servicios() = default;

  // Message box: the text, the style (mb::Estilo sum) and the title; returns
  // the answer (mb::Respuesta).
  virtual int MsgBox(const QString& texto, int estilo, const QString& titulo) = 0;
  // Input box: the answer (possibly empty), or nullopt when cancelled. The
  // items of lista, when there are any, are shown under the question in a
  // scrolling list, one a line, below their heading (encabezado).
  virtual std::optional<QString> InputBox(const QString& pregunta, const QString& titulo, const QString& inicial,
                                          const QString& encabezado = QString(), const QStringList& lista = {}) = 0;
  // File dialogs; filtro in Qt's form ("Text (*.txt);;All files (*)").
  // The chosen path, or "" when cancelled. The save dialog gives a name
  // typed without an extension the filter's first one.
  virtual QString AbrirArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) = 0;
  virtual QString GuardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) = 0;

  // Opens a document with the desktop's viewer, or a web address
  // ("http://", "https://", "mailto:") in the browser. False on failure.
  virtual bool AbrirDocumento(const QString& rutaODireccion) = 0;

  // Clipboard.
  virtual void PortapapelesVaciar() = 0;
  virtual void PortapapelesPonerImagen(const QImage& imagen) = 0;
  virtual void PortapapelesPonerTexto(const QString& texto) = 0;
  virtual QString PortapapelesTexto() = 0;

  // A new print job on the default printer (a PDF file when none is set).
  virtual std::unique_ptr<Impresora> NuevaImpresora() = 0;

  // Starts a program without waiting (program + arguments, never a command
  // line). False when it cannot be started.
  virtual bool IniciarPrograma(const QString& programa, const QStringList& argumentos,
                               const QString& carpeta) = 0;

  // The system's warning sound (a refused key press or paste).
  virtual void Beep() = 0;
  // A short note beside a widget, such as why a typed key was refused: it
  // goes by itself and takes no answer, so that typing goes on. It hides no
  // control of the window where it can (LugarDeNota), and a click where it
  // stands reaches the control beneath it.
  virtual void Nota(QWidget* junto, const QString& texto) = 0;

  // Clock of the timers: milliseconds since an arbitrary origin, and the
  // (re)start and stop of a Temporizador.
  virtual qint64 RelojMs() = 0;
  virtual void ActivarTemporizador(Temporizador& t) = 0;
  virtual void DetenerTemporizador(Temporizador& t) = 0;
};

// The installed services (the Qt ones unless a test installed others).
Servicios& servicios();

// Where a note of the size nota goes by the field campo, all in global
// coordinates, so that it hides no other control of the window ventana
// (controles: their rectangles) and lies wholly within the part of the
// window on the screen (pantalla: the available geometry of the field's
// screen), where a window taller or wider than a small screen runs off it:
// the first of above the field (its left edge at the field's), to its
// right, below it, to its left and above it right-aligned that covers no
// control, each moved onto that part where it would run off it; else the
// free place nearest the field beside one of the controls (on the field's
// row, above or below it); where every place covers some, the one that
// covers the least. It never covers the field itself where any place does
// not. A note larger than that part starts at its top left corner, so that
// as much of it as can be shows, its start first; a window wholly off the
// screen keeps the note within the window.
QPoint LugarDeNota(const QRect& campo, const QSize& nota, const QRect& ventana, const QRect& pantalla,
                   const QList<QRect>& controles);

// The object name of the note that ServiciosQt::Nota shows, by which it is
// found in its window.
inline constexpr QLatin1String kNombreDeNota("krtNota");

// A widget that is a control a note must not hide: one of the standard
// controls, or a widget made otherwise that Tab reaches (an owner-drawn
// button); never one the mouse goes through, nor a container that hands its
// focus to a control inside it.
bool EsControlDeVentana(const QWidget* w);

// The box a note stands by for the field campo: the field, or the control
// that holds it and hands it its focus, whole: a spin box with its arrows, a
// field with its caption strip above it.
QWidget* CajaDeCampo(QWidget* campo);

// The rectangles, in global coordinates, of the visible controls of the
// window ventana a note beside campo may hide: all but the field, what holds
// it and what it holds.
QList<QRect> ControlesDeVentana(const QWidget* ventana, const QWidget* campo);

// Installs services for the lifetime of this object, then puts back the
// previous ones.
class InstalarServicios {
 public:
  explicit InstalarServicios(Servicios& s);
  ~InstalarServicios();
  InstalarServicios(const InstalarServicios&) = delete;
  InstalarServicios& operator=(const InstalarServicios&) = delete;

 private:
  Servicios* anterior_;
};

// The production services (Qt widgets and the desktop).
class ServiciosQt : public Servicios {
 public:
  int MsgBox(const QString& texto, int estilo, const QString& titulo) override;
  std::optional<QString> InputBox(const QString& pregunta, const QString& titulo, const QString& inicial,
                                  const QString& encabezado = QString(), const QStringList& lista = {}) override;
  QString AbrirArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) override;
  QString GuardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) override;
  bool AbrirDocumento(const QString& rutaODireccion) override;
  void PortapapelesVaciar() override;
  void PortapapelesPonerImagen(const QImage& imagen) override;
  void PortapapelesPonerTexto(const QString& texto) override;
  QString PortapapelesTexto() override;
  std::unique_ptr<Impresora> NuevaImpresora() override;
  bool IniciarPrograma(const QString& programa, const QStringList& argumentos, const QString& carpeta) override;
  void Beep() override;
  void Nota(QWidget* junto, const QString& texto) override;
  qint64 RelojMs() override;
  void ActivarTemporizador(Temporizador& t) override;
  void DetenerTemporizador(Temporizador& t) override;
};

}  // namespace krtview

// Recording services for tests: installed for the lifetime of the object,
// they answer from queues filled by the test and record every call.
//
//   krtview::ServiciosFalsos f;                 // installed now
//   f.respuestasMsgBox = {mb::Yes};             // later boxes answer OK / the first button
//   f.respuestasInputBox = {QString("name")};   // std::nullopt = Cancel
//   f.respuestasArchivo = {"/tmp/a.gjf"};       // open/save dialogs, "" = Cancel
//   ... code under test ...
//   f.mensajes[0].texto, .estilo, .titulo       // every message box shown
//   f.documentosAbiertos, f.programasIniciados, f.portapapelesImagen, f.pitidos
//   f.notas[0].campo, .texto                    // every note shown beside a field
//   f.impresiones[0]->TextosDePagina(1)         // every print job made
//   f.AvanzarReloj(1000);                       // fires due Temporizador ticks in time order
#pragma once

#include <QPointer>

#include <deque>
#include <functional>
#include <vector>

#include "foundation/servicios.h"

namespace krtview {

class ServiciosFalsos : public Servicios {
 public:
  struct Mensaje {
    QString texto;
    int estilo;
    QString titulo;
  };
  struct Dialogo {
    QString tipo;  // "InputBox", "Abrir", "Guardar"
    QString titulo;
    QString carpetaOInicial;
    QString filtroOPregunta;
    QString encabezado;  // InputBox: the heading of its list
    QStringList lista;   // InputBox: the items of its list
  };
  struct NotaDada {
    QString campo;  // the object name of the widget it stood beside
    QString texto;
  };
  struct Programa {
    QString programa;
    QStringList argumentos;
    QString carpeta;
  };

  ServiciosFalsos();
  ~ServiciosFalsos() override;

  // Answers, taken from the front. With the queue empty a message box gives
  // the answer of its first button, an input box Cancel, a file dialog "".
  std::deque<int> respuestasMsgBox;
  std::deque<std::optional<QString>> respuestasInputBox;
  std::deque<QString> respuestasArchivo;
  bool abrirDocumentoFunciona = true;
  bool iniciarProgramaFunciona = true;
  bool impresoraFalla = false;  // new printers fail to start their job
  QString impresoraPdf;         // not empty: no printer, new jobs go to this PDF file

  // Runs inside each message box before it answers (e.g. to look at the
  // state of a window while the box is up).
  std::function<void(const Mensaje&)> alMostrarMensaje;

  // Records.
  std::vector<Mensaje> mensajes;
  std::vector<Dialogo> dialogos;
  QStringList documentosAbiertos;
  std::vector<Programa> programasIniciados;
  QImage portapapelesImagen;
  QString portapapelesTexto;
  int portapapelesVaciado = 0;
  int pitidos = 0;  // Beep() calls
  std::vector<NotaDada> notas;
  std::vector<std::shared_ptr<ImpresoraGrabadora::Grabacion>> impresiones;  // one per print job

  // Moves the fake clock forward, firing every tick that falls due, in time
  // order (a timer due several times fires several times).
  void AvanzarReloj(qint64 ms);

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
  void Beep() override { ++pitidos; }
  void Nota(QWidget* junto, const QString& texto) override;
  qint64 RelojMs() override { return ahora_; }
  void ActivarTemporizador(Temporizador& t) override;
  void DetenerTemporizador(Temporizador& t) override;

 private:
  struct Pendiente {
    QPointer<Temporizador> t;
    qint64 vence;
  };
  QString siguienteArchivo();
  qint64 ahora_ = 0;
  std::vector<Pendiente> pendientes_;
  InstalarServicios instalacion_;
};

}  // namespace krtview

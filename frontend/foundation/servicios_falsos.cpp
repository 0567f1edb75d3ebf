#include "foundation/servicios_falsos.h"

#include <QWidget>

#include <algorithm>

namespace krtview {

ServiciosFalsos::ServiciosFalsos() : instalacion_(*this) {}

ServiciosFalsos::~ServiciosFalsos() {
  // Timers still enabled stay idle: the services they ran under are gone.
  pendientes_.clear();
}

int ServiciosFalsos::MsgBox(const QString& texto, int estilo, const QString& titulo) {
  mensajes.push_back({texto, estilo, titulo});
  if (alMostrarMensaje) alMostrarMensaje(mensajes.back());
  if (!respuestasMsgBox.empty()) {
    const int r = respuestasMsgBox.front();
    respuestasMsgBox.pop_front();
    return r;
  }
  switch (estilo & 0x0F) {
    case mb::AbortRetryIgnore: return mb::Abort;
    case mb::YesNoCancel:
    case mb::YesNo: return mb::Yes;
    case mb::RetryCancel: return mb::Retry;
    default: return mb::OK;
  }
}

void ServiciosFalsos::Nota(QWidget* junto, const QString& texto) {
  notas.push_back({junto ? junto->objectName() : QString(), texto});
}

std::optional<QString> ServiciosFalsos::InputBox(const QString& pregunta, const QString& titulo,
                                                 const QString& inicial, const QString& encabezado,
                                                 const QStringList& lista) {
  dialogos.push_back({QStringLiteral("InputBox"), titulo, inicial, pregunta, encabezado, lista});
  if (respuestasInputBox.empty()) return std::nullopt;
  const bool cancelar = !respuestasInputBox.front().has_value();
  const QString texto = respuestasInputBox.front().value_or(QString());
  respuestasInputBox.pop_front();
  if (cancelar) return std::nullopt;
  return texto;
}

QString ServiciosFalsos::siguienteArchivo() {
  if (respuestasArchivo.empty()) return {};
  QString r = respuestasArchivo.front();
  respuestasArchivo.pop_front();
  return r;
}

QString ServiciosFalsos::AbrirArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) {
  dialogos.push_back({QStringLiteral("Abrir"), titulo, carpeta, filtro, {}, {}});
  return siguienteArchivo();
}

QString ServiciosFalsos::GuardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) {
  dialogos.push_back({QStringLiteral("Guardar"), titulo, carpeta, filtro, {}, {}});
  return siguienteArchivo();
}

bool ServiciosFalsos::AbrirDocumento(const QString& rutaODireccion) {
  documentosAbiertos << rutaODireccion;
  return abrirDocumentoFunciona;
}

void ServiciosFalsos::PortapapelesVaciar() {
  ++portapapelesVaciado;
  portapapelesImagen = QImage();
  portapapelesTexto.clear();
}
void ServiciosFalsos::PortapapelesPonerImagen(const QImage& imagen) { portapapelesImagen = imagen; }
void ServiciosFalsos::PortapapelesPonerTexto(const QString& texto) { portapapelesTexto = texto; }
QString ServiciosFalsos::PortapapelesTexto() { return portapapelesTexto; }

std::unique_ptr<Impresora> ServiciosFalsos::NuevaImpresora() {
  auto p = std::make_unique<ImpresoraGrabadora>();
  p->fallarAlComenzar = impresoraFalla;
  p->rutaPdf = impresoraPdf;
  impresiones.push_back(p->g);
  return p;
}

bool ServiciosFalsos::IniciarPrograma(const QString& programa, const QStringList& argumentos,
                                      const QString& carpeta) {
  programasIniciados.push_back({programa, argumentos, carpeta});
  return iniciarProgramaFunciona;
}

void ServiciosFalsos::ActivarTemporizador(Temporizador& t) {
  DetenerTemporizador(t);
  pendientes_.push_back({QPointer<Temporizador>(&t), ahora_ + t.Interval()});
}

void ServiciosFalsos::DetenerTemporizador(Temporizador& t) {
  std::erase_if(pendientes_, [&](const Pendiente& p) { return p.t.isNull() || p.t.data() == &t; });
}

void ServiciosFalsos::AvanzarReloj(qint64 ms) {
  const qint64 fin = ahora_ + ms;
  for (;;) {
    std::erase_if(pendientes_, [](const Pendiente& p) { return p.t.isNull() || !p.t->Activo(); });
    auto it = std::min_element(pendientes_.begin(), pendientes_.end(),
                               [](const Pendiente& a, const Pendiente& b) { return a.vence < b.vence; });
    if (it == pendientes_.end() || it->vence > fin) break;
    ahora_ = it->vence;
    QPointer<Temporizador> t = it->t;
    it->vence += t->Interval();
    t->Disparar();  // may stop, restart or delete timers
  }
  ahora_ = fin;
}

}  // namespace krtview

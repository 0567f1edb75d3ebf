#include "foundation/servicios.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "foundation/caja_entrada.h"
#include "foundation/ventanas.h"

namespace krtview {

// ---- Temporizador ----

Temporizador::Temporizador(QObject* parent) : QObject(parent) {
  connect(&qt_, &QTimer::timeout, this, &Temporizador::Disparar);
}

Temporizador::~Temporizador() {
  if (habilitado_) servicios().DetenerTemporizador(*this);
}

void Temporizador::SetInterval(int ms) {
  intervalo_ = ms < 0 ? 0 : ms;
  actualizar();
}

void Temporizador::SetEnabled(bool on) {
  habilitado_ = on;
  actualizar();
}

void Temporizador::actualizar() {
  if (Activo())
    servicios().ActivarTemporizador(*this);
  else
    servicios().DetenerTemporizador(*this);
}

// ---- installation ----

namespace {
ServiciosQt& serviciosQt() {
  static ServiciosQt s;
  return s;
}
Servicios* actuales = nullptr;
}  // namespace

Servicios& servicios() { return actuales ? *actuales : serviciosQt(); }

InstalarServicios::InstalarServicios(Servicios& s) : anterior_(actuales) { actuales = &s; }
InstalarServicios::~InstalarServicios() { actuales = anterior_; }

// ---- Qt services ----

namespace {
// The program's windows in the order they took the focus, the latest last,
// from the start of the application on, noted as the focus moves (no event
// of any other kind is looked at). Guarded pointers: a window that is
// deleted drops out by itself.
std::vector<QPointer<QWindow>>& ventanasActivadas() {
  static std::vector<QPointer<QWindow>> orden;
  return orden;
}

void Anotar(QWindow* w) {
  if (w == nullptr) return;
  auto& orden = ventanasActivadas();
  std::erase_if(orden, [w](const QPointer<QWindow>& p) { return p.isNull() || p == w; });
  orden.emplace_back(w);
}

// The window that took the focus last and is still shown (not minimised);
// nullptr when there is none.
QWindow* UltimaVentana() {
  const auto& orden = ventanasActivadas();
  for (auto i = orden.rbegin(); i != orden.rend(); ++i) {
    QWindow* w = i->data();
    if (w && w->isVisible() && !(w->windowStates() & Qt::WindowMinimized)) return w;
  }
  return nullptr;
}

void VigilarActivaciones() {
  if (qGuiApp != nullptr) QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, &Anotar);
}
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(VigilarActivaciones)

namespace {
// Every dialog of these services opens over the window that is active when
// it opens, or, when none is (a file dialog has just closed, or the program
// is in the background), over the window that was active last and is still
// shown; a deleted window is never taken. It opens without belonging to that
// window: with no QObject parent, a window that deletes itself while the
// dialog is open (one that closes on its own timer) never takes the dialog,
// still in its event loop, with it, and a window disabled under the dialog
// leaves the dialog enabled. Its native window is transient for that
// window's (Qt holds that by a guarded pointer), so the window manager keeps
// it in front of that window and QDialog centres it there. The dialog is
// application-modal.
void SobreVentanaActiva(QDialog& dialogo) {
  dialogo.setWindowModality(Qt::ApplicationModal);
  const QWidget* activa = QApplication::activeWindow();
  QWindow* sobre = activa != nullptr && activa->isVisible() ? activa->windowHandle() : UltimaVentana();
  if (sobre == nullptr) return;
  dialogo.winId();
  dialogo.windowHandle()->setTransientParent(sobre);
}
}  // namespace

int ServiciosQt::MsgBox(const QString& texto, int estilo, const QString& titulo) {
  QMessageBox box;
  SobreVentanaActiva(box);
  box.setWindowTitle(titulo.isEmpty() ? TituloPrograma() : titulo);
  box.setText(texto);
  switch (estilo & 0x70) {
    case mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case mb::Question: box.setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct Boton {
    QMessageBox::StandardButton qt;
    int respuesta;
  };
  std::vector<Boton> botones;
  switch (estilo & 0x0F) {
    case mb::OKCancel: botones = {{QMessageBox::Ok, mb::OK}, {QMessageBox::Cancel, mb::Cancel}}; break;
    case mb::AbortRetryIgnore:
      botones = {{QMessageBox::Abort, mb::Abort}, {QMessageBox::Retry, mb::Retry}, {QMessageBox::Ignore, mb::Ignore}};
      break;
    case mb::YesNoCancel:
      botones = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}, {QMessageBox::Cancel, mb::Cancel}};
      break;
    case mb::YesNo: botones = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}}; break;
    case mb::RetryCancel: botones = {{QMessageBox::Retry, mb::Retry}, {QMessageBox::Cancel, mb::Cancel}}; break;
    default: botones = {{QMessageBox::Ok, mb::OK}}; break;
  }
  QMessageBox::StandardButtons todos;
  for (const auto& b : botones) todos |= b.qt;
  box.setStandardButtons(todos);
  box.setDefaultButton(botones.front().qt);
  box.exec();
  const auto pulsado = box.standardButton(box.clickedButton());
  for (const auto& b : botones)
    if (b.qt == pulsado) return b.respuesta;
  // Closed with Escape or the window's close button.
  const bool hayCancel = std::any_of(botones.begin(), botones.end(), [](const Boton& b) { return b.respuesta == mb::Cancel; });
  return hayCancel ? mb::Cancel : botones.back().respuesta;
}

std::optional<QString> ServiciosQt::InputBox(const QString& pregunta, const QString& titulo, const QString& inicial,
                                             const QString& encabezado, const QStringList& lista) {
  CajaEntrada dialogo(pregunta, titulo, inicial, encabezado, lista);
  SobreVentanaActiva(dialogo);
  // Sized for the screen of the window it opens over.
  dialogo.AjustarAPantalla();
  if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
  return dialogo.textValue();
}

QString ServiciosQt::AbrirArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) {
  QFileDialog dialogo(nullptr, titulo, carpeta, filtro);
  SobreVentanaActiva(dialogo);
  dialogo.setFileMode(QFileDialog::ExistingFile);
  if (dialogo.exec() != QDialog::Accepted) return {};
  return dialogo.selectedFiles().value(0);
}

QString ServiciosQt::GuardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) {
  QFileDialog dialogo(nullptr, titulo, carpeta, filtro);
  SobreVentanaActiva(dialogo);
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets the filter's before the dialog
  // asks whether to replace an existing file.
  static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
  const QRegularExpressionMatch m = extension.match(filtro);
  if (m.hasMatch()) dialogo.setDefaultSuffix(m.captured(1));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().constFirst();
}

bool ServiciosQt::AbrirDocumento(const QString& rutaODireccion) {
  const QUrl url = QUrl(rutaODireccion, QUrl::StrictMode);
  const QString esquema = url.scheme().toLower();
  if (esquema == QLatin1String("http") || esquema == QLatin1String("https") || esquema == QLatin1String("mailto"))
    return QDesktopServices::openUrl(url);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(rutaODireccion).absoluteFilePath()));
}

void ServiciosQt::PortapapelesVaciar() { QApplication::clipboard()->clear(); }
void ServiciosQt::PortapapelesPonerImagen(const QImage& imagen) { QApplication::clipboard()->setImage(imagen); }
void ServiciosQt::PortapapelesPonerTexto(const QString& texto) { QApplication::clipboard()->setText(texto); }
QString ServiciosQt::PortapapelesTexto() { return QApplication::clipboard()->text(); }

std::unique_ptr<Impresora> ServiciosQt::NuevaImpresora() {
  // Without a printer the job goes to a PDF file in the user's work folder.
  QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (carpeta.isEmpty()) carpeta = QDir::homePath();
  carpeta += QStringLiteral("/VEQ-KRT");
  QDir().mkpath(carpeta);
  const QString pdf = carpeta + QStringLiteral("/print-") +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".pdf");
  return NuevaImpresoraQt(pdf);
}

bool ServiciosQt::IniciarPrograma(const QString& programa, const QStringList& argumentos, const QString& carpeta) {
  return QProcess::startDetached(programa, argumentos, carpeta);
}

void ServiciosQt::Beep() { QApplication::beep(); }

void ServiciosQt::Nota(QWidget* junto, const QString& texto) {
  // Below the widget, for a few seconds or until the pointer moves on.
  QToolTip::showText(junto->mapToGlobal(QPoint(0, junto->height())), texto, junto, QRect(), 5000);
}

qint64 ServiciosQt::RelojMs() {
  static QElapsedTimer reloj;
  if (!reloj.isValid()) reloj.start();
  return reloj.elapsed();
}

void ServiciosQt::ActivarTemporizador(Temporizador& t) { t.TimerQt().start(t.Interval()); }
void ServiciosQt::DetenerTemporizador(Temporizador& t) { t.TimerQt().stop(); }

}  // namespace krtview

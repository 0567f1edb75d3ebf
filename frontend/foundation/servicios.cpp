#include "foundation/servicios.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <QTimer>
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

QPoint LugarDeNota(const QRect& campo, const QSize& nota, const QRect& ventana, const QRect& pantalla,
                   const QList<QRect>& controles) {
  constexpr int kSeparacion = 2;
  // Where the note may stand: the part of the window that shows on the screen.
  const QRect visible = ventana.intersected(pantalla);
  const QRect zona = visible.isEmpty() ? ventana : visible;
  // Each place is moved onto the zone; a note too large for it starts at
  // its top left corner.
  const auto dentro = [](int v, int desde, int hasta) { return std::max(desde, std::min(v, hasta)); };
  const int ultimaX = zona.right() + 1 - nota.width();
  const int ultimaY = zona.bottom() + 1 - nota.height();
  const int arriba = campo.top() - kSeparacion - nota.height();
  const int abajo = campo.bottom() + 1 + kSeparacion;
  std::vector<QPoint> candidatos = {
      {campo.left(), arriba},
      {campo.right() + 1 + kSeparacion, campo.top()},
      {campo.left(), abajo},
      {campo.left() - kSeparacion - nota.width(), campo.top()},
      {campo.right() + 1 - nota.width(), arriba},
  };
  const std::size_t primeros = candidatos.size();
  // Then beside each control, on the field's row, above it or below it.
  for (const QRect& c : controles)
    for (int y : {campo.top(), arriba, abajo})
      for (int x : {c.right() + 1 + kSeparacion, c.left() - kSeparacion - nota.width()}) candidatos.push_back({x, y});
  for (QPoint& p : candidatos) p = {dentro(p.x(), zona.left(), ultimaX), dentro(p.y(), zona.top(), ultimaY)};
  // What a place covers: the area of the controls under it, and far more
  // for the field itself.
  const auto area = [](const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); };
  const auto cubre = [&](QPoint p) {
    const QRect r(p, nota);
    qint64 a = area(r.intersected(campo)) * 1000;
    for (const QRect& c : controles) a += area(r.intersected(c));
    return a;
  };
  for (std::size_t i = 0; i < primeros; ++i)
    if (cubre(candidatos[i]) == 0) return candidatos[i];
  // The free place nearest the field, else the least covered.
  const auto lejos = [&](QPoint p) { return (QRect(p, nota).center() - campo.center()).manhattanLength(); };
  QPoint mejor = candidatos.front();
  qint64 menor = cubre(mejor);
  int distancia = lejos(mejor);
  for (QPoint p : candidatos) {
    const qint64 a = cubre(p);
    const int d = lejos(p);
    if (a < menor || (a == menor && d < distancia)) {
      mejor = p;
      menor = a;
      distancia = d;
    }
  }
  return mejor;
}

// A control a note must not hide: a widget that takes clicks or keys, of a
// standard kind or made otherwise (an owner-drawn button, a label that
// opens a file), which Tab reaches. A widget that lets the mouse through,
// as a panel drawn behind others does, is none; nor is a container that
// hands its focus to a control inside it.
bool EsControlDeVentana(const QWidget* w) {
  if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
      qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
      qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
      qobject_cast<const QMenuBar*>(w) || qobject_cast<const QAbstractSlider*>(w))
    return true;
  return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

QList<QRect> ControlesDeVentana(const QWidget* ventana, const QWidget* campo) {
  QList<QRect> r;
  for (const QWidget* w : ventana->findChildren<QWidget*>()) {
    if (!w->isVisible() || w == campo || w->isAncestorOf(campo) || campo->isAncestorOf(w) || w->isWindow() ||
        w->objectName() == kNombreDeNota)
      continue;
    if (EsControlDeVentana(w)) r.append(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
  }
  return r;
}

QWidget* CajaDeCampo(QWidget* campo) {
  QWidget* p = campo->parentWidget();
  if (p && !p->isWindow() && (qobject_cast<QAbstractSpinBox*>(p) || p->focusProxy() == campo)) return p;
  return campo;
}

void ServiciosQt::Nota(QWidget* junto, const QString& texto) {
  // One note at a time, drawn as a tooltip in the window of the field, above
  // its other widgets. It lets every click through to the control beneath
  // it, so that it leaves every control usable where it must cover one. It
  // goes after a few seconds, when the focus leaves the field, or with the
  // field.
  static QPointer<QLabel> anterior;
  if (anterior) anterior->deleteLater();
  QWidget* ventana = junto->window();
  auto* nota = new QLabel(texto, ventana);
  anterior = nota;
  nota->setObjectName(kNombreDeNota);
  nota->setAttribute(Qt::WA_TransparentForMouseEvents);
  nota->setFocusPolicy(Qt::NoFocus);
  nota->setPalette(QToolTip::palette());
  nota->setFont(QToolTip::font());
  nota->setForegroundRole(QPalette::ToolTipText);
  nota->setBackgroundRole(QPalette::ToolTipBase);
  nota->setAutoFillBackground(true);
  nota->setFrameStyle(QFrame::Box | QFrame::Plain);
  nota->setMargin(3);
  nota->setWordWrap(true);
  const QRect marco(ventana->mapToGlobal(QPoint(0, 0)), ventana->size());
  const QRect pantalla = junto->screen()->availableGeometry();
  nota->setMaximumWidth(std::max(120, std::min({marco.width(), pantalla.width(), 480})));
  nota->adjustSize();
  QWidget* caja = CajaDeCampo(junto);
  const QRect campo(caja->mapToGlobal(QPoint(0, 0)), caja->size());
  nota->move(ventana->mapFromGlobal(
      LugarDeNota(campo, nota->size(), marco, pantalla, ControlesDeVentana(ventana, caja))));
  nota->raise();
  nota->show();
  QTimer::singleShot(5000, nota, &QObject::deleteLater);
  // From the next turn of the event loop: a note given as the focus leaves
  // the field (its check on leaving) outlives that change of focus.
  QTimer::singleShot(0, nota, [nota, junto] {
    QObject::connect(qApp, &QApplication::focusChanged, nota, [nota, junto](QWidget*, QWidget* ahora) {
      if (ahora != junto) nota->deleteLater();
    });
  });
  QObject::connect(junto, &QObject::destroyed, nota, &QObject::deleteLater);
}

qint64 ServiciosQt::RelojMs() {
  static QElapsedTimer reloj;
  if (!reloj.isValid()) reloj.start();
  return reloj.elapsed();
}

void ServiciosQt::ActivarTemporizador(Temporizador& t) { t.TimerQt().start(t.Interval()); }
void ServiciosQt::DetenerTemporizador(Temporizador& t) { t.TimerQt().stop(); }

}  // namespace krtview

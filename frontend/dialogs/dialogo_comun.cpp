#include "dialogs/dialogo_comun.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "controls/campo_un_numero.h"
#include "controls/twips.h"
#include "foundation/idiomas.h"
#include "foundation/servicios.h"
#include "foundation/teclas_numero.h"
#include "foundation/ventanas.h"

namespace krtview {

void Colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto) {
  w->setGeometry(twipsToPixels(izquierda), twipsToPixels(arriba), twipsToPixels(ancho), twipsToPixels(alto));
}

namespace {
class VigilaCierre : public QObject {
 public:
  explicit VigilaCierre(QWidget* w) : QObject(w) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Close && evento->isAccepted()) objeto->setProperty("krtCerrado", true);
    return false;
  }
};
}  // namespace

void PrepararDialogo(QWidget* dialogo, QWidget* principal) {
  dialogo->setAttribute(Qt::WA_DeleteOnClose);
  new VigilaCierre(dialogo);
  new DeshabilitaPrincipal(dialogo, principal);
  // Escape does what the close box does, unless the dialog gives it its
  // Cancel (a filter installed later sees the key first).
  CancelarConEscape(dialogo, [dialogo] { dialogo->close(); });
  if (principal) QObject::connect(principal, &QObject::destroyed, dialogo, [dialogo] { delete dialogo; });
}

namespace {
class CrecimientoDeDiseno : public QObject {
 public:
  CrecimientoDeDiseno(QWidget* ventana, QWidget* central, const std::vector<QWidget*>& abajo,
                      const std::vector<QWidget*>& abajoDerecha, std::function<void()> alCambiar)
      : QObject(ventana), ventana_(ventana), diseno_(ventana->size()), alCambiar_(std::move(alCambiar)) {
    piezas_.push_back({central, central->geometry(), true, true, true});
    for (QWidget* w : abajo) piezas_.push_back({w, w->geometry(), false, false, true});
    for (QWidget* w : abajoDerecha) piezas_.push_back({w, w->geometry(), false, true, true});
    ventana->setMinimumSize(diseno_);
    ventana->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (objeto == ventana_ && evento->type() == QEvent::Resize) {
      const int dx = std::max(0, ventana_->width() - diseno_.width());
      const int dy = std::max(0, ventana_->height() - diseno_.height());
      for (const Pieza& p : piezas_) {
        if (!p.w) continue;
        QRect g = p.inicial;
        if (p.crece)
          g.setSize(g.size() + QSize(dx, dy));
        else
          g.translate(p.haciaLaDerecha ? dx : 0, p.haciaAbajo ? dy : 0);
        p.w->setGeometry(g);
      }
      if (alCambiar_) alCambiar_();
    }
    return QObject::eventFilter(objeto, evento);
  }

 private:
  struct Pieza {
    QPointer<QWidget> w;
    QRect inicial;
    bool crece, haciaLaDerecha, haciaAbajo;
  };
  QWidget* ventana_;
  QSize diseno_;
  std::vector<Pieza> piezas_;
  std::function<void()> alCambiar_;
};
}  // namespace

void CrecerDesdeElDiseno(QWidget* ventana, QWidget* central, const std::vector<QWidget*>& abajo,
                         const std::vector<QWidget*>& abajoDerecha, std::function<void()> alCambiar) {
  new CrecimientoDeDiseno(ventana, central, abajo, abajoDerecha, std::move(alCambiar));
}

bool Vivo(const QWidget* w) { return w && !w->property("krtCerrado").toBool(); }

std::pair<QPushButton*, QPushButton*> FilaAceptarCancelar(QWidget* dialogo, QBoxLayout* layout) {
  auto* fila = new QHBoxLayout;
  auto* aceptar = new QPushButton(Mensaje(1038), dialogo);
  aceptar->setObjectName(QStringLiteral("Command1"));
  auto* cancelar = new QPushButton(Mensaje(1039), dialogo);
  cancelar->setObjectName(QStringLiteral("Command2"));
  fila->addWidget(aceptar);
  fila->addStretch();
  fila->addWidget(cancelar);
  layout->addLayout(fila);
  AceptarConEnter(dialogo, aceptar);
  CancelarConEscape(dialogo, [cancelar] { cancelar->click(); });
  return {aceptar, cancelar};
}

FiltroNumero::FiltroNumero(QWidget* caja, bool entero) : QObject(caja), entero_(entero) {
  caja->installEventFilter(this);
  if (auto* campo = qobject_cast<QLineEdit*>(caja); campo && !entero_) CampoDeUnNumero(campo);
}

bool FiltroNumero::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(evento);
  const QString t = k->text();
  if (t.isEmpty() || !t[0].isPrint() || k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  auto* caja = qobject_cast<QLineEdit*>(objeto);
  if (!caja) return false;
  // The key against the text as it will be, the selection replaced.
  const ReglaTecla regla{entero_ ? ReglaTecla::Entero : ReglaTecla::UnNumero, false};
  const TeclaJuzgada juicio = JuzgarTeclaEn(caja, t[0].unicode(), regla);
  if (juicio.tecla != 0) return false;
  AvisarTecla(caja, juicio, t[0].unicode());
  return true;
}

}  // namespace krtview

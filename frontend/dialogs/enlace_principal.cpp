#include "dialogs/enlace_principal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include "controls/chameleonbutton.h"
#include "controls/textextend.h"
#include "foundation/estado.h"
#include "setup/caida_recorte.h"
#include "setup/texto_fallo_entrada.h"

namespace krtview {

void EnlacePrincipal::RadioSegunScan() {
  const bool recorte = Valor(QStringLiteral("Check1")) == 1;
  Habilitar(QStringLiteral("Text6"), RadioEditable(recorte, Pestana(), estado().ScanActivo));
}

bool EnlacePrincipal::HayResultado() { return Texto(QStringLiteral("rtbres")).contains(QLatin1String("F(r)")); }

QString NombreIndice(const QString& nombre, int i) { return QStringLiteral("%1(%2)").arg(nombre).arg(i); }

QWidget* EnlacePorNombres::Control(const QString& nombre) const {
  if (!principal_) return nullptr;
  if (principal_->objectName() == nombre) return principal_;
  if (auto* w = principal_->findChild<QWidget*>(nombre)) return w;
  // Element of a control array: "Name(i)" may also be spelt "Name_i" or "Namei".
  const qsizetype abre = nombre.indexOf('(');
  if (abre > 0 && nombre.endsWith(')')) {
    const QString base = nombre.left(abre);
    const QString indice = nombre.mid(abre + 1, nombre.size() - abre - 2);
    for (const QString& otro : {base + '_' + indice, base + indice}) {
      if (auto* w = principal_->findChild<QWidget*>(otro)) return w;
    }
  }
  return nullptr;
}

QString EnlacePorNombres::Texto(const QString& control) {
  QWidget* w = Control(control);
  if (auto* t = qobject_cast<textextend*>(w)) return t->text();
  if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
  if (auto* t = qobject_cast<QLabel*>(w)) return t->text();
  if (auto* t = qobject_cast<chameleonButton*>(w)) return t->caption();
  if (auto* t = qobject_cast<QAbstractButton*>(w)) return t->text();
  return {};
}

void EnlacePorNombres::PonerTexto(const QString& control, const QString& texto) {
  QWidget* w = Control(control);
  if (auto* t = qobject_cast<textextend*>(w)) {
    t->setText(texto);
  } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
    t->setText(texto);
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    t->setPlainText(texto);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    t->setPlainText(texto);
  } else if (auto* t = qobject_cast<QLabel*>(w)) {
    t->setText(texto);
  } else if (auto* t = qobject_cast<chameleonButton*>(w)) {
    t->setCaption(texto);
  } else if (auto* t = qobject_cast<QAbstractButton*>(w)) {
    t->setText(texto);
  }
}

bool EnlacePorNombres::Habilitado(const QString& control) {
  QWidget* w = Control(control);
  // The control's own state, whatever its parents' state is.
  return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

void EnlacePorNombres::Habilitar(const QString& control, bool si) {
  if (QWidget* w = Control(control)) w->setEnabled(si);
}

int EnlacePorNombres::Valor(const QString& control) {
  if (auto* c = qobject_cast<QCheckBox*>(Control(control))) {
    switch (c->checkState()) {
      case Qt::Checked: return 1;
      case Qt::PartiallyChecked: return 2;
      default: return 0;
    }
  }
  if (auto* b = qobject_cast<QAbstractButton*>(Control(control))) return b->isChecked() ? 1 : 0;
  return 0;
}

void EnlacePorNombres::PonerValor(const QString& control, int valor) {
  if (auto* c = qobject_cast<QCheckBox*>(Control(control))) {
    c->setCheckState(valor == 1 ? Qt::Checked : valor == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  } else if (auto* b = qobject_cast<QAbstractButton*>(Control(control))) {
    b->setChecked(valor != 0);
  }
}

void EnlacePorNombres::PonerColorFondo(const QString& control, OleColor color) {
  QWidget* w = Control(control);
  if (!w) return;
  if (auto* c = qobject_cast<chameleonButton*>(w)) {
    c->setBackColor(color);
    return;
  }
  w->setProperty("BackColor", static_cast<qulonglong>(color));
  QPalette p = w->palette();
  p.setColor(QPalette::Button, toQColor(resolveOleColor(color)));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

OleColor EnlacePorNombres::ColorFondo(const QString& control) {
  QWidget* w = Control(control);
  if (auto* c = qobject_cast<chameleonButton*>(w)) return c->backColor();
  if (w && w->property("BackColor").isValid()) return static_cast<OleColor>(w->property("BackColor").toULongLong());
  return systemOleColor(kColorBtnFace);
}

void EnlacePorNombres::PonerColoresBoton(const QString& control, OleColor fondo, OleColor texto) {
  if (auto* c = qobject_cast<chameleonButton*>(Control(control))) {
    c->setBackColor(fondo);
    c->setBackOver(fondo);
    c->setForeColor(texto);
    c->setForeOver(texto);
  }
}

int EnlacePorNombres::Pestana() {
  if (auto* t = qobject_cast<QTabWidget*>(Control(QStringLiteral("SSTab4")))) return t->currentIndex();
  return 0;
}

QString EnlacePorNombres::NombreCampo(const QString& campo) {
  auto* pestanas = qobject_cast<QTabWidget*>(Control(QStringLiteral("SSTab4")));
  return NombreCampoFallo(
      campo, [pestanas](int t) { return pestanas ? pestanas->tabText(t) : QString(); },
      [this](const QString& etiqueta) { return Texto(etiqueta); });
}

void EnlacePorNombres::BorrarGrafica() {
  if (principal_ && principal_->metaObject()->indexOfMethod("borrar_GraphText()") >= 0)
    QMetaObject::invokeMethod(principal_, "borrar_GraphText", Qt::DirectConnection);
}

}  // namespace krtview

// The plot control's scale: the four scale boxes and the view they set.
#include "controls/ctrgraficas.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cmath>

#include "controls/textextend.h"
#include "controls/textos_escala.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {

// Messages of the language file: the scale warnings and the scale-box checks.
constexpr int kMsgYMaximo = 2343;
constexpr int kMsgXMaximo = 2344;
constexpr int kMsgAvisoY = 2345;
constexpr int kMsgAvisoX = 2346;
constexpr int kMsgOtroIntervalo = 2347;
constexpr int kMsgTituloAviso = 2348;
constexpr int kMsgSinNumero = 2873;

}  // namespace

QString ctrgraficas::Formato_numero(double v) {
  const double a = std::fabs(v);
  if (a < 0.0001) return QStringLiteral("0.00E-00");
  if (a > 10000) return QStringLiteral("0.00E+00");
  return QStringLiteral("####0.0000");
}

QString ctrgraficas::TextoCaja(int k, double v) const {
  // A limit typed into the box is shown as it was typed while the box holds it.
  const auto& [texto, valor] = tecleado_[static_cast<std::size_t>(k)];
  if (!texto.isEmpty() && valor == v) return texto;
  return TextoLimiteEscala(v);
}

void ctrgraficas::PonerTextoCaja(int k, const QString& texto) {
  txtescala(k)->setText(texto);
  // A text wider than its box shows its start, the sign and leading digits.
  if (!txtescala(k)->Txt()->hasFocus()) txtescala(k)->Txt()->setCursorPosition(0);
}

void ctrgraficas::escribirEscalas() {
  PonerTextoCaja(3, TextoCaja(3, vistaMin_.x));
  PonerTextoCaja(2, TextoCaja(2, vistaMin_.y));
  PonerTextoCaja(4, TextoCaja(4, vistaMax_.x));
  PonerTextoCaja(1, TextoCaja(1, vistaMax_.y));
}

bool ctrgraficas::Fijar_escala(PuntoXY lo, PuntoXY hi) {
  // Every finite interval is drawn: only one beyond the range of the numbers
  // (or not a number) is refused.
  const bool anchoY = !std::isfinite(lo.y - hi.y);
  if (anchoY || !std::isfinite(lo.x - hi.x)) {
    servicios().MsgBox(Mensaje(anchoY ? kMsgAvisoY : kMsgAvisoX) + QStringLiteral("\n") + Mensaje(kMsgOtroIntervalo),
                       mb::Critical + mb::OKOnly, Mensaje(kMsgTituloAviso));
    return false;
  }
  escribirEscalas();
  pctgrafico_->ScaleLeft = lo.x;
  pctgrafico_->ScaleTop = hi.y;
  pctgrafico_->ScaleHeight = lo.y - hi.y;
  pctgrafico_->ScaleWidth = hi.x - lo.x;
  pctgrafico_->Cls();
  return true;
}

namespace {

// The view limit scale box k shows.
double& LimiteDeCaja(int k, PuntoXY& lo, PuntoXY& hi) { return k == 1 ? hi.y : k == 2 ? lo.y : k == 3 ? lo.x : hi.x; }

}  // namespace

ctrgraficas::LimitesEscala ctrgraficas::LimitesTecleados() const {
  LimitesEscala l;
  PuntoXY lo = vistaMin_, hi = vistaMax_;
  for (int k = 1; k <= 4; ++k) {
    const auto& [texto, valor] = tecleado_[static_cast<std::size_t>(k)];
    if (!texto.isEmpty() && valor == LimiteDeCaja(k, lo, hi)) l[static_cast<std::size_t>(k)] = valor;
  }
  return l;
}

void ctrgraficas::PonerLimitesTecleados(const LimitesEscala& limites) {
  PuntoXY lo = vistaMin_, hi = vistaMax_;
  for (int k = 1; k <= 4; ++k)
    if (const auto& v = limites[static_cast<std::size_t>(k)]) LimiteDeCaja(k, lo, hi) = *v;
  bool cambia = false;
  if (lo.y < hi.y && (lo.y != vistaMin_.y || hi.y != vistaMax_.y)) {
    vistaMin_.y = lo.y;
    vistaMax_.y = hi.y;
    cambia = true;
  }
  if (lo.x < hi.x && (lo.x != vistaMin_.x || hi.x != vistaMax_.x)) {
    vistaMin_.x = lo.x;
    vistaMax_.x = hi.x;
    cambia = true;
  }
  if (cambia) dibuja();
}

void ctrgraficas::txtescala_Click(int k) {
  txtescala(k)->setBackColor(0xFFFFFF);
  txtescala(k)->setFocus();
}

void ctrgraficas::txtescala_KeyPress(int k, int& tecla) {
  if (tecla != 13) return;
  tecla = 0;
  if (!txtescala_LostFocus(k)) return;  // the message was shown; the focus stays
  // Leaving the box must not check it a second time.
  omitirPerdida_[k] = true;
  pctgrafico_->setFocus();
  omitirPerdida_[k] = false;
}

bool ctrgraficas::txtescala_LostFocus(int k) {
  double& valor = k == 1 ? vistaMax_.y : k == 2 ? vistaMin_.y : k == 3 ? vistaMin_.x : vistaMax_.x;
  // An emptied box keeps the value it had; so does one left with no number
  // in it (a lone point or sign, "1E"), which says so beside the box: the
  // box never shows what the plot does not draw.
  const QString texto = txtescala(k)->text().trimmed();
  if (texto.isEmpty() || !EsNumerico(texto)) {
    if (!texto.isEmpty()) {
      servicios().Beep();
      servicios().Nota(txtescala(k)->Txt(), Mensaje(kMsgSinNumero));
    }
    PonerTextoCaja(k, TextoCaja(k, valor));
    txtescala(k)->setBackColor(systemOleColor(kColorBtnFace));
    return true;
  }
  const double Y1 = Val(txtescala(1)->text()), Y2 = Val(txtescala(2)->text());
  const double X3 = Val(txtescala(3)->text()), X4 = Val(txtescala(4)->text());
  int aviso = 0;
  if ((k == 1 || k == 2) && Y2 > Y1) aviso = kMsgYMaximo;
  if ((k == 3 || k == 4) && X3 > X4) aviso = kMsgXMaximo;
  if (aviso) {
    servicios().MsgBox(Mensaje(aviso), mb::OKOnly, QString());
    QPointer<QLineEdit> caja = txtescala(k)->Txt();
    if (caja->hasFocus()) return false;
    QTimer::singleShot(0, caja, [caja] {
      if (caja) caja->setFocus();
    });
    return false;
  }
  valor = Val(txtescala(k)->text());
  tecleado_[static_cast<std::size_t>(k)] = {txtescala(k)->text().trimmed(), valor};
  txtescala(k)->setBackColor(systemOleColor(kColorBtnFace));
  dibuja();
  return true;
}

}  // namespace krtview

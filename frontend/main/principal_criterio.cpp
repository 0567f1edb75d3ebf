// The hidden switch of the fit-criterion power and two small helpers of the
// fit panel.
#include "foundation/sistema.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "main/principal.h"

#include <algorithm>

namespace krtview {

namespace {
constexpr int kAltoLabel10 = 36;  // its height at start-up
}  // namespace

void principal::Command8_Click() { PonerCriterioPotencia(!estado().ConCriterioPotencia); }

void principal::PonerCriterioPotencia(bool encender) {
  Estado& g = estado();
  g.ConCriterioPotencia = encender;
  textextend2->setVisible(encender);
  // Tops (and the panel's height) in twips, off and on.
  auto arriba = [](QWidget* w, int twips, int ajuste = 0) { w->move(w->x(), TwipsAPixeles(twips) + ajuste); };
  QWidget* panel = chameleonButton1[5];
  panel->setGeometry(panel->x(), TwipsAPixeles(encender ? 360 : 480), panel->width(),
                     TwipsAPixeles(encender ? 630 : 760));
  // The automatic-exponents button stays in the middle of its panel, above
  // the number of Gaussians whichever panel height is in force.
  calcExpAut->move(calcExpAut->x(), panel->y() + (panel->height() - calcExpAut->height()) / 2);
  arriba(Text3, encender ? 940 : 1320);
  arriba(text4, encender ? 1440 : 1800);
  arriba(Command5, encender ? 1620 : 1980, -2);
  arriba(text5, encender ? 1920 : 2280);
  arriba(Label10, encender ? 2940 : 2880);
  // The two-line caption ends above the initial-exponent row's buttons.
  Label10->resize(Label10->width(), std::min(kAltoLabel10, Command3->y() - 1 - Label10->y()));
  arriba(Command8, encender ? 2110 : 2460, -2);
  btfunction->setText(Mensaje(encender ? 1341 : 1049));
}

void principal::ApagarCriterioPotencia() {
  PonerCriterioPotencia(false);
  textextend2->setText(QStringLiteral("2"));
}

bool principal::partirExponentes(std::vector<QString>& items) const {
  items.clear();
  const QString texto = Text8->text();
  QString actual;
  bool sinComa = true;
  for (QChar c : texto) {
    if (c != QLatin1Char(',')) {
      actual += c;
      continue;
    }
    sinComa = false;
    if (items.size() < 100) items.push_back(actual.trimmed());
    actual.clear();
  }
  if (items.size() < 100) items.push_back(actual.trimmed());
  return sinComa;
}

void principal::negritaSegunValor(QCheckBox* c) {
  QFont f = c->font();
  f.setBold(c->isChecked());
  c->setFont(f);
}

}  // namespace krtview

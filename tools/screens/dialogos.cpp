// The fit set-up dialogs for krt-screens: each opened from the main window
// on a small set-up, saved as <folder>/dialog-<name>.png, then closed; the
// Monte Carlo dialog also at 100 rows with ends of many digits.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QStringList>
#include <QTextEdit>

#include <cstdio>

#include "dialogs/recorte.h"
#include "foundation/estado.h"
#include "main/principal.h"

namespace krtview {

// Sets up a small fit (two terms in the main window's list fields, trimming checked, two F and G
// terms in the shared state, a soft trimming fall of 0.5), then opens each fit dialog through its
// main-window handler. After each opening it saves the visible top-level window as
// dialog-<name>.png and closes it. Next come the Monte Carlo dialog at 100 rows and the trimming
// dialog with no fall, Soft and Hard chosen, and with one radius per term. A dialog that does not
// show, or a picture that cannot be written, makes the result false, but the remaining pictures
// are still taken. The fields and mode it changes are set back at the end.
bool GuardarPantallasDialogos(principal& w, const QString& carpeta) {
  auto& g = estado();
  w.Text2->setText(QStringLiteral("1.0,2.0"));
  w.Text12->setText(QStringLiteral("1.0,0.5"));
  w.Text8->setText(QStringLiteral("0.5,2.0"));
  w.Check1->setChecked(true);
  // The count must match the two terms filled in at indices 1 and 2 below.
  g.NumFuncionesF = 2;
  g.TerminosF[1] = {"1.0", "0", "1.0", "0", "0", "0", "25", "0"};
  g.TerminosF[2] = {"2.0", "0", "0.5", "0", "0", "0", "25", "0"};
  g.TerminosG[1] = {"0.27", "0.86", "0"};
  g.TerminosG[2] = {"1.9", "0.31", "0"};
  w.MostrarResultado(QStringLiteral("F(r)"));
  g.DeltaRecorte = 0.5;
  g.TipoRecorte = QStringLiteral("S");
  const std::vector<std::pair<const char*, std::function<void()>>> dialogos = {
      {"Lista2", [&] { w.Command6_Click(); }},
      {"Lista2-marks", [&] { w.Command3_Click(); }},
      {"Lista2-sbo", [&] { w.Command15_Click(); }},
      {"Lista2-radii", [&] { w.Command18_Click(); }},
      {"Recorte", [&] { w.btrecorta_Click(); }},
      {"MonteCarloForm", [&] { w.Command4_Click(); }},
      {"CalcExponentes", [&] { w.calcExpAut_Click(); }},
      {"Normalizacion", [&] { w.Command16_Click(); }},
      {"NormalizacionBO", [&] { w.Command1_Click(); }},
      {"RadioCorte", [&] { w.Command17_Click(); }},
      {"FuncionF", [&] { w.AbrirFuncionF(); }},
      {"Entrada", [&] { w.AbrirEntrada(); }},
  };
  bool ok = true;
  for (const auto& [nombre, abrir] : dialogos) {
    abrir();
    // Runs the pending events so that the dialog just opened is shown before the search below
    // looks for it.
    QApplication::processEvents();
    // The last visible, parentless window other than the main window wins; pop-up menus are passed
    // over.
    QWidget* ventana = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != &w && t->isVisible() && !t->parentWidget() && t->inherits("QWidget") && !t->inherits("QMenu"))
        ventana = t;
    if (!ventana) {
      std::fprintf(stderr, "the dialog %s did not open\n", nombre);
      ok = false;
      // Skips only this picture; the remaining dialogs are still opened.
      continue;
    }
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("dialog-%1.png").arg(QLatin1String(nombre)));
    if (!ventana->grab().save(ruta)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
      ok = false;
    }
    ventana->close();
    // Lets the closed window go before the next search, which would otherwise find it again.
    QApplication::processEvents();
  }
  // The Monte Carlo dialog at its 100 rows, with ends of many digits.
  {
    QStringList exps;
    // Gives 100 exponents falling as 1/i: 8721493.696119 for i = 1, 87214.936961 for i = 100, each
    // with six decimals.
    for (int i = 1; i <= 100; ++i) exps << QString::number(8721493.696119 / i, 'f', 6);
    // Kept so that the short list of the set-up is put back after this picture.
    const QString lista = w.Text8->text();
    w.Text8->setText(exps.join(','));
    w.Command4_Click();
    QApplication::processEvents();
    QWidget* ventana = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != &w && t->isVisible() && t->objectName() == QStringLiteral("MonteCarloForm")) ventana = t;
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("dialog-MonteCarloForm-100.png"));
    if (!ventana) {
      std::fprintf(stderr, "the dialog MonteCarloForm did not open with 100 rows\n");
      ok = false;
    } else {
      if (!ventana->grab().save(ruta)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
        ok = false;
      }
      ventana->close();
      QApplication::processEvents();
    }
    w.Text8->setText(lista);
  }
  // The trimming dialog opened without a fall, then Soft and Hard chosen in it.
  g.DeltaRecorte = 0.0;
  w.btrecorta_Click();
  if (Recorte* r = Recorte::Cargada()) {
    for (int k = 0; k < 2; ++k) {
      // Click k = 0 gives the Soft picture and k = 1 the Hard one, as the file names say.
      r->Option1[k]->click();
      QApplication::processEvents();
      const QString ruta = QDir(carpeta).filePath(k == 0 ? QStringLiteral("dialog-Recorte-soft-chosen.png")
                                                         : QStringLiteral("dialog-Recorte-hard-chosen.png"));
      if (!r->grab().save(ruta)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
        ok = false;
      }
    }
    r->close();
    QApplication::processEvents();
  } else {
    std::fprintf(stderr, "the dialog Recorte did not open\n");
    ok = false;
  }
  // With one radius per term, a soft fall, the second term shown.
  g.ModoRadioCorte = false;
  const QString radio = w.Text6->text();
  w.Text6->setText(QStringLiteral("25,20"));
  w.btrecorta_Click();
  if (Recorte* r = Recorte::Cargada()) {
    r->Option1[0]->click();
    // Shows the second term's radius in the dialog.
    r->UpDown2->setValue(2);
    r->Text1->setText(QStringLiteral("0.5"));
    QApplication::processEvents();
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("dialog-Recorte-per-term.png"));
    if (!r->grab().save(ruta)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
      ok = false;
    }
    r->Command2_Click();
    QApplication::processEvents();
  } else {
    std::fprintf(stderr, "the dialog Recorte did not open with one radius per term\n");
    ok = false;
  }
  // Puts the radius mode back to true and restores Text6 from the copy taken above.
  g.ModoRadioCorte = true;
  w.Text6->setText(radio);
  return ok;
}

}  // namespace krtview

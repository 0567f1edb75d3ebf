// The note of a refused key on the real windows, as the real services show
// it: it stays within its window and hides no control of it where a free
// place exists (the buttons the program draws itself among them), in a
// window as large as a full-HD screen holds and at the window's smallest
// (a 1024 x 600 screen), in English and in Spanish; and wherever it stands
// a click there reaches the control beneath it.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/chameleonbutton.h"
#include "controls/textextend.h"
#include "dialogs/calcexponentes.h"
#include "dialogs/scan.h"
#include "foundation/ini.h"
#include "main_fixture.h"

namespace krtview {
namespace {

// The fakes, but for the note, which the real services show in its window.
class NotasReales : public ServiciosFalsos {
 public:
  void Nota(QWidget* junto, const QString& texto) override { ServiciosQt().Nota(junto, texto); }
};

// The window sizes: as large as a full-HD screen holds, and as a 1024 x 600
// one does (the window at its smallest).
const QSize kTamanos[] = {{1920, 1080}, {1024, 600}};
const char* const kIdiomas[] = {"English", "Español"};

QRect EnPantalla(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The note the window shows, or null.
QWidget* NotaEn(QWidget* ventana) {
  QWidget* n = ventana->findChild<QWidget*>(kNombreDeNota);
  return n && n->isVisible() ? n : nullptr;
}

// Keys typed into the emptied field, the last of them refused: the note it
// shows.
QWidget* NotaDeTeclas(QLineEdit* campo, const char* teclas) {
  campo->setFocus(Qt::MouseFocusReason);
  campo->clear();
  QTest::keyClicks(campo, QString::fromLatin1(teclas));
  return NotaEn(campo->window());
}

// A click of the left button at a point of the screen, as the window system
// hands it on: to the top window there, which gives it to its widget at the
// point. The widget that took the press (which the click may have deleted
// since), or null.
const QWidget* ClicEn(const QPoint& global) {
  QWindow* arriba = QGuiApplication::topLevelAt(global);
  if (!arriba) return nullptr;
  struct Pulsacion : QObject {
    const QWidget* tomado = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress && o->isWidgetType() && !tomado) tomado = static_cast<QWidget*>(o);
      return false;
    }
  } filtro;
  qApp->installEventFilter(&filtro);
  QTest::mouseClick(arriba, Qt::LeftButton, Qt::NoModifier, arriba->mapFromGlobal(global));
  qApp->removeEventFilter(&filtro);
  return filtro.tomado;
}

// The visible controls of the window but the field, what holds it and what
// it holds.
std::vector<QWidget*> OtrosControles(QWidget* ventana, QWidget* campo) {
  std::vector<QWidget*> r;
  for (QWidget* c : ventana->findChildren<QWidget*>())
    if (c->isVisible() && !c->isWindow() && c != campo && !c->isAncestorOf(campo) && !campo->isAncestorOf(c) &&
        EsControlDeVentana(c) && c->objectName() != kNombreDeNota)
      r.push_back(c);
  return r;
}

// The note's place in its window: within the part of it the field's screen
// shows, clear of the field (or the box that holds it), and, where that part
// has a free place for it, clear of every other control.
void NotaEnSuSitio(QWidget* nota, QWidget* campo) {
  QWidget* ventana = nota->window();
  const QRect r = EnPantalla(nota);
  const QRect pantalla = campo->screen()->availableGeometry();
  const QRect v = EnPantalla(ventana).intersected(pantalla);
  ASSERT_FALSE(v.isEmpty()) << "the window is off the screen";
  EXPECT_TRUE(v.contains(r));
  QWidget* caja = CajaDeCampo(campo);
  EXPECT_FALSE(r.intersects(EnPantalla(caja)));
  const QList<QRect> controles = ControlesDeVentana(ventana, caja);
  if (LugarDeNota(EnPantalla(caja), r.size(), EnPantalla(ventana), pantalla, controles) != r.topLeft()) {
    ADD_FAILURE() << "not where its placement puts it";
    return;
  }
  bool libre = false;  // some place of the window on the screen hides nothing
  for (int y = v.top(); !libre && y + r.height() <= v.bottom() + 1; y += 2)
    for (int x = v.left(); !libre && x + r.width() <= v.right() + 1; x += 2) {
      const QRect sitio(QPoint(x, y), r.size());
      libre = !sitio.intersects(EnPantalla(caja)) &&
              std::none_of(controles.begin(), controles.end(), [&](const QRect& c) { return sitio.intersects(c); });
    }
  if (!libre) return;
  for (const QRect& c : controles)
    EXPECT_FALSE(r.intersects(c)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " over "
                                  << c.x() << "," << c.y() << " " << c.width() << "x" << c.height();
}

}  // namespace

// The note of a refused key in the count of Gaussians hides neither the
// automatic exponents button "A" above the field nor any other control, and
// "A" opens its dialog while the note stands; where the note covers "A", as
// it does in a window with no free place for it, a click on "A" through the
// note opens it too.
TEST_F(VentanaPrincipal, TheCountsNoteLeavesTheAutomaticExponentsButtonUsable) {
  for (const char* idioma : kIdiomas) {
    for (const QSize& tamano : kTamanos) {
      SCOPED_TRACE(testing::Message() << idioma << " " << tamano.width() << "x" << tamano.height());
      ASSERT_NO_FATAL_FAILURE(MostrarEnIdioma(QString::fromUtf8(idioma), tamano));
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
      NotasReales notas;
      w->SSTab1->setCurrentIndex(0);
      QApplication::processEvents();
      QLineEdit* cuenta = w->Text3->Txt();
      const QPoint a = EnPantalla(w->calcExpAut).center();
      for (bool cubierto : {false, true}) {
        SCOPED_TRACE(cubierto ? "the note over A" : "the note where it goes");
        for (const char* teclas : {"3.", "1 5"}) {
          QWidget* nota = NotaDeTeclas(cuenta, teclas);
          ASSERT_NE(nota, nullptr) << teclas;
          NotaEnSuSitio(nota, cuenta);
          EXPECT_FALSE(EnPantalla(nota).intersects(EnPantalla(w->calcExpAut)));
          EXPECT_FALSE(EnPantalla(nota).intersects(EnPantalla(w->Text3))) << "over the field's caption";
        }
        QWidget* nota = NotaEn(w.get());
        if (cubierto) {
          nota->move(nota->parentWidget()->mapFromGlobal(a - QPoint(nota->width() / 2, nota->height() / 2)));
          ASSERT_TRUE(EnPantalla(nota).contains(a));
        }
        EXPECT_EQ(ClicEn(a), w->calcExpAut);
        ASSERT_NE(CalcExponentes::Abierto(), nullptr);
        CalcExponentes::Abierto()->close();
        QApplication::processEvents();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
      }
      w.reset();
    }
  }
}

// The notes of the radius scan dialog, in each of its fields: where the
// small dialog has no free place for a note, a click on any control the note
// covers reaches that control, OK among them, which takes the scan.
TEST_F(VentanaPrincipal, TheRadiusScansNotesLeaveEveryControlUsable) {
  for (const char* idioma : kIdiomas) {
    for (const QSize& tamano : kTamanos) {
      SCOPED_TRACE(testing::Message() << idioma << " " << tamano.width() << "x" << tamano.height());
      ASSERT_NO_FATAL_FAILURE(MostrarEnIdioma(QString::fromUtf8(idioma), tamano));
      NotasReales notas;
      w->Check1->setChecked(true);
      const auto abrir = [&]() -> Scan* {
        estado().RadioInicialScan = 5;
        estado().RadioFinalScan = 10;
        estado().IteracionesScan = 5;
        estado().IntervaloScan = 1;
        w->btscan_Click();
        Scan* s = nullptr;
        for (QWidget* v : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<Scan*>(v); d && d->isVisible()) s = d;
        if (!s) return nullptr;
        s->activateWindow();
        return QTest::qWaitForWindowActive(s) ? s : nullptr;
      };
      int clics = 0;  // on controls under a note
      for (const char* nombre : {"Text1", "Text2", "Text3"}) {
        SCOPED_TRACE(nombre);
        // The dialog opened afresh, the note shown in the field: where it
        // stands.
        QPointer<Scan> s;
        QLineEdit* campo = nullptr;
        QString valor;
        const auto nota = [&]() -> QRect {
          s = abrir();
          if (!s) return {};
          campo = s->findChild<QLineEdit*>(QLatin1String(nombre));
          valor = campo->text();
          QWidget* n = NotaDeTeclas(campo, "5 5");
          return n ? EnPantalla(n) : QRect();
        };
        const QRect lugar = nota();
        ASSERT_FALSE(lugar.isEmpty());
        NotaEnSuSitio(NotaEn(s), campo);
        std::vector<std::pair<QString, QPoint>> cubiertos;  // a control's name, a point of it under the note
        for (QWidget* c : OtrosControles(s, campo))
          if (const QRect comun = lugar.intersected(EnPantalla(c)); !comun.isEmpty())
            cubiertos.emplace_back(c->objectName(), comun.center());
        s->close();
        QApplication::processEvents();
        for (const auto& [control, punto] : cubiertos) {
          SCOPED_TRACE(control.toStdString());
          ASSERT_EQ(nota(), lugar);
          campo->setText(valor);  // a scan OK takes
          const QWidget* debajo = s->findChild<QWidget*>(control);
          EXPECT_EQ(ClicEn(punto), debajo);
          ++clics;
          QApplication::processEvents();
          // OK takes the scan and closes the dialog, Cancel closes it.
          const bool cierra = control == QLatin1String("Command1") || control == QLatin1String("Command2");
          EXPECT_EQ(!s || !s->isVisible(), cierra);
          if (s) s->close();
          QApplication::processEvents();
        }
      }
      EXPECT_GT(clics, 0) << "the dialog had a free place for every note";
      w.reset();
    }
  }
}

// Whichever field of the first two tabs (and of every function tab)
// refused the key, its note stands in its place; the exit value's note
// hides no part of its box (its arrows).
TEST_F(VentanaPrincipal, TheNoteOfARefusedKeyHidesNoControl) {
  for (const QSize& tamano : kTamanos) {
    SCOPED_TRACE(testing::Message() << tamano.width() << "x" << tamano.height());
    Arrancar();
    w->resize(tamano);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Check1->setChecked(true);
    NotasReales notas;
    int vistos = 0, cajas = 0;
    for (int arriba : {0, 1}) {
      for (int pestana = kSTO; pestana <= kSTO + 4; ++pestana) {
        w->SSTab1->setCurrentIndex(arriba);
        w->SSTab4->setCurrentIndex(pestana);
        w->Text6->setEnabled(true);
        QApplication::processEvents();  // the tab laid out, as before any key a user types
        for (QLineEdit* campo : w->findChildren<QLineEdit*>()) {
          if (!campo->isVisible() || !campo->isEnabled() || campo->isReadOnly()) continue;
          SCOPED_TRACE(testing::Message() << arriba << "/" << pestana << " " << campo->objectName().toStdString()
                                          << " in " << campo->parentWidget()->objectName().toStdString());
          const QString antes = campo->text();
          QWidget* nota = NotaDeTeclas(campo, "1x");
          campo->setText(antes);
          if (!nota) continue;  // a field that takes any text
          ++vistos;
          NotaEnSuSitio(nota, campo);
          if (qobject_cast<QAbstractSpinBox*>(CajaDeCampo(campo))) ++cajas;
          delete nota;
        }
      }
    }
    EXPECT_GE(vistos, 10);
    EXPECT_GT(cajas, 0);  // the exit value's
    w.reset();
  }
}

}  // namespace krtview

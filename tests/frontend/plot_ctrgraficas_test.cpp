// The plot control: ranges, scale warnings, legends, zoom and reset, the
// coordinate read-out, scale boxes, minimum size, curve drawing (pixel probes
// at computed positions), the degree message, properties and the logo link.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

#include "controls/ctrgraficas.h"
#include "controls/propertybag.h"
#include "controls/textextend.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios_falsos.h"

using namespace krtview;

namespace {

Curva curva(std::initializer_list<PuntoXY> pts, int tipo = 1, int color = 0, int grosor = 1) {
  Curva c;
  c.Visible = -1;
  c.NumPuntos = static_cast<int>(pts.size());
  c.TipoAjuste = tipo;
  c.Grosor = grosor;
  c.Color = color;
  c.Puntos.ReDim(c.NumPuntos);
  int j = 1;
  for (const PuntoXY& p : pts) c.Puntos(j++) = p;
  c.PosX = 1;  // legend at its default place
  c.PosY = 1;
  return c;
}

// A shown control over fresh shared state and recording services.
struct Plot {
  ServiciosFalsos falsos;
  ctrgraficas ctr;
  Plot() {
    reiniciarEstado();
    estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
    estado().IdiomaActual = QStringLiteral("English");
    ctr.resize(600, 400);
    ctr.show();
  }
  void poner(std::initializer_list<Curva> cs) {
    int i = 1;
    for (const Curva& c : cs) estado().Curvas[i++] = c;
    ctr.setNumGraf(QString::number(cs.size()));
    ctr.actualiza();
  }
  QString caja(int k) { return ctr.txtescala(k)->text(); }
  QPointF pixel(double x, double y) { return ctr.pctgrafico()->APixel(x, y); }
  void raton(QEvent::Type t, double x, double y, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent ev(t, pixel(x, y), ctr.pctgrafico()->mapToGlobal(pixel(x, y)), b, held, Qt::NoModifier);
    QApplication::sendEvent(ctr.pctgrafico(), &ev);
  }
  void arrastrar(PuntoXY a, PuntoXY b) {
    raton(QEvent::MouseButtonPress, a.x, a.y, Qt::LeftButton, Qt::LeftButton);
    raton(QEvent::MouseMove, (a.x + b.x) / 2, (a.y + b.y) / 2, Qt::NoButton, Qt::LeftButton);
    raton(QEvent::MouseMove, b.x, b.y, Qt::NoButton, Qt::LeftButton);
    raton(QEvent::MouseButtonRelease, b.x, b.y, Qt::LeftButton, Qt::NoButton);
  }
  // True when a pixel of the colour lies within r pixels of the plot point.
  bool color(double x, double y, const QColor& c, int r = 2) {
    const QImage& img = ctr.pctgrafico()->Imagen();
    const QPoint p = pixel(x, y).toPoint();
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const QPoint q = p + QPoint(dx, dy);
        if (img.valid(q) && img.pixelColor(q) == c) return true;
      }
    return false;
  }
  bool hayColor(const QColor& c) {
    const QImage& img = ctr.pctgrafico()->Imagen();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == c) return true;
    return false;
  }
};

const QColor kRojo(255, 0, 0);   // index 12
const QColor kVerde(0, 128, 0);  // index 2
const QColor kAzul(0, 0, 255);   // index 9

}  // namespace

TEST(PlotControl, RangeOfTheVisibleCurves) {
  Plot t;
  Curva oculta = curva({{-50, -50}, {50, 50}});
  oculta.Visible = 1;  // only -1 counts
  t.poner({curva({{0, 0}, {10, 1}}), curva({{2, -2}, {12, 0.5}}), curva({{-1, 0}, {5, 3}}), oculta});
  EXPECT_EQ(t.ctr.DatosMin(), (PuntoXY{-1, -2}));
  EXPECT_EQ(t.ctr.DatosMax(), (PuntoXY{12, 3}));
  EXPECT_EQ(t.ctr.VistaMin(), t.ctr.DatosMin());
  EXPECT_EQ(t.ctr.VistaMax(), t.ctr.DatosMax());
  EXPECT_EQ(t.caja(4), "12");
  EXPECT_EQ(t.caja(3), "-1");
  EXPECT_EQ(t.caja(1), "3");
  EXPECT_EQ(t.caja(2), "-2");
  EXPECT_EQ(estado().Curvas[2].Minimo, (PuntoXY{2, -2}));
  EXPECT_EQ(estado().Curvas[2].Maximo, (PuntoXY{12, 0.5}));
  EXPECT_TRUE(t.falsos.mensajes.empty());
  // clear: legends hidden, curves invisible, boxes back to (0,0)-(1,1).
  t.ctr.clear();
  EXPECT_TRUE(t.ctr.lbleyenda(2)->isHidden());
  EXPECT_EQ(estado().Curvas[3].Visible, 0);
  EXPECT_EQ(t.ctr.VistaMax(), (PuntoXY{1, 1}));
  EXPECT_EQ(t.ctr.DatosMin(), (PuntoXY{0, 0}));
}

TEST(PlotControl, ScaleValuePatterns) {
  struct Caso {
    double v;
    const char* texto;
  };
  // Each limit with the digits it needs, up to six significant ones, and no
  // trailing zeros; the exponent form below 1E-4 and from 1E+06 on.
  const Caso casos[] = {{0, "0"},
                        {1, "1"},
                        {7, "7"},
                        {6.993, "6.993"},
                        {0.5, "0.5"},
                        {0.00005, "5E-05"},
                        {0.000368, "0.000368"},
                        {3.1734e-7, "3.1734E-07"},
                        {123.456789, "123.457"},
                        {10000.5, "10000.5"},
                        {999999.4, "999999"},
                        {10392304.85, "1.03923E+07"},
                        {1e9, "1E+09"},
                        {-0.5, "-0.5"},
                        {-250000, "-250000"},
                        {-0.000123456789, "-0.000123457"},
                        {-3.1734e-7, "-3.1734E-07"},
                        {-10392304.85, "-1.03923E+07"}};
  Plot t;
  for (const Caso& c : casos) {
    t.poner({curva({{c.v, 0}, {std::max(c.v, 0.0) + 1, 1}})});
    EXPECT_EQ(t.caja(3), c.texto) << c.v;
    // The box shows its text whole.
    const QLineEdit* caja = t.ctr.txtescala(3)->Txt();
    EXPECT_LE(caja->fontMetrics().horizontalAdvance(caja->text()), caja->contentsRect().width()) << c.v;
  }
}

// A limit typed into a box stays as typed through redraws and on the printout's
// boxes, while the view takes its value.
TEST(PlotControl, ATypedLimitStaysAsTyped) {
  Plot t;
  t.ctr.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t.ctr));
  t.poner({curva({{0, 0}, {10, 0.001}}, 0)});
  for (const char* texto : {"0.00045", "0.000451234567"}) {
    QLineEdit* txt = t.ctr.txtescala(2)->Txt();
    txt->setFocus();
    t.ctr.txtescala(2)->setText(texto);
    QTest::keyClick(txt, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(t.falsos.mensajes.empty());
    EXPECT_EQ(t.ctr.VistaMin().y, std::strtod(texto, nullptr));
    t.ctr.dibuja();
    t.ctr.resize(620, 410);
    QApplication::processEvents();
    EXPECT_EQ(t.caja(2), texto);
    EXPECT_EQ(txt->cursorPosition(), 0);
    EXPECT_LE(txt->fontMetrics().horizontalAdvance(txt->text()), txt->contentsRect().width()) << texto;
  }
  // After a new plot the box shows the new limit.
  t.poner({curva({{0, 0.000368}, {10, 1}}, 0)});
  EXPECT_EQ(t.caja(2), "0.000368");
}

// Every finite interval is drawn; only one beyond the range of the numbers
// is refused.
TEST(PlotControl, WarningOnlyForAnIntervalBeyondTheNumbers) {
  struct Caso {
    PuntoXY lo, hi;
    const char* aviso;  // nullptr: accepted
  };
  const Caso casos[] = {
      {{0, 0}, {1e9, 1}, nullptr},
      {{0, 0}, {1, 1e9}, nullptr},
      {{0, 0}, {1, 1e300}, nullptr},
      {{-1.7e308, 0}, {1.7e308, 1}, "The interval of the X axis tends to infinity.\nChoose another interval."},
      {{0, -1.7e308}, {1, 1.7e308}, "The interval of the Y axis tends to infinity.\nChoose another interval."}};
  for (const Caso& c : casos) {
    Plot t;
    t.poner({curva({c.lo, c.hi})});
    if (!c.aviso) {
      EXPECT_TRUE(t.falsos.mensajes.empty()) << c.hi.x << " " << c.hi.y;
      EXPECT_FALSE(t.caja(1).isEmpty());
      continue;
    }
    ASSERT_EQ(t.falsos.mensajes.size(), 1u);
    EXPECT_EQ(t.falsos.mensajes[0].texto, c.aviso);
    EXPECT_EQ(t.falsos.mensajes[0].titulo, "Warning");
    EXPECT_EQ(t.falsos.mensajes[0].estilo, mb::Critical);
  }
}

// In a Spanish session the warning and the scale box's refusal are Spanish.
TEST(PlotControl, ScaleTextsInTheWindowsLanguage) {
  Plot t;
  estado().IdiomaActual = QString::fromUtf8("Español");
  t.ctr.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t.ctr));
  t.poner({curva({{-1.7e308, 0}, {1.7e308, 1}})});
  ASSERT_EQ(t.falsos.mensajes.size(), 1u);
  EXPECT_EQ(t.falsos.mensajes[0].texto,
            QString::fromUtf8("El intervalo del eje X tiende a infinito.\nElija otro intervalo."));
  EXPECT_EQ(t.falsos.mensajes[0].titulo, "Aviso");
  t.falsos.mensajes.clear();
  t.poner({curva({{0, 0}, {10, 5}})});
  QLineEdit* txt = t.ctr.txtescala(2)->Txt();
  txt->setFocus();
  t.ctr.txtescala(2)->setText("7");
  QTest::keyClick(txt, Qt::Key_Return);
  ASSERT_EQ(t.falsos.mensajes.size(), 1u);
  EXPECT_EQ(t.falsos.mensajes[0].texto, QString::fromUtf8("El máximo de Y debe ser mayor que el mínimo de Y."));
}

TEST(PlotControl, LegendPlacement) {
  Plot t;
  Curva sin = curva({{0, 0}, {1, 1}});
  sin.PosX = sin.PosY = 0;
  Curva abajo = curva({{0, 0}, {1, 1}});
  abajo.PosX = abajo.PosY = -1;
  estado().Curvas[4] = sin;
  estado().Curvas[5] = abajo;
  estado().Curvas[1] = curva({{0, 0}, {10, 1}});
  estado().Curvas[2] = curva({{2, -2}, {12, 0.5}});
  estado().Curvas[3] = curva({{-1, 0}, {5, 3}});
  for (int i = 1; i <= 5; ++i) estado().Curvas[i].Titulo = QStringLiteral("curve %1").arg(i);
  t.ctr.setNumGraf("5");
  t.ctr.actualiza();
  // Default places 3, 2.75 and 2.5, at least 6 pixels inside the frame (the
  // first one, at the top edge, moves down); a legend that would overlap the
  // one before it stands just below it.
  const double tops[] = {3.0, 2.75, 2.5};
  const int margen = 6;
  int fondo = -1;
  for (int i = 1; i <= 3; ++i) {
    EtiquetaLeyenda* l = t.ctr.lbleyenda(i);
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->isHidden());
    EXPECT_EQ(l->text(), QStringLiteral("curve %1").arg(i));
    const QPoint p = t.pixel(7.8, tops[i - 1]).toPoint();
    EXPECT_EQ(l->pos(), QPoint(p.x(), std::max({p.y(), fondo + 1, margen}))) << i;
    EXPECT_NEAR(l->Left, 7.8, 0.05);
    fondo = l->geometry().bottom();
  }
  EXPECT_NEAR(t.ctr.lbleyenda(1)->Top, t.ctr.pctgrafico()->APlot(QPointF(0, margen)).y, 1e-12);
  EXPECT_TRUE(t.ctr.lbleyenda(4)->isHidden());
  EXPECT_FALSE(t.ctr.lbleyenda(5)->isHidden());
  EXPECT_DOUBLE_EQ(t.ctr.lbleyenda(5)->Left, -1.0);
  EXPECT_GT(t.ctr.lbleyenda(5)->Top, -2.0);  // stacked upwards from the bottom edge
}

// From the smallest control to a full screen, with the legends the engine
// writes in each language (the Spanish ones are the longest) and values of
// every pattern: each scale box shows its value whole within the control,
// and each legend's text stands whole on the drawing surface, at least 6
// pixels inside its frame, without overlapping the one before it.
TEST(PlotControl, LegendsAndScaleBoxesFitAtEverySize) {
  for (const char* idioma : {"English", "Español"}) {
    SCOPED_TRACE(idioma);
    Plot t;
    estado().IdiomaActual = QString::fromUtf8(idioma);
    // The graph description's titles: messages 1013, 1033 and 1025 with
    // the curve's name.
    const QString titulos[] = {Mensaje(1013) + QStringLiteral(" F(r)"), Mensaje(1033) + QStringLiteral(" Fr(r)"),
                               Mensaje(1025) + QStringLiteral(" G(r)")};
    for (int i = 1; i <= 3; ++i) {
      ASSERT_GT(titulos[i - 1].size(), 6) << i;
      estado().Curvas[i] = curva({{0, 3.17e-7}, {25.5, -10000}, {-10000, 0}});
      estado().Curvas[i].Titulo = titulos[i - 1];
    }
    t.ctr.setNumGraf("3");
    t.ctr.actualiza();
    ASSERT_EQ(t.caja(4), "25.5");
    ASSERT_EQ(t.caja(2), "-10000");
    ASSERT_EQ(t.caja(1), "3.17E-07");
    const QSize minimo = t.ctr.minimumSize();
    for (const QSize tam :
         {minimo, QSize(minimo.width(), 700), QSize(700, 450), QSize(1130, 790), QSize(1900, 1000)}) {
      SCOPED_TRACE(testing::Message() << tam.width() << "x" << tam.height());
      t.ctr.resize(tam);
      QApplication::processEvents();
      for (int k = 1; k <= 4; ++k) {
        textextend* caja = t.ctr.txtescala(k);
        const QRect enControl(caja->mapTo(&t.ctr, QPoint(0, 0)), caja->size());
        EXPECT_TRUE(t.ctr.rect().contains(enControl)) << k;
        const QLineEdit* e = caja->Txt();
        const int texto = e->fontMetrics().horizontalAdvance(caja->text());
        EXPECT_LE(texto, e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 4)
            << k << " " << caja->text().toStdString();
      }
      // The y boxes stay left of the surface.
      EXPECT_LT(t.ctr.txtescala(1)->geometry().right(), t.ctr.pctgrafico()->geometry().left());
      const QRect dentro = t.ctr.pctgrafico()->rect().adjusted(6, 6, -6, -6);
      int abajo = -1;
      for (int i = 1; i <= 3; ++i) {
        const EtiquetaLeyenda* l = t.ctr.lbleyenda(i);
        EXPECT_EQ(l->text(), titulos[i - 1]);
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << i;
        EXPECT_TRUE(dentro.contains(l->geometry())) << i;
        EXPECT_GT(l->geometry().top(), abajo) << i;
        abajo = l->geometry().bottom();
      }
    }
  }
}

// A graph description's huge line width is drawn at most kGrosorMaximo
// pixels wide, marker circles alike.
TEST(PlotControl, HugeLineWidthIsClamped) {
  EXPECT_EQ(GrosorDibujado(100000), kGrosorMaximo);
  EXPECT_EQ(GrosorDibujado(3), 3);
  Plot t;
  Curva c = curva({{0, 0}, {10, 0}, {10, 10}}, 1, 12, 100000);
  c.Marcas = 1;
  // Drawing it leaves the console quiet.
  static int avisos = 0;
  avisos = 0;
  const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {
    ++avisos;
  });
  t.poner({c});
  qInstallMessageHandler(anterior);
  EXPECT_EQ(avisos, 0);
  EXPECT_TRUE(t.color(5, 0, kRojo));
  // Far from the lines and the points nothing is painted.
  EXPECT_FALSE(t.color(3, 7, kRojo, 1));
}

TEST(PlotControl, ZoomResetAndPlainClick) {
  Plot t;
  Curva linea = curva({{0, 3.5}, {10, 3.5}}, 1, 12, 2);
  t.poner({curva({{0, 0}, {10, 10}}, 0), linea});
  // Dragging either way gives the same view.
  for (auto [a, b] : {std::pair<PuntoXY, PuntoXY>{{1, 5}, {3, 2}}, {{3, 2}, {1, 5}}}) {
    t.ctr.actualiza();
    t.arrastrar(a, b);
    EXPECT_NEAR(t.ctr.VistaMin().x, 1, 1e-9);
    EXPECT_NEAR(t.ctr.VistaMin().y, 2, 1e-9);
    EXPECT_NEAR(t.ctr.VistaMax().x, 3, 1e-9);
    EXPECT_NEAR(t.ctr.VistaMax().y, 5, 1e-9);
    EXPECT_EQ(t.caja(3), "1");
    EXPECT_EQ(t.caja(2), "2");
    EXPECT_EQ(t.caja(4), "3");
    EXPECT_EQ(t.caja(1), "5");
    EXPECT_EQ(t.ctr.pctgrafico()->DrawMode, 13);
    // The line is redrawn in the new scale.
    EXPECT_TRUE(t.color(2, 3.5, kRojo));
    EXPECT_FALSE(t.color(2, 4.5, kRojo));
  }
  // A plain click leaves the view and restores the normal drawing mode.
  t.raton(QEvent::MouseButtonPress, 2, 3, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(t.ctr.pctgrafico()->DrawMode, 14);
  t.raton(QEvent::MouseButtonRelease, 2, 3, Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(t.ctr.VistaMin().x, 1, 1e-9);
  EXPECT_NEAR(t.ctr.VistaMax().y, 5, 1e-9);
  EXPECT_EQ(t.ctr.pctgrafico()->DrawMode, 13);
  EXPECT_EQ(t.caja(1), "5");
  // Right click: back to the data box.
  t.raton(QEvent::MouseButtonPress, 2, 3, Qt::RightButton, Qt::RightButton);
  t.raton(QEvent::MouseButtonRelease, 2, 3, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(t.ctr.VistaMin(), (PuntoXY{0, 0}));
  EXPECT_EQ(t.ctr.VistaMax(), (PuntoXY{10, 10}));
  EXPECT_EQ(t.caja(4), "10");
  EXPECT_EQ(t.caja(1), "10");
  EXPECT_EQ(t.ctr.pctgrafico()->DrawMode, 13);
  EXPECT_TRUE(t.color(8, 3.5, kRojo));
  EXPECT_TRUE(t.falsos.mensajes.empty());
}

TEST(PlotControl, CoordinateReadOut) {
  Plot t;
  t.poner({curva({{0, 0}, {10, 20000}}, 0)});
  t.raton(QEvent::MouseMove, 2.5, 0.000012345, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(t.ctr.pctgrafico()->toolTip(), "(2.5000,1.23E-05)");
  t.raton(QEvent::MouseMove, 0, 15000, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(t.ctr.pctgrafico()->toolTip(), "(0.00E00,1.50E+04)");
  // Two buttons held: still the read-out, no band.
  t.raton(QEvent::MouseMove, 5, 5000, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(t.ctr.pctgrafico()->toolTip(), "(5.0000,5000.0000)");
}

TEST(PlotControl, ScaleBoxesValidateOnce) {
  Plot t;
  t.ctr.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t.ctr));
  t.poner({curva({{0, 0}, {10, 5}}, 0)});
  ASSERT_EQ(t.caja(1), "5");
  struct Caso {
    int caja;
    const char* texto;
    const char* aviso;
  };
  const Caso casos[] = {{2, "7", "The Y maximum must be greater than the Y minimum."},
                        {1, "-1", "The Y maximum must be greater than the Y minimum."},
                        {3, "11", "The X maximum must be greater than the X minimum."},
                        {4, "-3", "The X maximum must be greater than the X minimum."}};
  for (const Caso& c : casos) {
    QLineEdit* txt = t.ctr.txtescala(c.caja)->Txt();
    txt->setFocus();
    ASSERT_TRUE(txt->hasFocus());
    t.falsos.mensajes.clear();
    t.ctr.txtescala(c.caja)->setText(c.texto);
    QTest::keyClick(txt, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(t.falsos.mensajes.size(), 1u) << c.caja;  // once, not again on leaving
    EXPECT_EQ(t.falsos.mensajes[0].texto, c.aviso);
    EXPECT_TRUE(txt->hasFocus());
    EXPECT_EQ(t.ctr.VistaMax(), (PuntoXY{10, 5}));
    EXPECT_EQ(t.ctr.VistaMin(), (PuntoXY{0, 0}));
    t.ctr.dibuja();  // puts the boxes back from the view
  }
  // A valid value: taken, the focus moves to the plot, no message.
  t.ctr.txtescala(2)->Txt()->setFocus();
  t.falsos.mensajes.clear();
  t.ctr.txtescala(2)->setText("1.0");
  QTest::keyClick(t.ctr.txtescala(2)->Txt(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(t.falsos.mensajes.empty());
  EXPECT_EQ(t.ctr.VistaMin().y, 1.0);
  EXPECT_EQ(t.caja(2), "1.0");  // as typed
  EXPECT_TRUE(t.ctr.pctgrafico()->hasFocus());
  // Leaving a box with an invalid value: one message, the focus comes back.
  t.ctr.txtescala(4)->Txt()->setFocus();
  t.ctr.txtescala(4)->setText("-5");
  t.ctr.pctgrafico()->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(t.falsos.mensajes.size(), 1u);
  EXPECT_EQ(t.falsos.mensajes[0].texto, "The X maximum must be greater than the X minimum.");
  EXPECT_TRUE(t.ctr.txtescala(4)->Txt()->hasFocus());
}

// A scale box emptied (or left blank) and confirmed keeps the value it had.
TEST(PlotControl, AnEmptiedScaleBoxKeepsItsValue) {
  Plot t;
  t.ctr.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t.ctr));
  t.poner({curva({{0, 0}, {10, 5}}, 0)});
  const QString antes[] = {t.caja(1), t.caja(2), t.caja(3), t.caja(4)};
  for (int k = 1; k <= 4; ++k) {
    for (const char* vacio : {"", "   "}) {
      SCOPED_TRACE(k);
      QLineEdit* txt = t.ctr.txtescala(k)->Txt();
      txt->setFocus();
      t.ctr.txtescala(k)->setText(QString::fromLatin1(vacio));
      if (*vacio)
        t.ctr.pctgrafico()->setFocus();  // leaving the box
      else
        QTest::keyClick(txt, Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_TRUE(t.falsos.mensajes.empty());
      EXPECT_EQ(t.ctr.VistaMax(), (PuntoXY{10, 5}));
      EXPECT_EQ(t.ctr.VistaMin(), (PuntoXY{0, 0}));
      EXPECT_EQ(t.caja(k), antes[k - 1]);
      EXPECT_TRUE(t.ctr.pctgrafico()->hasFocus());
    }
  }
}

TEST(PlotControl, MinimumSizeAndFooter) {
  Plot t;
  t.ctr.resize(5000 / 15, 3000 / 15);
  EXPECT_EQ(t.ctr.size(), QSize(533, 320));  // 7995 x 4795 twips, whole pixels
  t.ctr.setLogo(false);
  t.ctr.setPie(false);
  EXPECT_TRUE(t.ctr.frmpie()->isHidden());
  EXPECT_TRUE(t.ctr.btclipb()->isHidden());
  EXPECT_TRUE(t.ctr.ImgLogo()->isHidden());
  t.ctr.resize(5000 / 15, 3000 / 15);
  EXPECT_EQ(t.ctr.size(), QSize(533, 233));  // 3495 twips without the footer
  EXPECT_EQ(t.ctr.frmgrafico()->height(), 233);
  t.ctr.setPie(true);
  EXPECT_FALSE(t.ctr.ImgLogo()->isHidden());
  EXPECT_FALSE(t.ctr.btprint()->isHidden());
  EXPECT_EQ(t.ctr.size(), QSize(533, 320));
  EXPECT_EQ(t.ctr.frmgrafico()->height(), 320 - 87);  // less the 1300-twip footer
}

TEST(PlotControl, CurveKindsDrawAtTheirValues) {
  struct Caso {
    int tipo, grado;
    PuntoXY sonda;     // a point on the drawn curve
    PuntoXY fuera;     // a point it must not touch
  };
  // Points (0,0), (1,1), (2,0) and a frame curve that sets the view (-1,-1)-(3,2).
  const Caso casos[] = {
      {1, 0, {0.5, 0.5}, {1, 0.5}},             // polyline
      {2, 0, {0.5, 0.6875}, {0.5, 0.3}},        // spline
      {3, 0, {0.5, 0.75}, {0.5, 0.3}},          // polynomial 2x - x²
      {4, 0, {1, 1.0 / 3}, {1, 1}},             // mean
      {7, 0, {1.5, 0.5}, {1.5, 1.2}},           // series: mean of the broken line
  };
  for (const Caso& c : casos) {
    Plot t;
    Curva k = curva({{0, 0}, {1, 1}, {2, 0}}, c.tipo, 9, 3);
    k.Grado = c.grado;
    t.poner({curva({{-1, -1}, {3, 2}}, 0), k});
    EXPECT_TRUE(t.color(c.sonda.x, c.sonda.y, kAzul)) << c.tipo;
    EXPECT_FALSE(t.color(c.fuera.x, c.fuera.y, kAzul)) << c.tipo;
    EXPECT_TRUE(t.falsos.mensajes.empty());
  }
}

TEST(PlotControl, ExtensionsAndBadCoordinates) {
  Plot t;
  const double nan = std::nan("");
  const QColor magenta(255, 0, 255);  // index 13
  Curva con = curva({{2, 2}, {4, 4}}, 1, 12);
  Curva malos = curva({{1, 8}, {2, nan}, {3, 8}, {4, HUGE_VAL}, {5, 8}, {6, 8}}, 1, 2, 2);
  Curva uno = curva({{5, 5}}, 1, 13);
  Curva mismaX = curva({{7, 1}, {7, 2}}, 1, 9);
  t.poner({curva({{0, 0}, {10, 10}}, 0), con, malos, uno, mismaX});
  // Dotted continuation of the first and last segments to the view's edges.
  EXPECT_TRUE(t.color(1, 1, kRojo));
  EXPECT_TRUE(t.color(6, 6, kRojo));
  // Segments touching a non-finite point are skipped, the rest drawn.
  EXPECT_TRUE(t.color(5.5, 8, kVerde));
  EXPECT_FALSE(t.color(3.5, 8, kVerde, 1));
  // One point or an end segment of equal abscissas: no extension.
  EXPECT_FALSE(t.hayColor(magenta));
  EXPECT_TRUE(t.color(7, 1.5, kAzul));
  EXPECT_FALSE(t.color(9, 2, kAzul, 3));
  EXPECT_FALSE(t.color(3, 1, kAzul, 3));
  // The view came from the finite points only.
  EXPECT_EQ(t.ctr.DatosMax(), (PuntoXY{10, 10}));
}

TEST(PlotControl, DegreeTooHighIsReportedOnceAndSkipped) {
  Plot t;
  Curva mal = curva({{0, 0}, {1, 1}, {2, 3}}, 4, 12, 2);
  mal.Grado = 3;
  Curva serie = curva({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}, 7, 12, 2);
  serie.Grado = 3;  // 5 / 2 < 3
  Curva bien = curva({{0, 0}, {1, 1}, {2, 3}}, 4, 9, 2);
  bien.Grado = 1;
  t.poner({mal, serie, bien});
  ASSERT_EQ(t.falsos.mensajes.size(), 2u);  // one per curve
  EXPECT_EQ(t.falsos.mensajes[0].texto, Mensaje(1116));
  EXPECT_FALSE(Mensaje(1116).isEmpty());
  EXPECT_EQ(t.falsos.mensajes[0].estilo, mb::Critical);
  EXPECT_FALSE(t.hayColor(kRojo));
  EXPECT_TRUE(t.color(1, -1.0 / 6 + 1.5, kAzul));
  // Later redraws of the same curves stay quiet; the program goes on.
  t.ctr.dibuja();
  t.raton(QEvent::MouseButtonPress, 1, 1, Qt::RightButton, Qt::RightButton);
  t.raton(QEvent::MouseButtonRelease, 1, 1, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(t.falsos.mensajes.size(), 2u);
  // Series with 5 points and two harmonics is drawn.
  estado().Curvas[2].Grado = 2;
  t.ctr.actualiza();
  EXPECT_EQ(t.falsos.mensajes.size(), 3u);  // only curve 1 again
  EXPECT_TRUE(t.hayColor(kRojo));
}

TEST(PlotControl, LegendDragWritesPositionUntilRedraw) {
  Plot t;
  Curva a = curva({{0, 0}, {10, 10}});
  Curva b = curva({{0, 10}, {10, 0}});
  b.Titulo = QStringLiteral("G(r)");
  t.poner({a, b});
  EtiquetaLeyenda* l = t.ctr.lbleyenda(2);
  ASSERT_TRUE(l && !l->isHidden());
  const QPoint agarre(3, 2);
  const QPoint destino = t.pixel(2, 4).toPoint();  // surface pixels
  QTest::mousePress(l, Qt::LeftButton, Qt::NoModifier, agarre);
  QMouseEvent mover(QEvent::MouseMove, QPointF(agarre + QPoint(-5, 5)), l->mapToGlobal(QPointF(agarre)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(l, &mover);
  QTest::mouseRelease(l, Qt::LeftButton, Qt::NoModifier, l->mapFrom(t.ctr.pctgrafico(), destino));
  const PuntoXY esquina = t.ctr.pctgrafico()->APlot(QPointF(destino - agarre));
  EXPECT_NEAR(estado().Curvas[2].PosX, esquina.x, 1e-9);
  EXPECT_NEAR(estado().Curvas[2].PosY, esquina.y, 1e-9);
  EXPECT_EQ(l->pos(), destino - agarre);
  // The next redraw puts it back at its default place.
  t.ctr.dibuja();
  EXPECT_NEAR(l->Left, 6.5, 1e-12);
}

TEST(PlotControl, ActualizarTextoPatterns) {
  Plot t;
  // The boxes' own form: up to six significant digits, no trailing zeros,
  // the exponent form where a fixed text would show digits the limit lacks.
  const std::pair<const char*, const char*> casos[] = {
      {"12.3", "12.3"},         {"10000.5", "10000.5"},       {"0.25", "0.25"},
      {"-3", "-3"},             {"1.0000", "1"},              {"6.9930", "6.993"},
      {"0.00045", "0.00045"},   {"0.000368", "0.000368"},     {"1000000000", "1E+09"},
      {"10392304.85", "1.03923E+07"}, {"1.03923E+07", "1.03923E+07"}};
  for (auto [entrada, salida] : casos) {
    t.ctr.txtescala(1)->setText(entrada);
    t.ctr.Actualizar_texto();
    EXPECT_EQ(t.caja(1), salida) << entrada;
  }
}

TEST(PlotControl, PropertiesAndLogoLink) {
  Plot t;
  EXPECT_FALSE(t.ctr.setNumGraf("abc"));
  EXPECT_EQ(t.ctr.NumGraf(), "1");
  EXPECT_TRUE(t.ctr.setNumGraf("25"));  // the table has 20 entries: the rest is ignored
  t.ctr.actualiza();
  EXPECT_TRUE(t.ctr.setNumGraf("3"));
  t.ctr.setTituloAlignement(7);
  EXPECT_EQ(t.ctr.TituloAlignement(), 2);
  t.ctr.setCopyCaption("Copy");
  t.ctr.setImgWebPage("https://example.org/veq-krt");
  t.ctr.setTextResult("F(r) report");
  t.ctr.setBotones(false);
  PropertyBag bag;
  t.ctr.writeProperties(bag);
  EXPECT_EQ(bag.names(), (QStringList{"Pie", "Logo", "Botones", "CopyCaption", "PrintCaption", "TituloCaption",
                                      "ImgToolTip", "ImgWebPage", "TextResult", "NumGraf", "MouseLabelPointer"}));
  ctrgraficas otro;
  otro.readProperties(bag);
  EXPECT_EQ(otro.NumGraf(), "3");
  EXPECT_EQ(otro.CopyCaption(), "Copy");
  EXPECT_EQ(otro.TextResult(), "F(r) report");
  EXPECT_FALSE(otro.Botones());
  EXPECT_EQ(otro.VistaMax(), (PuntoXY{0, 0}));  // loaded controls start at zero
  ctrgraficas vacio;
  vacio.readProperties(PropertyBag());
  EXPECT_TRUE(vacio.Pie());
  EXPECT_EQ(vacio.NumGraf(), "1");

  // The logo opens web addresses through the desktop, nothing else.
  QTest::mouseClick(t.ctr.ImgLogo(), Qt::LeftButton);
  EXPECT_EQ(t.falsos.documentosAbiertos, QStringList{"https://example.org/veq-krt"});
  for (const char* otra : {"", "explorer.exe", "file:///etc/passwd", "/bin/sh -c ls"}) {
    t.ctr.setImgWebPage(otra);
    t.ctr.ImgLogo_Click();
  }
  EXPECT_EQ(t.falsos.documentosAbiertos.size(), 1);
  EXPECT_TRUE(t.falsos.programasIniciados.empty());
}

// A comma typed into a scale box is its point, and the box and the plot
// agree on what it holds: a number is drawn as typed; a box left with no
// number (a lone point or sign) gets back the limit it had, with a beep and
// a note, by Enter as by leaving it.
TEST(PlotControl, ScaleBoxAndPlotAgreeOnATypedComma) {
  Plot t;
  t.ctr.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t.ctr));
  t.poner({curva({{0, 0}, {10, 5}}, 0)});
  const struct {
    const char* teclas;
    const char* caja;  // after it is confirmed
    double maximo;     // the top of the plot
    bool nota;
  } casos[] = {
      {"2,5", "2.5", 2.5, false}, {",5", ".5", 0.5, false}, {"4,", "4.", 4, false},
      {",", "4.", 4, true},       {"-", "4.", 4, true},     {"3,75", "3.75", 3.75, false},
  };
  for (bool enter : {true, false}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << c.teclas << (enter ? " Enter" : " left"));
      QLineEdit* txt = t.ctr.txtescala(1)->Txt();
      txt->setFocus(Qt::TabFocusReason);
      txt->selectAll();
      t.falsos.pitidos = 0;
      t.falsos.notas.clear();
      QTest::keyClicks(txt, c.teclas);
      if (enter)
        QTest::keyClick(txt, Qt::Key_Return);
      else
        t.ctr.pctgrafico()->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(t.caja(1), QLatin1String(c.caja));
      EXPECT_EQ(t.ctr.VistaMax().y, c.maximo);
      EXPECT_EQ(t.falsos.pitidos, c.nota ? 1 : 0);
      ASSERT_EQ(t.falsos.notas.size(), c.nota ? 1u : 0u);
      if (c.nota) {
        EXPECT_EQ(t.falsos.notas[0].texto, Mensaje(2873));
      }
      EXPECT_TRUE(t.falsos.mensajes.empty());
    }
  }
}

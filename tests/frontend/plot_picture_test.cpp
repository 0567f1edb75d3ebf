// The plot's picture, as Copy puts it on the clipboard and Print prints it,
// against the window: every scale value, axis title and legend on the pixels
// the window shows it on, for every kind of plot and size; and the frame
// around the plot drawn on all four sides at every screen scale.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "controls/ctrgraficas.h"
#include "controls/lugar_texto.h"
#include "controls/textextend.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios_falsos.h"

using namespace krtview;

namespace {

Curva curva(std::vector<PuntoXY> pts, int tipo, int color, const QString& titulo) {
  Curva c;
  c.Visible = -1;
  c.NumPuntos = static_cast<int>(pts.size());
  c.TipoAjuste = tipo;
  c.Grosor = 2;
  c.Color = color;
  c.Marcas = tipo == 0 ? 1 : 0;
  c.Puntos.ReDim(c.NumPuntos);
  for (int j = 1; j <= c.NumPuntos; ++j) c.Puntos(j) = pts[static_cast<std::size_t>(j - 1)];
  c.Titulo = titulo;
  c.PosX = c.PosY = 1;  // legend at its default place
  return c;
}

// Samples of f over [a, b].
std::vector<PuntoXY> muestras(double a, double b, const std::function<double(double)>& f) {
  std::vector<PuntoXY> v;
  for (int k = 0; k <= 60; ++k) {
    const double r = a + (b - a) * k / 60;
    v.push_back({r, f(r)});
  }
  return v;
}

struct Grafica {
  ServiciosFalsos falsos;
  ctrgraficas ctr;
  Grafica() {
    reiniciarEstado();
    estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
    estado().IdiomaActual = QStringLiteral("English");
    ctr.resize(600, 420);
    ctr.show();
    ctr.setLeyendXCaption(QStringLiteral("r"));
    ctr.setLeyendYCaption(QStringLiteral("F(r)"));
  }
  void poner(const std::vector<Curva>& cs) {
    ctr.clear();
    for (std::size_t i = 0; i < cs.size(); ++i) estado().Curvas[static_cast<int>(i) + 1] = cs[i];
    ctr.setNumGraf(QString::number(cs.size()));
    ctr.actualiza();
    ctr.Actualizar_texto();
  }
  void raton(QEvent::Type t, PuntoXY q, Qt::MouseButton b, Qt::MouseButtons held) {
    const QPointF p = ctr.pctgrafico()->APixel(q.x, q.y);
    QMouseEvent ev(t, p, ctr.pctgrafico()->mapToGlobal(p), b, held, Qt::NoModifier);
    QApplication::sendEvent(ctr.pctgrafico(), &ev);
  }
  void teclear(int k, const QString& v) {
    ctr.txtescala(k)->Txt()->setFocus();
    ctr.txtescala(k)->setText(v);
    QTest::keyClick(ctr.txtescala(k)->Txt(), Qt::Key_Return);
  }
};

// The bounding box of the ink (dark or coloured pixels) inside r.
std::optional<QRect> tinta(const QImage& img, const QRect& r) {
  QRect caja;
  const QRect dentro = r.intersected(img.rect());
  for (int y = dentro.top(); y <= dentro.bottom(); ++y)
    for (int x = dentro.left(); x <= dentro.right(); ++x)
      if (qGray(img.pixel(x, y)) < 150) caja |= QRect(x, y, 1, 1);
  if (caja.isEmpty()) return std::nullopt;
  return caja;
}

// Each of the two rectangles within one pixel of the other on every side.
bool casiIgual(const QRect& a, const QRect& b) {
  return std::abs(a.left() - b.left()) <= 1 && std::abs(a.right() - b.right()) <= 1 &&
         std::abs(a.top() - b.top()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

std::string texto(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

}  // namespace

// The line a box draws its text on: centred in the box's height, two pixels
// in from its sides, at the side its alignment names, one pixel kept after
// the text for the caret; a text too wide for the box starts at its left.
TEST(PlotPicture, TheTextLineOfABoxFollowsItsAlignment) {
  const QRect area(10, 20, 80, 20);
  struct Caso {
    Qt::Alignment alineacion;
    int ancho, alto;
    QRect linea;
  } casos[] = {
      {Qt::AlignRight, 30, 15, QRect(10 + 80 - 2 - 31 - 1, 23, 30, 15)},
      {Qt::AlignLeft, 30, 15, QRect(12, 23, 30, 15)},
      {Qt::AlignHCenter, 30, 15, QRect(12 + 22, 23, 30, 15)},
      {Qt::AlignRight, 30, 14, QRect(56, 23, 30, 14)},  // an odd room left: one pixel lower
      {Qt::AlignRight, 75, 15, QRect(11, 23, 75, 15)},  // the line's width with the caret's pixel
      {Qt::AlignRight, 76, 15, QRect(12, 23, 76, 15)},  // wider than the line: its start shown
      {Qt::AlignRight, 30, 24, QRect(56, 19, 30, 24)},  // taller than the area
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.alineacion << " " << c.ancho << "x" << c.alto);
    EXPECT_EQ(LugarTextoLinea(area, c.alineacion, c.ancho, c.alto), c.linea);
  }
}

// The window and the picture of every kind of plot, at the plot's size in
// the main window's first size and maximised: every scale value, axis title
// and legend has its ink in the same place in both (the window's boxes draw
// their own texts), and the text of each box is the line the box lays out.
TEST(PlotPicture, EachLabelStandsWhereTheWindowShowsIt) {
  const auto e = [](double r) { return std::exp(-r); };
  struct Caso {
    const char* que;
    std::function<void(Grafica&)> preparar;
  } casos[] = {
      {"a fit", [&](Grafica& t) {
         t.poner({curva(muestras(0, 6.993, e), 2, 12, "F(r)"), curva(muestras(0, 6.993, e), 2, 9, "G(r)")});
       }},
      {"a trimmed fit",
       [&](Grafica& t) {
         t.poner({curva(muestras(0, 6.993, e), 2, 12, "F(r)"), curva(muestras(0, 3, e), 2, 2, "Fr(r)"),
                  curva(muestras(0, 6.993, e), 2, 9, "G(r)")});
       }},
      {"a table's fit",
       [&](Grafica& t) {
         t.poner({curva({{0, 1}, {0.5, 0.61}, {1, 0.37}, {2, 0.135}, {4, 0.018}}, 0, 12, "F(r)"),
                  curva(muestras(0, 4, e), 2, 9, "G(r)")});
       }},
      {"the radial distributions",
       [&](Grafica& t) {
         t.ctr.setLeyendYCaption(QStringLiteral("D(F,r)"));
         t.poner({curva(muestras(0, 12.5, [](double r) { return 4 * r * r * std::exp(-2 * r); }), 2, 12, "D(F,r)")});
       }},
      {"a failed run's empty plot", [&](Grafica& t) { t.poner({}); }},
      {"a drag zoom",
       [&](Grafica& t) {
         t.poner({curva(muestras(0, 6.993, e), 2, 12, "F(r)")});
         t.raton(QEvent::MouseButtonPress, {1.1, 0.8}, Qt::LeftButton, Qt::LeftButton);
         t.raton(QEvent::MouseMove, {2.5, 0.5}, Qt::NoButton, Qt::LeftButton);
         t.raton(QEvent::MouseMove, {4.2, 0.1}, Qt::NoButton, Qt::LeftButton);
         t.raton(QEvent::MouseButtonRelease, {4.2, 0.1}, Qt::LeftButton, Qt::NoButton);
       }},
      {"limits typed 2.5 to 3.5",
       [&](Grafica& t) {
         t.poner({curva(muestras(0, 6.993, e), 2, 12, "F(r)")});
         t.ctr.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&t.ctr));
         t.teclear(3, QStringLiteral("2.5"));
         t.teclear(4, QStringLiteral("3.5"));
         ASSERT_EQ(t.ctr.VistaMin().x, 2.5);
         ASSERT_EQ(t.ctr.VistaMax().x, 3.5);
       }},
  };
  for (const QSize tam : {QSize(600, 420), QSize(1280, 860)}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(testing::Message() << c.que << " at " << tam.width() << "x" << tam.height());
      Grafica t;
      t.ctr.resize(tam);
      c.preparar(t);
      t.ctr.pctgrafico()->setFocus();  // no box shows its selection or caret
      QApplication::processEvents();
      const QImage ventana = t.ctr.frmgrafico()->grab().toImage();
      const QImage imagen = t.ctr.ComponerImagen();
      ASSERT_EQ(ventana.size(), imagen.size());
      QWidget* region = t.ctr.frmgrafico();
      // The scale values.
      for (int k = 1; k <= 4; ++k) {
        const QLineEdit* caja = t.ctr.txtescala(k)->Txt();
        const QRect area = LugarAreaTexto(caja, region);
        const auto enVentana = tinta(ventana, area), enImagen = tinta(imagen, area);
        ASSERT_TRUE(enVentana && enImagen) << k << " " << caja->text().toStdString();
        EXPECT_TRUE(casiIgual(*enVentana, *enImagen))
            << k << " " << caja->text().toStdString() << ": window " << texto(*enVentana) << ", picture "
            << texto(*enImagen);
        EXPECT_TRUE(LugarTextoCaja(caja, region).adjusted(-1, -1, 1, 1).contains(*enImagen)) << k;
      }
      // The x limits stand at the axis' ends and the y limits beside it.
      const QRect sup = t.ctr.pctgrafico()->geometry();
      const QRect x4 = *tinta(imagen, LugarAreaTexto(t.ctr.txtescala(4)->Txt(), region));
      EXPECT_LE(x4.right(), sup.right());
      EXPECT_GE(x4.right(), sup.right() - 8);
      for (int k : {1, 2}) {
        const QRect y = *tinta(imagen, LugarAreaTexto(t.ctr.txtescala(k)->Txt(), region));
        EXPECT_LT(y.right(), sup.left()) << k;
        EXPECT_GE(y.right(), sup.left() - 40) << k;
      }
      // The axis titles and the legends shown.
      std::vector<const QLabel*> rotulos = {t.ctr.lbx(), t.ctr.lby()};
      for (int i = 1; i <= 20; ++i)
        if (t.ctr.lbleyenda(i) && !t.ctr.lbleyenda(i)->isHidden()) rotulos.push_back(t.ctr.lbleyenda(i));
      for (const QLabel* l : rotulos) {
        const QRect r(l->mapTo(region, QPoint(0, 0)), l->size());
        const auto enVentana = tinta(ventana, r), enImagen = tinta(imagen, r);
        ASSERT_TRUE(enVentana && enImagen) << l->text().toStdString();
        EXPECT_TRUE(casiIgual(*enVentana, *enImagen)) << l->text().toStdString() << ": window "
                                                      << texto(*enVentana) << ", picture " << texto(*enImagen);
      }
    }
  }
}

// The frame around the plot, the r axis at its bottom among its sides, at
// every screen scale, wherever the surface's edges fall between device
// pixels: on each side a pixel of the frame's colour just outside the
// surface, between the ticks.
TEST(PlotPicture, TheFrameShowsOnEverySideAtEveryScale) {
  Grafica t;
  t.poner({curva({{0, 0}, {10, 1}}, 1, 12, "F(r)")});
  const QColor marco = t.ctr.frmgrafico()->palette().color(QPalette::WindowText);
  for (const double escala : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    for (int d = 0; d < 4; ++d) {
      SCOPED_TRACE(testing::Message() << "scale " << escala << ", size + " << d);
      t.ctr.resize(600 + d, 420 + d);
      QApplication::processEvents();
      QWidget* region = t.ctr.frmgrafico();
      QImage img((QSizeF(region->size()) * escala).toSize(), QImage::Format_RGB32);
      img.setDevicePixelRatio(escala);
      img.fill(Qt::white);
      region->render(&img);
      const QRectF s(t.ctr.pctgrafico()->geometry());
      // Device pixels from logical a to b, along a row or a column.
      auto hayMarco = [&](double a, double b, double en, bool fila) {
        const int medio = static_cast<int>(en * escala);
        for (int i = static_cast<int>(std::floor(a * escala)); i < static_cast<int>(std::ceil(b * escala)); ++i) {
          const QPoint p = fila ? QPoint(medio, i) : QPoint(i, medio);
          if (img.valid(p) && img.pixelColor(p) == marco) return true;
        }
        return false;
      };
      const double x = s.left() + 0.55 * s.width(), y = s.top() + 0.45 * s.height();
      // (The edges of a QRectF lie after its last pixels.)
      EXPECT_TRUE(hayMarco(s.bottom(), s.bottom() + 1, x, true)) << "bottom";
      EXPECT_TRUE(hayMarco(s.top() - 1, s.top(), x, true)) << "top";
      EXPECT_TRUE(hayMarco(s.left() - 1, s.left(), y, false)) << "left";
      EXPECT_TRUE(hayMarco(s.right(), s.right() + 1, y, false)) << "right";
    }
  }
}

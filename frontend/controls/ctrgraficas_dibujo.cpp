// The plot control's drawing: curves, their marks, extensions and legends.
#include "controls/ctrgraficas.h"

#include <algorithm>
#include <cmath>

#include "controls/ctrgraficas_comun.h"
#include "controls/textextend.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {

// Message of the language file used here.
constexpr int kMsgGrado = 1116;  // degree does not fit the point count

// Room between a legend at its default place and the surface's frame, twips.
constexpr double kMargenLeyenda = 90.0;

}  // namespace

void ctrgraficas::dibuja() {
  Colocar_controles();
  auto& curvas = estado().Curvas;
  auto* s = pctgrafico_;
  for (int i = 1; i <= cuenta(); ++i) {
    Curva& c = curvas[i];
    if (c.Visible != -1) continue;
    segmentosValidos_ = false;
    const int n = std::min(c.NumPuntos, c.Puntos.UBound());
    Puntos pts;
    for (int j = 1; j <= n; ++j) pts.push_back(c.Puntos(j));
    switch (c.TipoAjuste) {
      case 0:
      case 1: Dibujar_puntos(c); break;
      case 2: Dibujar_trazos(c, TrazoSpline(pts)); break;
      case 3: Dibujar_trazos(c, TrazoLagrange(pts)); break;
      case 4:
      case 5:
      case 6:
      case 7:
        if (!GradoValido(c.TipoAjuste, c.Grado, c.NumPuntos)) {
          // Shown once per set of curves; the curve is left out.
          if (!gradoAvisado_[i]) {
            gradoAvisado_[i] = true;
            servicios().MsgBox(Mensaje(kMsgGrado), mb::Critical + mb::OKOnly, QString());
          }
          break;
        }
        if (c.TipoAjuste == 7) {
          // The series works on exactly the points 1..n of the curve.
          c.Puntos.ReDim(std::max(0, c.NumPuntos));
          Puntos todos;
          for (int j = 1; j <= c.Puntos.UBound(); ++j) todos.push_back(c.Puntos(j));
          Dibujar_trazos(c, TrazoSerie(todos, c.Grado));
        } else {
          // The fits take every element of the point array.
          Puntos todos;
          for (int j = c.Puntos.LBound(); j <= c.Puntos.UBound(); ++j) todos.push_back(c.Puntos(j));
          Dibujar_trazos(c, TrazoAjuste(c.TipoAjuste - 4, todos, c.Grado));
        }
        break;
      default: break;
    }
    Dibujar_leyenda(i);
    s->DrawStyle = 2;
    Dibujar_extensiones(c);
  }
  s->Linea({-1000, 0}, {1000, 0}, *ColorPaleta(1));
  s->update();
}

void ctrgraficas::Dibujar_puntos(Curva& c) {
  auto color = ColorPaleta(c.Color);
  if (!color || c.Grosor < 1 || c.TipoLinea < 0 || c.TipoLinea > 6) return;
  auto* s = pctgrafico_;
  s->FillColor = *color;
  s->FillStyle = 0;
  s->DrawWidth = GrosorDibujado(c.Grosor);
  s->DrawStyle = c.TipoLinea;
  const int n = std::min(c.NumPuntos, c.Puntos.UBound());
  const double r = GrosorDibujado(c.Grosor) * 0.003 * s->ScaleWidth;
  if (n >= 1 && c.Marcas != 0) s->Circulo(c.Puntos(1), r, *color);
  for (int j = 2; j <= n; ++j) {
    if (c.TipoAjuste == 1) s->Linea(c.Puntos(j - 1), c.Puntos(j), *color);
    if (c.Marcas != 0) s->Circulo(c.Puntos(j), r, *color);
  }
  if (n >= 2) {
    primerPunto_ = c.Puntos(1);
    segundoPunto_ = c.Puntos(2);
    penultimoPunto_ = c.Puntos(n - 1);
    ultimoPunto_ = c.Puntos(n);
    segmentosValidos_ = true;
  }
  s->DrawWidth = 1;
  s->DrawStyle = 0;
  s->FillStyle = 1;
}

void ctrgraficas::Dibujar_trazos(Curva& c, const Trazos& t) {
  auto color = ColorPaleta(c.Color);
  if (!color || c.Grosor < 1 || c.TipoLinea < 0 || c.TipoLinea > 6) return;
  const int n = std::min(c.NumPuntos, c.Puntos.UBound());
  // Two or more points without a curve: the coefficients failed, draw nothing.
  if (t.empty() && n >= 2) return;
  auto* s = pctgrafico_;
  s->FillColor = *color;
  s->FillStyle = 0;
  s->DrawWidth = GrosorDibujado(c.Grosor);
  s->DrawStyle = c.TipoLinea;
  const bool porIntervalos = c.TipoAjuste == 2 || c.TipoAjuste == 3;
  const double r = GrosorDibujado(c.Grosor) * 0.003 * s->ScaleWidth;
  auto marca = [&](int j) {
    if (c.Marcas != 0) s->Circulo(c.Puntos(j), r, *color);
  };
  if (!porIntervalos)
    for (int j = 1; j <= n; ++j) marca(j);
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (porIntervalos) marca(static_cast<int>(k) + 1);
    const Puntos& linea = t[k];
    for (std::size_t j = 1; j < linea.size(); ++j) s->Linea(linea[j - 1], linea[j], *color);
  }
  if (porIntervalos && n >= 1) marca(n);
  if (!t.empty() && t.front().size() >= 2 && t.back().size() >= 2) {
    primerPunto_ = t.front()[0];
    segundoPunto_ = t.front()[1];
    penultimoPunto_ = t.back()[t.back().size() - 2];
    ultimoPunto_ = t.back().back();
    segmentosValidos_ = true;
  }
  s->FillStyle = 1;
  s->DrawWidth = 1;
  s->DrawStyle = 0;
}

void ctrgraficas::Dibujar_extensiones(const Curva& c) {
  if (!segmentosValidos_) return;
  auto color = ColorPaleta(c.Color);
  const int n = std::min(c.NumPuntos, c.Puntos.UBound());
  if (!color || n < 1) return;
  auto* s = pctgrafico_;
  if (vistaMin_.x < c.Puntos(1).x && segundoPunto_.x != primerPunto_.x) {
    const PuntoXY A{vistaMin_.x, primerPunto_.y - (primerPunto_.x - vistaMin_.x) * (segundoPunto_.y - primerPunto_.y) /
                                                     (segundoPunto_.x - primerPunto_.x)};
    s->Linea(A, primerPunto_, *color);
  }
  if (vistaMax_.x > c.Puntos(n).x && ultimoPunto_.x != penultimoPunto_.x) {
    const PuntoXY Z{vistaMax_.x, ultimoPunto_.y + (ultimoPunto_.y - penultimoPunto_.y) * (vistaMax_.x - ultimoPunto_.x) /
                                                      (ultimoPunto_.x - penultimoPunto_.x)};
    s->Linea(ultimoPunto_, Z, *color);
  }
}

void ctrgraficas::Dibujar_leyenda(int i) {
  EtiquetaLeyenda* l = crearLeyenda(i);
  if (!l) return;
  const Curva& c = estado().Curvas[i];
  l->setText(c.Titulo);
  auto color = ColorPaleta(c.Color);
  if (!color) return;
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, *color);
  l->setPalette(pal);
  l->adjustSize();
  const double Y1 = Val(txtescala(1)->text()), Y2 = Val(txtescala(2)->text());
  const double X4 = Val(txtescala(4)->text());
  double left = X4 * 0.65;
  double top = Y1 - (Y1 - Y2) * 0.05 * (i - 1);
  if (c.PosX == 0 && c.PosY == 0) {
    l->hide();
    return;
  }
  if (c.PosX == -1 && c.PosY == -1) {
    left = vistaMin_.x;
    top = vistaMin_.y + i * pctgrafico_->AltoEnUnidades(l->height());
  }
  l->Left = left;
  l->Top = top;
  QPointF p = pctgrafico_->APixel(left, top);
  if (std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < 1e6 && std::fabs(p.y()) < 1e6) {
    // A legend at the default place stays whole on the surface, clear of
    // its frame by kMargenLeyenda on every side, and below the legend of
    // the curve before it.
    if (!(c.PosX == -1 && c.PosY == -1)) {
      const auto* s = pctgrafico_;
      const double m = grafica::px(kMargenLeyenda);
      p.setX(std::max(m, std::min(p.x(), s->width() - l->width() - m)));
      if (const EtiquetaLeyenda* anterior = lbleyenda(i - 1); anterior && !anterior->isHidden())
        p.setY(std::max(p.y(), static_cast<double>(anterior->geometry().bottom() + 1)));
      p.setY(std::max(m, std::min(p.y(), s->height() - l->height() - m)));
      const PuntoXY q = s->APlot(p);
      l->Left = q.x;
      l->Top = q.y;
    }
    l->move(p.toPoint());
  }
  l->show();
}

}  // namespace krtview

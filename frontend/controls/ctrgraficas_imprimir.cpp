// The plot control's picture: copied to the clipboard or printed with a text.
#include "controls/ctrgraficas.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

#include <memory>

#include "controls/ctrgraficas_comun.h"
#include "controls/lugar_texto.h"
#include "controls/textextend.h"
#include "foundation/idiomas.h"
#include "foundation/impresora.h"
#include "foundation/imprimir.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {

// Messages of the language file used here.
constexpr int kMsgImpresion = 60;     // the plot could not be printed
constexpr int kMsgPortapapeles = 61;  // the picture could not be copied
constexpr int kMsgFecha = 2340;        // "Date:" before the date line's date
constexpr int kMsgPagina = 2342;       // "Page:" before a page footer's number

// Print layout, twips.
constexpr double kYTitulo = 500.0;
constexpr double kYTexto = 9850.0;
constexpr double kMargen = 1440.0;
constexpr double kFondo = 1000.0;

}  // namespace

using namespace grafica;

QImage ctrgraficas::ComponerImagen() {
  const QSize tam = frmgrafico_->size();
  if (tam.isEmpty()) return QImage();
  QImage img(tam, QImage::Format_RGB32);
  if (img.isNull()) return img;
  img.fill(Qt::white);
  QPainter p(&img);
  auto aPx = [](double twips) { return twips / kTwipsPerPixel; };
  const QRectF g = pctgrafico_->geometry();
  const double L = g.left(), T = g.top(), Wp = g.width(), Hp = g.height();
  // The picture of the surface, where the window shows it.
  p.drawImage(g.topLeft(), pctgrafico_->Imagen());
  // Ticks and frame in the picture's pen colour.
  p.setPen(plumaImagen_);
  const double Hf = tam.height(), Hx = lbx_->height();
  for (int k = 0; k <= 10; ++k) {
    p.drawLine(QPointF(L - aPx(100), T + k * Hp / 10), QPointF(L, T + k * Hp / 10));
    const double Y = (Hf - (T + Hp) - Hx) / 2 + (T + Hp) - aPx(150);
    p.drawLine(QPointF(L + k * Wp / 10, T + Hp), QPointF(L + k * Wp / 10, Y));
  }
  DibujarMarco(p, pctgrafico_->geometry(), plumaImagen_);
  // Scale values, axis titles and visible legends, each text on the pixels
  // the window shows it on: a scale value where its box draws it, a label
  // in its own rectangle with its own alignment, clipped as the window
  // clips it.
  auto texto = [&](const QRect& lugar, const QRect& recorte, Qt::Alignment alineacion, const QFont& fuente,
                   const QString& s) {
    p.save();
    p.setClipRect(recorte);
    p.setFont(fuente);
    p.drawText(lugar, static_cast<int>(alineacion) | Qt::TextSingleLine, s);
    p.restore();
  };
  for (int k : {1, 3, 2, 4}) {
    const QLineEdit* caja = txtescala(k)->Txt();
    texto(LugarTextoCaja(caja, frmgrafico_), LugarAreaTexto(caja, frmgrafico_), Qt::AlignLeft | Qt::AlignTop,
          caja->font(), caja->text());
  }
  auto rotulo = [&](const QLabel* l, const QRect& recorte) {
    const QRect lugar(l->mapTo(frmgrafico_, l->contentsRect().topLeft()), l->contentsRect().size());
    texto(lugar, recorte, QStyle::visualAlignment(l->layoutDirection(), l->alignment()), l->font(), l->text());
  };
  rotulo(lbx_, QRect(QPoint(0, 0), tam));
  rotulo(lby_, QRect(QPoint(0, 0), tam));
  for (int i = 1; i <= cuenta(); ++i) {
    const EtiquetaLeyenda* l = lbleyenda(i);
    if (!l || l->isHidden()) continue;
    p.setPen(l->palette().color(QPalette::WindowText));
    rotulo(l, pctgrafico_->geometry());
  }
  p.end();
  // Later pictures draw in the text colour of the y-maximum box.
  plumaImagen_ = oleToQColor(txtescala(1)->foreColor());
  return img;
}

void ctrgraficas::btclipb_Click() {
  const QImage img = ComponerImagen();
  if (img.isNull()) {
    servicios().MsgBox(Mensaje(kMsgPortapapeles), mb::Critical + mb::OKOnly, QString());
    return;
  }
  servicios().PortapapelesVaciar();
  servicios().PortapapelesPonerImagen(img);
}

void ctrgraficas::btprint_Click() {
  Imprimir_grafica(textResult_, TituloCaption(), Mensaje(kMsgFecha) + u' ' + FechaDelIdioma(QDate::currentDate()));
}

void ctrgraficas::Cabecera_pagina(Impresora& p, const QString& a, const QString& b) {
  const double W = p.ScaleWidth();
  p.Print(QStringLiteral(" "));
  p.Print(QStringLiteral(" "));
  p.CurrentX = (W - p.TextWidth(a)) / 2;
  p.Print(a);
  if (!b.isEmpty()) {
    p.Print(QStringLiteral(" "));
    p.CurrentX = (W - p.TextWidth(b)) / 2;
    p.Print(b);
  }
  p.Print(QStringLiteral(" "));
  p.Print(QString());
}

void ctrgraficas::Pie_pagina(Impresora& p) {
  p.Print(QString());
  const QString pie = Mensaje(kMsgPagina) + u' ' + QString::number(p.Page());
  p.CurrentX = (p.ScaleWidth() - p.TextWidth(pie)) / 2;
  p.Print(pie);
  p.NewPage();
}

void ctrgraficas::Dibujar_impresora(Impresora& p) {
  const QImage img = ComponerImagen();
  // At its own size (twips on the screen are twips on paper) where it fits;
  // a picture wider than the printable width, or taller than the room down
  // to the text's bottom limit less one line, is scaled down to fit, its
  // aspect kept, so that its scales and limits are printed whatever the
  // window's size.
  double ancho = tw(img.width()), alto = tw(img.height());
  const double sitioAlto = p.ScaleHeight() - kFondo - p.TextHeight() - p.CurrentY;
  double escala = 1.0;
  if (ancho > 0 && ancho > p.ScaleWidth()) escala = p.ScaleWidth() / ancho;
  if (alto > 0 && sitioAlto > 0 && alto * escala > sitioAlto) escala = sitioAlto / alto;
  ancho *= escala;
  alto *= escala;
  p.CurrentX = (p.ScaleWidth() - ancho) / 2;
  if (!img.isNull()) p.PaintPicture(img, p.CurrentX, p.CurrentY, ancho, alto);
  // The text starts below the picture, at 9850 twips at the earliest.
  const double fondo = p.CurrentY + alto;
  p.CurrentY = fondo <= kYTexto ? kYTexto : fondo + p.TextHeight();
}

void ctrgraficas::Imprimir_grafica(const QString& S, const QString& titulo, const QString& fecha) {
  std::unique_ptr<Impresora> impresora = servicios().NuevaImpresora();
  if (!impresora) {
    servicios().MsgBox(Mensaje(kMsgImpresion), mb::Critical + mb::OKOnly, QString());
    return;
  }
  Impresora& p = *impresora;
  const QString fuente = QStringLiteral("Courier New");
  p.FijarPapelA4();
  p.CurrentY = kYTitulo;
  p.FijarFuente(fuente, 20);
  Cabecera_pagina(p, titulo, QString());
  p.FijarFuente(fuente, 10);
  Dibujar_impresora(p);
  const double W = p.ScaleWidth();
  const double limite = p.ScaleHeight() - kFondo;
  p.CurrentX = kMargen;
  const qsizetype n = S.size();
  qsizetype pos = 0;
  while (pos < n && !p.Fallo()) {
    const qsizetype inicio = pos;
    while (pos < n && S[pos].unicode() > 32) ++pos;
    const QString palabra = S.mid(inicio, pos - inicio);
    if (W < p.TextWidth(palabra) + p.CurrentX) {
      p.Print(QString());
      if (limite < p.CurrentY) Pie_pagina(p);
      p.CurrentX = kMargen;
    }
    if (palabra == QLatin1String(".../...")) {
      p.CurrentY = limite;
      Pie_pagina(p);
      p.CurrentY = kYTitulo;
      Cabecera_pagina(p, titulo, QStringLiteral(" "));
      p.CurrentX = kMargen;
      continue;
    }
    p.Print(palabra, false);
    while (pos < n && S[pos].unicode() <= 32) {
      const char16_t ch = S[pos].unicode();
      ++pos;
      if (ch == 32) {
        p.Print(QStringLiteral(" "), false);
      } else if (ch == 10) {
        p.Print(QString());
        if (limite < p.CurrentY) {
          // The page is full: date block, a new sheet, the title again.
          Cabecera_pagina(p, fecha, QString());
          p.NewPage();
          p.CurrentY = kYTitulo;
          Cabecera_pagina(p, titulo, QStringLiteral(" "));
        }
        p.CurrentX = kMargen;
      } else if (ch == 9) {
        const double w = p.TextWidth(QStringLiteral("0"));
        const long long e = RedondearPar((p.CurrentX - kMargen) / w);
        const long long g = e + 10 - (e % 10);
        p.CurrentX = kMargen + static_cast<double>(g) * w;
      }
    }
  }
  while (!p.Fallo() && limite > p.CurrentY) p.Print(QString());
  p.CurrentX = (W - p.TextWidth(fecha)) / 2;
  p.Print(fecha);
  if (!p.EndDoc()) {
    QString texto = Mensaje(kMsgImpresion);
    if (!p.Error().isEmpty()) texto += QStringLiteral("\n") + p.Error();
    servicios().MsgBox(texto, mb::Critical + mb::OKOnly, QString());
    return;
  }
  AvisarImpresionEnPdf(p);
}

}  // namespace krtview

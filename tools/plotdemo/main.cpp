// plotdemo <file.DIB> <picture.png> [width height]
//
// Reads the graph description file an engine run wrote beside its input (the
// [GENERAL] title and axis names, and for each [CURVE n] its title, style and
// X(k), Y(k) samples), draws it with the plot control at the given size in
// pixels (default 900 x 600) and saves the control's picture as a PNG. A size
// below the control's smallest (533 x 320) is refused with a message that
// names the smallest, and nothing is written.
// Runs without a display.
#include <QApplication>
#include <QPixmap>
#include <QStringList>

#include <cstdio>

#include "controls/ctrgraficas.h"
#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "setup/descripcion_grafica.h"

using namespace krtview;

namespace {

int entero(const QString& v, int porDefecto) {
  return EsNumerico(v) ? static_cast<int>(RedondearPar(ANumero(v))) : porDefecto;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3 && args.size() != 5) {
    std::fprintf(stderr, "usage: plotdemo <file.DIB> <picture.png> [width height]\n");
    return 2;
  }
  int ancho = 900, alto = 600;
  if (args.size() == 5) {
    bool anchoBien = false, altoBien = false;
    ancho = args[3].toInt(&anchoBien);
    alto = args[4].toInt(&altoBien);
    if (!anchoBien || !altoBien) {
      std::fprintf(stderr, "plotdemo: the width and the height must be whole numbers of pixels: %s x %s\n",
                   qPrintable(args[3]), qPrintable(args[4]));
      return 2;
    }
  }
  const auto dib = LeerGraficaDescrita(args[1]);
  if (!dib) {
    std::fprintf(stderr, "plotdemo: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }

  auto& curvas = estado().Curvas;
  int n = 0;
  for (const CurvaDescrita& d : dib->curvas) {
    Curva c;
    c.Visible = -1;
    c.Titulo = d.titulo;
    c.Marcas = entero(d.marcas, 0);
    c.TipoAjuste = entero(d.ajuste, 1);
    c.Grosor = entero(d.grosor, 1);
    c.TipoLinea = entero(d.tipoLinea, 0);
    c.Color = entero(d.color, 0);
    c.PosX = 1;  // legends at their default places
    c.PosY = 1;
    // Every sample present, in index order (a cut curve has one more than N POINTS).
    const int puntos = static_cast<int>(d.puntos.size());
    c.Puntos.ReDim(puntos);
    for (int j = 1; j <= puntos; ++j) c.Puntos(j) = d.puntos[static_cast<std::size_t>(j - 1)];
    c.NumPuntos = puntos;
    curvas[++n] = c;
  }

  ctrgraficas plot;
  const QSize menor = plot.minimumSize();
  if (ancho < menor.width() || alto < menor.height()) {
    std::fprintf(stderr, "plotdemo: the smallest picture is %d x %d pixels, not %d x %d\n", menor.width(),
                 menor.height(), ancho, alto);
    return 2;
  }
  plot.resize(ancho, alto);
  plot.show();
  plot.setTituloCaption(dib->titulo);
  plot.setLeyendXCaption(dib->ejeX.isEmpty() ? QStringLiteral("r") : dib->ejeX);
  plot.setLeyendYCaption(dib->ejeY.isEmpty() ? QStringLiteral("F(r)") : dib->ejeY);
  plot.setCopyCaption(QStringLiteral("Copy"));
  plot.setPrintCaption(QStringLiteral("Print"));
  plot.setNumGraf(QString::number(n));
  plot.actualiza();
  plot.Actualizar_texto();
  if (!plot.grab().save(args[2], "PNG")) {
    std::fprintf(stderr, "plotdemo: cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  std::printf("%d curves drawn into %s\n", n, qPrintable(args[2]));
  return 0;
}

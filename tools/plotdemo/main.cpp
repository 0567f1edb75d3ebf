// plotdemo <file.DIB> <picture.png> [width height]
//
// Reads the graph description file an engine run wrote beside its input (the
// [GENERAL] title and axis names, and for each [CURVE n] its title, style and
// X(k), Y(k) samples), draws it with the plot control at the given size in
// pixels (default 900 x 600) and saves the control's picture as a PNG.
// Runs without a display.
#include <QApplication>
#include <QFile>
#include <QMap>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

#include "controls/ctrgraficas.h"
#include "foundation/estado.h"
#include "foundation/numeros.h"

using namespace krtview;

namespace {

using Seccion = QMap<QString, QString>;

// Sections of a key file; keys upper-cased, lines ending in CR LF, LF or CR.
QMap<QString, Seccion> leerDib(const QString& ruta, bool& ok) {
  QMap<QString, Seccion> r;
  QFile f(ruta);
  ok = f.open(QIODevice::ReadOnly);
  if (!ok) return r;
  QString texto = QString::fromUtf8(f.readAll());
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QString actual;
  for (const QString& bruta : texto.split(QLatin1Char('\n'))) {
    const QString l = bruta.trimmed();
    if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
      actual = l.mid(1, l.size() - 2).trimmed().toUpper();
      continue;
    }
    const qsizetype igual = l.indexOf(QLatin1Char('='));
    if (igual <= 0 || actual.isEmpty()) continue;
    r[actual][l.left(igual).trimmed().toUpper()] = l.mid(igual + 1);
  }
  return r;
}

int entero(const Seccion& s, const char* clave, int porDefecto) {
  const QString v = s.value(QString::fromLatin1(clave));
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
  bool ok = false;
  const auto dib = leerDib(args[1], ok);
  if (!ok) {
    std::fprintf(stderr, "plotdemo: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  int ancho = 900, alto = 600;
  if (args.size() == 5) {
    ancho = args[3].toInt();
    alto = args[4].toInt();
  }

  auto& curvas = estado().Curvas;
  int n = 0;
  for (int k = 1; k <= 20; ++k) {
    const QString nombre = QStringLiteral("CURVE %1").arg(k);
    if (!dib.contains(nombre)) continue;
    const Seccion& s = dib[nombre];
    Curva c;
    c.Visible = -1;
    c.Titulo = s.value(QStringLiteral("TITLE"));
    c.Marcas = entero(s, "PLOT POINTS", 0);
    c.TipoAjuste = entero(s, "TYPE OF FIT", 1);
    c.Grosor = entero(s, "LINE THICKNESS", 1);
    c.TipoLinea = entero(s, "LINE TYPE", 0);
    c.Color = entero(s, "LINE COLOUR", 0);
    c.PosX = 1;  // legends at their default places
    c.PosY = 1;
    // Every sample present, in index order (a cut curve has one more than N POINTS).
    int puntos = 0;
    while (s.contains(QStringLiteral("X(%1)").arg(puntos + 1)) && s.contains(QStringLiteral("Y(%1)").arg(puntos + 1)))
      ++puntos;
    c.Puntos.ReDim(puntos);
    for (int j = 1; j <= puntos; ++j)
      c.Puntos(j) = {ANumero(s.value(QStringLiteral("X(%1)").arg(j))), ANumero(s.value(QStringLiteral("Y(%1)").arg(j)))};
    c.NumPuntos = puntos;
    curvas[++n] = c;
  }

  ctrgraficas plot;
  plot.resize(ancho, alto);
  plot.show();
  const Seccion general = dib.value(QStringLiteral("GENERAL"));
  plot.setTituloCaption(general.value(QStringLiteral("TITLE")));
  plot.setLeyendXCaption(general.value(QStringLiteral("NAME X AXE"), QStringLiteral("r")));
  plot.setLeyendYCaption(general.value(QStringLiteral("NAME Y AXE"), QStringLiteral("F(r)")));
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

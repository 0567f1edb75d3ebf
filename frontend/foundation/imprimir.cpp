#include "foundation/imprimir.h"

#include <QDir>

#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {
constexpr double kMargen = 1440.0;    // left margin, twips
constexpr double kArriba = 800.0;     // first line of a page
constexpr double kAbajo = 1000.0;     // bottom limit: page height less this
const QString kSalto = QStringLiteral(".../...");

void centrado(Impresora& p, const QString& texto) {
  p.CurrentX = (p.ScaleWidth() - p.TextWidth(texto)) / 2.0;
  p.Print(texto);
}
}  // namespace

void ImprimirCabecera(Impresora& p, const QString& titulo, const QString& subtitulo) {
  p.Print(QStringLiteral(" "));
  p.Print(QStringLiteral(" "));
  centrado(p, titulo);
  if (!subtitulo.isEmpty()) {
    p.Print(QStringLiteral(" "));
    centrado(p, subtitulo);
  }
  p.Print(QStringLiteral(" "));
  p.Print(QString());
}

void ImprimirPie(Impresora& p) {
  p.Print(QString());
  centrado(p, QString::fromUtf8("Página: ") + Formato(p.Page(), QStringLiteral("###")));
  p.NewPage();
}

bool ImprimirTexto(Impresora& p, const QString& texto, const QString& titulo, const QString& subtitulo) {
  p.FijarPapelA4();
  p.CurrentY = kArriba;
  p.FijarFuente(QStringLiteral("Courier New"), 10);
  const double limite = p.ScaleHeight() - kAbajo;
  const double ancho = p.ScaleWidth();
  ImprimirCabecera(p, titulo, subtitulo);
  p.CurrentX = kMargen;

  auto nuevaPaginaConCabecera = [&] {
    ImprimirPie(p);
    p.CurrentY = kArriba;
    ImprimirCabecera(p, titulo, QStringLiteral(" "));
    p.CurrentX = kMargen;
  };

  const qsizetype n = texto.size();
  qsizetype i = 0;
  while (i < n && !p.Fallo()) {
    qsizetype j = i;
    while (j < n && texto[j].unicode() > 32) ++j;
    const QString palabra = texto.mid(i, j - i);
    if (p.CurrentX + p.TextWidth(palabra) > ancho) {
      p.Print(QString());
      if (p.CurrentY > limite) ImprimirPie(p);  // the next page starts at the top, without a header
      p.CurrentX = kMargen;
    }
    if (palabra == kSalto) {
      p.CurrentY = limite;
      nuevaPaginaConCabecera();
      i = j;
      continue;
    }
    p.Print(palabra, false);
    for (; j < n && texto[j].unicode() <= 32; ++j) {
      const char16_t c = texto[j].unicode();
      if (c == u' ') {
        p.Print(QStringLiteral(" "), false);
      } else if (c == u'\n') {
        p.Print(QString());
        if (p.CurrentY > limite) {
          nuevaPaginaConCabecera();
        }
        p.CurrentX = kMargen;
      } else if (c == u'\t') {
        const double w = p.TextWidth(QStringLiteral("0"));
        if (w > 0) {
          const long long e = RedondearPar((p.CurrentX - kMargen) / w);
          const long long g = e + 10 - (e % 10);
          p.CurrentX = kMargen + static_cast<double>(g) * w;
        }
      }
      // CR and the other control characters are skipped.
    }
    i = j;
  }
  while (!p.Fallo() && p.TextHeight() > 0 && p.CurrentY < limite) p.Print(QString());
  ImprimirPie(p);
  return p.EndDoc() && !p.Fallo();
}

bool ImprimirTexto(const QString& texto, const QString& titulo, const QString& subtitulo, int) {
  auto p = servicios().NuevaImpresora();
  if (!p || !ImprimirTexto(*p, texto, titulo, subtitulo)) {
    servicios().MsgBox(Mensaje(9), mb::OKOnly, QString());
    return false;
  }
  AvisarImpresionEnPdf(*p);
  return true;
}

void AvisarImpresionEnPdf(const Impresora& p) {
  const QString pdf = p.ArchivoPdf();
  if (pdf.isEmpty()) return;
  servicios().MsgBox(Mensaje(1456) + QLatin1Char('\n') + QDir::toNativeSeparators(pdf), mb::Information, QString());
}

}  // namespace krtview

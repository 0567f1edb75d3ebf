/*
 * Builds the plain text of the function-value window's formula box from the term tables in the
 * shared state. FormulaF, FormulaFrec and FormulaG each begin with CabeceraFuncion's header for
 * their type. Each then turns every term into text with fixed decimals. FormulaF and FormulaG
 * assemble those terms through Lineas; FormulaFrec uses its own loop, which also writes the range
 * of r and the fall width. TipoFunc chooses the title from the sums of the terms' A, alfa and
 * beta.
 */
#include "dialogs/funcionf_formula.h"

#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "setup/caida_recorte.h"
#include "setup/curvasprincipal.h"

namespace krtview {

namespace {

const QString kFin = QStringLiteral("\r\n");

// Two spaces and 104 dashes; the window sizes its box for 108 dashes so these lines fit without
// wrapping.
QString Linea() { return QStringLiteral("  ") + QString(104, '-'); }

QString F3(const QString& t) { return Formato(Val(t), QStringLiteral("0.000")); }
QString F2(const QString& t) { return Formato(Val(t), QStringLiteral("0.00")); }
QString F2(double v) { return Formato(v, QStringLiteral("0.00")); }
// A term part counts as absent when its text reads as 0, so such parts are left out of the written
// formula.
bool Cero(const QString& t) { return Val(t) == 0.0; }

// "f1(r) + f2(r) + ... + fN(r)"
QString Suma(QChar letra, int n) {
  QString s;
  for (int k = 1; k <= n; ++k) s += QStringLiteral("%1%2(r)").arg(letra).arg(k) + (k < n ? QStringLiteral(" + ") : QString());
  return s;
}

// The term text of the reference term in view 0 (recortada false) or view 1.
QString TextoTermino(const TerminoF& t, bool recortada) {
  const QString c = F3(t.coeficiente);
  const QString fin2 = recortada ? QStringLiteral(" r^2)") : QStringLiteral("r^2)");
  if (!Cero(t.valorA)) {
    // A term with an A value holds its power of |A - r| in potenciaR and its
    // power of r in segundaPotenciaR: both factors are shown.
    const QString r = Cero(t.segundaPotenciaR) ? QString() : QStringLiteral("  r^ ") + F2(t.segundaPotenciaR);
    // For example coefficient 1.5, A 2, power 3 and second power 0 give "1.500 (2.00- r)^ 3.00".
    QString s = c + r + QStringLiteral(" (") + F2(t.valorA) + QStringLiteral("- r)^ ") + F2(t.potenciaR);
    // In the trimmed view the range 0 < r < A follows, with no fall width.
    if (recortada) s += QStringLiteral("      ") + Mensaje(1247) + QStringLiteral("   0 < r < ") + F2(t.valorA);
    return s;
  }
  const bool conP = !Cero(t.potenciaR);
  // alfa 0 writes a pure Gaussian Exp(-beta r^2); the next case, beta 0, writes Exp(-alfa r).
  if (Cero(t.alfa)) {
    return c + (conP ? QStringLiteral("  r^ ") + F2(t.potenciaR) : QString()) + QStringLiteral(" Exp(-") + F3(t.beta) +
           fin2;
  }
  if (Cero(t.beta)) {
    return c + (conP ? QStringLiteral("  r^ ") + F2(t.potenciaR) : QString()) + QStringLiteral(" Exp(-") + F3(t.alfa) +
           QStringLiteral(" r)");
  }
  // Both nonzero: Exp(-alfa r - beta r^2); here the power is written without the two leading
  // spaces used in the other cases.
  const QString fin2b = recortada ? QStringLiteral("r^2)") : QStringLiteral(" r^2)");
  return c + (conP ? QStringLiteral("r^ ") + F2(t.potenciaR) : QString()) + QStringLiteral(" Exp(-") + F3(t.alfa) +
         QStringLiteral(" r - ") + F3(t.beta) + fin2b;
}

// The width part after "  " + message 1248.
QString Caida(const QString& tipo, const QString& ancho, bool conBlanco) {
  const QString delta = conBlanco ? QStringLiteral("  Delta (") : QStringLiteral("  Delta(");
  // Types S and H name their fall kind with messages 1253 and 1254; any other type gets a plain
  // "Delta =".
  if (tipo == QLatin1String("S")) return delta + Mensaje(1253) + QStringLiteral(") = ") + ancho;
  if (tipo == QLatin1String("H")) return delta + Mensaje(1254) + QStringLiteral(") = ") + ancho;
  return QStringLiteral("  Delta = ") + ancho;
}

bool TipoConCorte(const QString& tipo) {
  return tipo == QLatin1String("S") || tipo == QLatin1String("H") || tipo == QLatin1String("T");
}

// "      for   0 < r < R  with  Delta (soft) = d"
QString Rango(const QString& radio, const QString& tipo, const QString& ancho, bool conBlanco) {
  return QStringLiteral("      ") + Mensaje(1247) + QStringLiteral("   0 < r < ") + radio + QStringLiteral("  ") +
         Mensaje(1248) + Caida(tipo, ancho, conBlanco);
}

}  // namespace

// Uses sums, not signs: A values 1 and -1 sum to 0, so those terms do not make the type 4.
int TipoFunc() {
  const Estado& g = estado();
  double a = 0, alfa = 0, beta = 0;
  for (int i = 1; i <= std::min(g.NumFuncionesF, 100); ++i) {
    a += Val(g.TerminosF[i].valorA);
    alfa += Val(g.TerminosF[i].alfa);
    beta += Val(g.TerminosF[i].beta);
  }
  if (a != 0) return 4;
  if (beta != 0) return alfa != 0 ? 3 : 2;
  return 1;
}

// Tipo 4 has no trimmed title, and an unknown tipo leaves only the two dash lines; a title is
// indented 31 spaces.
QString CabeceraFuncion(int tipo, bool recortada) {
  QString titulo;
  switch (tipo) {
    case 1: titulo = recortada ? Mensaje(1250) + " Fr(r)" : Mensaje(1139) + " F(r)"; break;
    case 2: titulo = recortada ? Mensaje(1252) + " Fr(r)" : Mensaje(1140) + " F(r)"; break;
    case 3: titulo = recortada ? Mensaje(1251) + " Fr(r)" : Mensaje(1141) + " F(r)"; break;
    case 4: titulo = Mensaje(1240) + " F(r)"; break;
    case 5: titulo = Mensaje(1014) + " G(r)"; break;
    default: break;
  }
  QString s = Linea() + kFin;
  if (!titulo.isEmpty()) s += QString(31, ' ') + titulo + kFin;
  return s + Linea() + kFin;
}

namespace {

// The formula lines of a sum of n terms named by letra: one line "F(r) = ..."
// for one term; else the sum line, an empty line and one line per term.
QString Lineas(QChar letra, const QStringList& terminos) {
  // Letter 'g' names the sum G(r) and any other letter F(r); with no terms, n is 0, the loop does
  // not run and the text is empty.
  const QString nombre = letra == 'g' ? QStringLiteral("G(r)") : QStringLiteral("F(r)");
  const int n = static_cast<int>(terminos.size());
  if (n == 1) return kFin + QStringLiteral("    ") + nombre + QStringLiteral(" = ") + terminos[0] + kFin;
  QString s;
  for (int i = 1; i <= n; ++i) {
    // The sum line is written before the first term, with no space before '=', unlike the one-term
    // line.
    if (i == 1) s += kFin + QStringLiteral("    ") + nombre + QStringLiteral("= ") + Suma(letra, n) + kFin + kFin;
    s += QStringLiteral("    %1%2(r) = ").arg(letra).arg(i) + terminos[i - 1] + kFin;
  }
  return s;
}

}  // namespace

QString FormulaF() {
  const Estado& g = estado();
  QStringList terminos;
  // Terms are taken from slot 1 up to NumFuncionesF, capped at 100.
  for (int i = 1; i <= std::min(g.NumFuncionesF, 100); ++i) terminos << TextoTermino(g.TerminosF[i], false);
  return CabeceraFuncion(TipoFunc(), false) + Lineas('f', terminos);
}

QString FormulaG(int m) {
  const Estado& g = estado();
  QStringList terminos;
  for (int j = 1; j <= std::min(m, 100); ++j) {
    const TerminoG& t = g.TerminosG[j];
    QString termino = F3(t.coeficiente);
    if (!Cero(t.potenciaR)) termino += QStringLiteral("  r^ ") + F2(t.potenciaR);
    terminos << termino + QStringLiteral(" Exp(-") + F3(t.exponente) + QStringLiteral(" r^2)");
  }
  return CabeceraFuncion(5, false) + Lineas('g', terminos);
}

QString FormulaFrec(const QString& listaRadios) {
  const Estado& g = estado();
  // The range text depends on the radius mode: with a common radius it follows the sum line and
  // uses the largest radius in listaRadios with width AnchoCaida(g, 0); with one radius per term
  // it follows each term without an A value, with that term's radioCorte and AnchoCaida(g, i).
  const bool radioComun = g.ModoRadioCorte;
  const bool sinRecorte = g.RecorteFuncionF == 0.0;
  const QString radioTotal = TextoCorto(MayorValor(listaRadios));
  const QString anchoComun = TextoCorto(AnchoCaida(g, 0));
  QString s = CabeceraFuncion(TipoFunc(), true);
  const int n = std::min(g.NumFuncionesF, 100);
  for (int i = 1; i <= n; ++i) {
    const TerminoF& t = g.TerminosF[i];
    QString termino = TextoTermino(t, true);
    // One term: a single F(r) line with its range, and no sum line.
    if (n == 1) {
      s += kFin + QStringLiteral("    F(r) = ") + termino;
      if (sinRecorte) {
        s += QStringLiteral("      ") + Mensaje(1247) + QStringLiteral("   0 < r < inf.");
      } else if (Cero(t.valorA) && TipoConCorte(g.TipoRecorte)) {
        // One term: its own radius and width in per-term mode, the common ones otherwise.
        s += radioComun ? Rango(radioTotal, g.TipoRecorte, anchoComun, false)
                               : Rango(F2(t.radioCorte), g.TipoRecorte, F2(AnchoCaida(g, i)), true);
      }
      s += kFin;
      continue;
    }
    if (!radioComun && !sinRecorte && Cero(t.valorA) && TipoConCorte(g.TipoRecorte))
      termino += Rango(F2(t.radioCorte), g.TipoRecorte, F2(AnchoCaida(g, i)), true);
    if (i == 1) {
      QString suma = kFin + QStringLiteral("    F(r)= ") + Suma('f', n);
      // For type T the common width is written with two decimals; S and H use the short text of
      // anchoComun.
      if (radioComun) {
        if (sinRecorte)
          suma += QStringLiteral("        ") + Mensaje(1247) + QStringLiteral("   0 < r < inf.");
        else if (TipoConCorte(g.TipoRecorte))
          suma += Rango(radioTotal, g.TipoRecorte,
                        g.TipoRecorte == QLatin1String("T") ? F2(AnchoCaida(g, 0)) : anchoComun, false);
      }
      s += suma + kFin + kFin;
    }
    s += QStringLiteral("    f%1(r) = ").arg(i) + termino + kFin;
  }
  return s;
}

}  // namespace krtview

/*
 * Rules of the trimming dialog that need no window: they count terms per tab, read a term's radius
 * from a comma list, bound the width and the term chooser, pick the fall-type letter, and check
 * and word a refused width.
 */
#include "dialogs/recorte_reglas.h"

#include <QStringList>

#include <algorithm>

#include "dialogs/lista2_reglas.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"

namespace krtview {

int VerNumFuncionF(int pestana, const QString& text2, const QString& textextend1, const QString& text14,
                   const QString& text15) {
  switch (pestana) {
    case 0: return ContarItems(text2);
    case 1: return ContarItems(textextend1);
    case 2: return std::max(ContarItems(text14), ContarItems(text15));
    default: return 0;
  }
}

double RadioDelTermino(const QString& listaRadios, int n) {
  const QStringList items = listaRadios.split(',');
  // An n outside 1..items or a non-numeric item falls back to kRadioPorDefecto; "10,20" with n = 3
  // gives 25.
  if (n < 1 || n > items.size() || !EsNumerico(items[n - 1])) return kRadioPorDefecto;
  return ANumero(items[n - 1]);
}

// A negative radius gives an upper bound of 0, which keeps std::clamp's low <= high precondition;
// a width of 60 with radius -5 gives 0.
double LimitarAncho(double ancho, double radio) { return std::clamp(ancho, 0.0, std::max(0.0, radio)); }

int MaximoTermino(int terminos) { return std::clamp(terminos, 1, 100); }

QString TipoAceptado(int opcion, double sumaAnchos) {
  // A total width of 0 means no fall, whatever option was chosen.
  if (opcion == 2 || sumaAnchos == 0.0) return QStringLiteral("T");
  return opcion == 0 ? QStringLiteral("S") : QStringLiteral("H");
}

bool AnchoAdmitido(const QString& texto) { return EsNumerico(texto) && ANumero(texto) >= 0; }

QString TextoAnchoRechazado(const QString& texto, int termino) {
  // A non-numeric text is quoted, so an empty or blank entry still shows in the message.
  const QString ancho = EsNumerico(texto) ? texto.trimmed() : QStringLiteral("\"%1\"").arg(texto);
  const QString cual = termino > 0 ? QStringLiteral("F%1(r): ").arg(termino) : QString();
  return Mensaje(2266) + u'\n' + cual + QStringLiteral("δ = ") + ancho;
}

}  // namespace krtview

#include "setup/listas.h"

#include <QRegularExpression>
#include <QStringList>

#include "foundation/coma_decimal.h"
#include "foundation/entrada_numero.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "setup/listas_numeros.h"

namespace krtview {

bool LeeComoNumero(const QString& texto) { return EsNumerico(texto); }

ReglaTecla ReglaDeTecla(const ReglaLista& regla) { return {ReglaTecla::Lista, regla.admiteMenos || !regla.conFiltro}; }

ReglaTecla ReglaTeclaRadios(bool unRadio) { return {unRadio ? ReglaTecla::UnNumero : ReglaTecla::Lista, false}; }

bool VerSiValido(const QString& EntDatos) {
  const QString ultimo = EntDatos.section(QLatin1Char(','), -1);
  return LeeComoNumero(ultimo) || NumeroEmpezado(ultimo, ReglaTecla::Lista, true);
}

std::optional<QString> DefectoPendiente(const QString& texto, const QString& vacio, const QString& solo) {
  if (texto.isEmpty()) return vacio;
  if (texto.size() == 1 && !LeeComoNumero(texto)) return solo;
  return std::nullopt;
}

QString TextoAlSalir(const QString& texto, const ReglaLista& regla) {
  return ConCeroInicial(CompletarLista(DefectoPendiente(texto, regla.vacio, regla.solo).value_or(texto), regla.alSalir));
}

bool CoeficienteSustituido(const QString& texto, const ReglaLista& regla) {
  return regla.alSalir == Completado::Coeficientes && !texto.trimmed().isEmpty() && LeeComoNumero(texto) &&
         ANumero(texto) <= 0.0;
}

std::optional<QString> PasoReparacion(const QString& texto, const QString& vacio, const QString& solo, bool enEdicion,
                                      bool* pitido) {
  *pitido = false;
  if (texto.isEmpty() && enEdicion) return std::nullopt;
  if (!enEdicion)
    if (auto defecto = DefectoPendiente(texto, vacio, solo)) return defecto;
  if (texto.front() == QLatin1Char(',')) {
    *pitido = true;
    return texto.mid(1);
  }
  if (VerSiValido(texto)) return std::nullopt;
  *pitido = true;
  return texto.left(texto.size() - 1);
}

std::optional<QString> PasoReparacionExponentes(const QString& texto, bool enEdicion, bool* pitido) {
  *pitido = false;
  if (!enEdicion && texto.size() == 1 && !LeeComoNumero(texto)) return QStringLiteral("1.0");
  if (!texto.isEmpty() && texto.front() == QLatin1Char(',')) {
    *pitido = true;
    return texto.mid(1);
  }
  return std::nullopt;
}

bool TieneControl(const QString& texto) {
  for (QChar c : texto)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
  return false;
}

QString CompletarLista(const QString& texto, Completado como) {
  const bool enBlanco = texto.trimmed().isEmpty();
  switch (como) {
    case Completado::Coeficientes:
      if (enBlanco) return QStringLiteral("1.0");
      if (LeeComoNumero(texto) && ANumero(texto) <= 0.0) return QStringLiteral("1.0");
      return texto;
    case Completado::Exponentes:
      if (enBlanco) return QStringLiteral("1.0");
      if (texto.endsWith(QLatin1Char(','))) return texto.left(texto.size() - 1);
      return texto;
    case Completado::Potencias:
      return enBlanco ? QStringLiteral("0") : texto;
    case Completado::Nada:
      break;
  }
  return texto;
}

ExponentesCompletados CompletarExponentes(const QString& textoDado, Tabla<bool, 0, 100>& ExpFijos) {
  ExponentesCompletados r;
  // A lone character that is no number, left while it was typed, is "1.0" as
  // the repair makes it outside typing.
  const QString texto =
      textoDado.size() == 1 && !LeeComoNumero(textoDado) ? QStringLiteral("1.0") : textoDado;
  int n = 1;
  if (texto.trimmed().isEmpty()) {
    r.texto = QStringLiteral("1.0");
  } else {
    r.texto = ConCeroInicial(texto.endsWith(QLatin1Char(',')) ? texto.left(texto.size() - 1) : texto);
    n = static_cast<int>(r.texto.count(QLatin1Char(','))) + 1;
    if (n > 100) {
      r.demasiados = true;
      return r;  // no mark beyond the 100th item is looked at
    }
    r.numero = n;
  }
  int fijos = 0;
  for (int k = 1; k <= n; ++k)
    if (ExpFijos[k]) ++fijos;
  if (fijos == n) ExpFijos[n] = false;
  return r;
}

namespace {

// A number as a list item holds it: digits with at most one point, at least
// one digit, an exponent after E or D where need be (1.5E-3, as the check
// before a calculation and the engine read it), and a leading minus where
// the list takes one.
bool esNumeroDeLista(const QString& item, bool admiteMenos) {
  static const QRegularExpression numero(QStringLiteral("^-?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[EeDd][+-]?[0-9]+)?$"));
  if (item.startsWith(QLatin1Char('-')) && !admiteMenos) return false;
  return numero.match(item).hasMatch();
}

// A separator between the cells of a pasted row or column; blanks beside it
// only pad the cells.
bool esSeparadorDeCelda(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }
bool esBlanco(QChar c) { return c.isSpace() && !esSeparadorDeCelda(c); }

PegadoLista fallo(FalloPegado f, const QString& pieza = QString()) { return {QString(), f, pieza}; }

}  // namespace

PegadoLista PegarEnLista(const QString& texto, int inicio, int fin, const QString& pegado, bool admiteMenos) {
  QString t = pegado;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Cells of a spreadsheet: the text holds a tab or a line break, its own
  // line end included.
  const bool celdas = t.contains(QLatin1Char('\t')) || t.contains(QLatin1Char('\n'));
  t = t.trimmed();
  if (t.isEmpty()) return {};

  // A quote is no part of a number: the value it quotes, as a spreadsheet
  // quotes a cell that holds a comma, is named whole, as pasted.
  if (const qsizetype abre = t.indexOf(QLatin1Char('"')); abre >= 0) {
    qsizetype a = abre, b = t.indexOf(QLatin1Char('"'), abre + 1);
    if (b < 0) b = t.size() - 1;
    while (a > 0 && !t[a - 1].isSpace() && t[a - 1] != QLatin1Char(',')) --a;
    while (b + 1 < t.size() && !t[b + 1].isSpace() && t[b + 1] != QLatin1Char(',')) ++b;
    const QString pieza = t.mid(a, b - a + 1);
    return fallo(pieza.contains(QLatin1Char(',')) ? FalloPegado::ComaDudosa : FalloPegado::NoNumero, pieza);
  }

  // A comma between two characters of a value, in a text whose values are
  // separated by blanks, tabs or line breaks, may be a decimal comma. So may
  // the one comma of a lone value copied as a cell, with its line end ("1,5"
  // of a spreadsheet that writes decimal commas): a list of several values
  // holds two commas or more.
  bool otrosSeparadores = false;
  for (QChar c : t)
    if (c != QLatin1Char(',') && c.isSpace()) otrosSeparadores = true;
  const bool celdaConComa = !otrosSeparadores && celdas && t.count(QLatin1Char(',')) == 1;
  if (otrosSeparadores || celdaConComa) {
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
      if (t[i] == QLatin1Char(',') && !t[i - 1].isSpace() && t[i - 1] != QLatin1Char(',') && !t[i + 1].isSpace() &&
          t[i + 1] != QLatin1Char(',')) {
        qsizetype a = i, b = i;
        while (a > 0 && !t[a - 1].isSpace()) --a;
        while (b + 1 < t.size() && !t[b + 1].isSpace()) ++b;
        return fallo(celdaConComa ? FalloPegado::ComaEnCelda : FalloPegado::ComaDudosa, t.mid(a, b - a + 1));
      }
  }

  // Several lines of several values each are a block, not a list.
  const bool variasLineas = t.contains(QLatin1Char('\n'));
  if (variasLineas) {
    for (const QString& linea : t.split(QLatin1Char('\n'))) {
      const QString l = linea.trimmed();
      for (QChar c : l)
        if (esSeparadorDeCelda(c) || esBlanco(c)) return fallo(FalloPegado::Bloque);
    }
  }

  // The cells: cut at every comma, tab and line break; blanks inside a cell
  // separate values too (runs of blanks count once).
  const bool comaInicial = t.startsWith(QLatin1Char(','));
  const bool comaFinal = t.size() > 1 && t.endsWith(QLatin1Char(','));
  QString cuerpo = t.mid(comaInicial ? 1 : 0, t.size() - (comaInicial ? 1 : 0) - (comaFinal ? 1 : 0));
  QStringList valores;
  QString celda;
  auto cerrarCelda = [&] {
    const QStringList partes = celda.split(QRegularExpression(QStringLiteral("[^\\S\\t\\n]+")), Qt::SkipEmptyParts);
    celda.clear();
    valores += partes;
    return !partes.isEmpty();
  };
  for (qsizetype i = 0; i <= cuerpo.size(); ++i) {
    if (i == cuerpo.size() || esSeparadorDeCelda(cuerpo[i])) {
      if (!cerrarCelda()) return fallo(FalloPegado::ItemVacio);
    } else {
      celda += cuerpo[i];
    }
  }
  for (const QString& v : valores) {
    if (esNumeroDeLista(v, true) && v.startsWith(QLatin1Char('-')) && !admiteMenos)
      return fallo(FalloPegado::Negativo, v);
    if (!esNumeroDeLista(v, admiteMenos)) return fallo(FalloPegado::NoNumero, v);
  }

  const QString antes = texto.left(inicio);
  const QString despues = texto.mid(fin);
  // No item left empty between two commas, nor a list begun with one.
  if (comaInicial && (antes.isEmpty() || antes.endsWith(QLatin1Char(',')))) return fallo(FalloPegado::ItemVacio);
  if (comaFinal && despues.startsWith(QLatin1Char(','))) return fallo(FalloPegado::ItemVacio);
  // The values that join the text beside them must still be numbers.
  const QString colaAntes = comaInicial ? QString() : antes.section(QLatin1Char(','), -1);
  const QString cabezaDespues = comaFinal ? QString() : despues.section(QLatin1Char(','), 0, 0);
  if (valores.size() == 1) {
    const QString unido = colaAntes + valores.front() + cabezaDespues;
    if (unido != valores.front() && !esNumeroDeLista(unido, admiteMenos)) return fallo(FalloPegado::Une, unido);
  } else {
    // Several values go in between items: the first or the last one run
    // into a number beside the caret would no longer be the value pasted.
    if (!colaAntes.isEmpty()) return fallo(FalloPegado::Une, colaAntes + valores.front());
    if (!cabezaDespues.isEmpty()) return fallo(FalloPegado::Une, valores.back() + cabezaDespues);
  }
  QString inserto = valores.join(QLatin1Char(','));
  if (comaInicial) inserto.prepend(QLatin1Char(','));
  if (comaFinal) inserto.append(QLatin1Char(','));
  return {inserto, FalloPegado::Ninguno, QString()};
}

PegadoLista PegarUnNumero(const QString& texto, int inicio, int fin, const QString& pegado) {
  const QString tal = pegado.trimmed();
  const QString t = TextoDeUnNumero(tal);
  if (t.isEmpty()) return {};
  const QString unido = texto.left(inicio) + t + texto.mid(fin);
  // A refusal names the text as it was pasted, not as its commas were read.
  if (!esNumeroDeLista(unido, false)) return fallo(FalloPegado::UnNumero, tal);
  return {t, FalloPegado::Ninguno, QString()};
}

PegadoLista PegarEntero(const QString& texto, int inicio, int fin, const QString& pegado, bool admiteMenos,
                        int desde, int hasta) {
  static const QRegularExpression entero(QStringLiteral("^-?[0-9]+$"));
  const QString tal = pegado.trimmed();
  if (tal.isEmpty()) return {};
  const QString unido = (texto.left(inicio) + tal + texto.mid(fin)).trimmed();
  const bool digitos = entero.match(tal).hasMatch() && entero.match(unido).hasMatch();
  if (!digitos || (!admiteMenos && unido.startsWith(QLatin1Char('-')))) return fallo(FalloPegado::Entero, tal);
  if (desde <= hasta) {
    bool cabe = false;
    const long long v = unido.toLongLong(&cabe);
    if (!cabe || v < desde || v > hasta) {
      PegadoLista r = fallo(FalloPegado::FueraDeRango, tal);
      r.desde = desde;
      r.hasta = hasta;
      return r;
    }
  }
  return {tal, FalloPegado::Ninguno, QString()};
}

QString TextoFalloPegado(const PegadoLista& p, const QString& nombreCampo) {
  // A field of one whole number: that the field is as it was, what it
  // holds, and the text as pasted.
  if (p.fallo == FalloPegado::Entero)
    return nombreCampo + QStringLiteral(": ") + Mensaje(2871) + u'\n' + Mensaje(2850) + u' ' + Entrecomillado(p.pieza);
  if (p.fallo == FalloPegado::FueraDeRango)
    return nombreCampo + QStringLiteral(": ") + Mensaje(2871) + u'\n' + Mensaje(2851) +
           QStringLiteral(" [%1, %2]. ").arg(p.desde).arg(p.hasta) + Mensaje(2852) + u' ' + Entrecomillado(p.pieza);
  int motivo = 0;
  switch (p.fallo) {
    case FalloPegado::NoNumero: motivo = 2502; break;
    case FalloPegado::Negativo: motivo = 2503; break;
    case FalloPegado::ComaDudosa: motivo = 2504; break;
    case FalloPegado::ComaEnCelda: motivo = 2814; break;
    case FalloPegado::ItemVacio: motivo = 2505; break;
    case FalloPegado::Bloque: motivo = 2506; break;
    case FalloPegado::Une: motivo = 2507; break;
    case FalloPegado::UnNumero: motivo = 2508; break;
    case FalloPegado::Entero:
    case FalloPegado::FueraDeRango:
    case FalloPegado::Ninguno: return QString();
  }
  // A field of one number is a field, not a list: its own words.
  const int nadaPegado = p.fallo == FalloPegado::UnNumero ? 2871 : 2500;
  QString r = nombreCampo + QStringLiteral(": ") + Mensaje(nadaPegado) + u'\n' + Mensaje(motivo);
  // The value as pasted, in quotes once (a spreadsheet's own quotes stay).
  if (!p.pieza.isEmpty()) r += u' ' + Entrecomillado(p.pieza);
  // A thousands group in a field of one number: the two numbers it may be.
  if (p.fallo == FalloPegado::UnNumero && EsGrupoDeMiles(p.pieza)) r += u'\n' + FaltaDeNumero(p.pieza);
  if (p.fallo != FalloPegado::Bloque && p.fallo != FalloPegado::UnNumero) r += u'\n' + Mensaje(2501);
  return r;
}

}  // namespace krtview

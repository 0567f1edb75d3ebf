#include "setup/listas.h"

#include <QRegularExpression>
#include <QStringList>

#include "foundation/coma_decimal.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "setup/listas_numeros.h"

namespace krtview {

namespace {
bool esSeparador(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }
bool esDigito(int c) { return c >= '0' && c <= '9'; }
}  // namespace

bool LeeComoNumero(const QString& texto) { return EsNumerico(texto); }

int FiltroTeclaLista(const QString& texto, int tecla, bool admiteMenos, bool* pitido) {
  *pitido = false;
  if (tecla == kTeclaEnter) return 0;
  if (tecla == kTeclaRetroceso) return tecla;
  if (!esDigito(tecla) && tecla != '.' && tecla != ',' && !(admiteMenos && tecla == '-')) {
    *pitido = true;
    return 0;
  }
  // Neither separator may follow a point, and no comma a comma; a point
  // after a comma begins the next number (".5" is 0.5).
  if (!texto.isEmpty() && (tecla == '.' || tecla == ',') && esSeparador(texto.back()) &&
      !(tecla == '.' && texto.back() == QLatin1Char(','))) {
    *pitido = true;
    return 0;
  }
  return tecla;
}

int FiltroTeclaRadios(const QString& texto, int tecla, bool unRadio, bool* pitido) {
  if (!unRadio) return FiltroTeclaLista(texto, tecla, false, pitido);
  *pitido = false;
  tecla = TeclaDeUnNumero(tecla);
  if (tecla == kTeclaEnter) return 0;
  if (tecla == kTeclaRetroceso || esDigito(tecla)) return tecla;
  if (tecla == '.' && !texto.contains(QLatin1Char('.'))) return tecla;
  *pitido = true;
  return 0;
}

bool VerSiValido(const QString& EntDatos) {
  const QString ultimo = EntDatos.section(QLatin1Char(','), -1);
  return ultimo.isEmpty() || ultimo == QLatin1String(".") || ultimo == QLatin1String("-") ||
         ultimo == QLatin1String("-.") || LeeComoNumero(ultimo);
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
// one digit, and a leading minus where the list takes one.
bool esNumeroDeLista(const QString& item, bool admiteMenos) {
  int i = 0;
  if (admiteMenos && item.startsWith(QLatin1Char('-'))) i = 1;
  int digitos = 0, puntos = 0;
  for (; i < item.size(); ++i) {
    const QChar c = item[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      ++digitos;
    else if (c == QLatin1Char('.') && puntos == 0)
      ++puntos;
    else
      return false;
  }
  return digitos > 0;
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
  t = t.trimmed();
  if (t.isEmpty()) return {};

  // A comma between two characters of a value, in a text whose values are
  // separated by blanks, tabs or line breaks, may be a decimal comma.
  bool otrosSeparadores = false;
  for (QChar c : t)
    if (c != QLatin1Char(',') && c.isSpace()) otrosSeparadores = true;
  if (otrosSeparadores) {
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
      if (t[i] == QLatin1Char(',') && !t[i - 1].isSpace() && t[i - 1] != QLatin1Char(',') && !t[i + 1].isSpace() &&
          t[i + 1] != QLatin1Char(',')) {
        qsizetype a = i, b = i;
        while (a > 0 && !t[a - 1].isSpace()) --a;
        while (b + 1 < t.size() && !t[b + 1].isSpace()) ++b;
        return fallo(FalloPegado::ComaDudosa, t.mid(a, b - a + 1));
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
  const QString t = TextoDeUnNumero(pegado.trimmed());
  if (t.isEmpty()) return {};
  const QString unido = texto.left(inicio) + t + texto.mid(fin);
  if (!esNumeroDeLista(unido, false)) return fallo(FalloPegado::UnNumero, t);
  return {t, FalloPegado::Ninguno, QString()};
}

QString TextoFalloPegado(const PegadoLista& p, const QString& nombreCampo) {
  int motivo = 0;
  switch (p.fallo) {
    case FalloPegado::NoNumero: motivo = 2502; break;
    case FalloPegado::Negativo: motivo = 2503; break;
    case FalloPegado::ComaDudosa: motivo = 2504; break;
    case FalloPegado::ItemVacio: motivo = 2505; break;
    case FalloPegado::Bloque: motivo = 2506; break;
    case FalloPegado::Une: motivo = 2507; break;
    case FalloPegado::UnNumero: motivo = 2508; break;
    case FalloPegado::Ninguno: return QString();
  }
  QString r = nombreCampo + QStringLiteral(": ") + Mensaje(2500) + u'\n' + Mensaje(motivo);
  if (!p.pieza.isEmpty()) r += QStringLiteral(" \"%1\"").arg(p.pieza);
  if (p.fallo != FalloPegado::Bloque && p.fallo != FalloPegado::UnNumero) r += u'\n' + Mensaje(2501);
  return r;
}

}  // namespace krtview

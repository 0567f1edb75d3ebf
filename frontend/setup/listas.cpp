#include "setup/listas.h"

#include <QStringList>

#include "foundation/coma_decimal.h"
#include "foundation/numeros.h"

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
  if (!texto.isEmpty() && (tecla == '.' || tecla == ',') && esSeparador(texto.back())) {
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
  return ultimo.isEmpty() || ultimo == QLatin1String(".") || ultimo == QLatin1String("-") || LeeComoNumero(ultimo);
}

std::optional<QString> DefectoPendiente(const QString& texto, const QString& vacio, const QString& solo) {
  if (texto.isEmpty()) return vacio;
  if (texto.size() == 1 && !LeeComoNumero(texto)) return solo;
  return std::nullopt;
}

QString TextoAlSalir(const QString& texto, const ReglaLista& regla) {
  return CompletarLista(DefectoPendiente(texto, regla.vacio, regla.solo).value_or(texto), regla.alSalir);
}

std::optional<QString> PasoReparacion(const QString& texto, const QString& vacio, const QString& solo, bool enEdicion,
                                      bool* pitido) {
  *pitido = false;
  if (texto.isEmpty() && enEdicion) return std::nullopt;
  if (!enEdicion)
    if (auto defecto = DefectoPendiente(texto, vacio, solo)) return defecto;
  if (esSeparador(texto.front())) {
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
  if (!texto.isEmpty() && esSeparador(texto.front())) {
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
    r.texto = texto.endsWith(QLatin1Char(',')) ? texto.left(texto.size() - 1) : texto;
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

}  // namespace krtview

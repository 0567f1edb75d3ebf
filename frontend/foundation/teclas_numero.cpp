#include "foundation/teclas_numero.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

#include "foundation/coma_decimal.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {

bool esDigito(int c) { return c >= '0' && c <= '9'; }
bool esExponente(int c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Why the key c, at position pos of the item that would hold it, leaves no
// number begun there (the item without it was one). The refusal is the
// key's own: a key that is no character of a number is named as such
// wherever it lands ("1 a"); a blank inside the number is the reason only
// for a typed blank, or for a character of a number that would make one
// with the blank beside it removed ("1 5", "1 .").
MotivoTecla motivo(const QString& item, qsizetype pos, int c, const ReglaTecla& regla) {
  const QString antes = item.left(pos);
  if (regla.tipo == ReglaTecla::Entero && (c == '.' || c == ',' || c == '+' || esExponente(c)))
    return MotivoTecla::SoloDigitos;
  // In a field whose values are never below 0 that is what a refused minus
  // is told (the minus of an exponent, after its E, passes).
  if (c == '-' && !regla.admiteMenos) return MotivoTecla::SinNegativos;
  if (QChar(c).isSpace()) return MotivoTecla::BlancoEnNumero;
  if (!esDigito(c) && c != '.' && c != '-' && c != '+' && !esExponente(c)) return MotivoTecla::NoEsDeNumero;
  // The item with its blanks inside taken out: where it is a number begun,
  // the blank is what keeps the key out; otherwise the key's own place is.
  const QString recortado = item.trimmed();
  if (std::any_of(recortado.begin(), recortado.end(), [](QChar ch) { return ch.isSpace(); })) {
    QString junto;
    qsizetype posJunto = 0;
    for (qsizetype i = 0; i < item.size(); ++i) {
      if (item[i].isSpace()) continue;
      if (i < pos) ++posJunto;
      junto += item[i];
    }
    if (NumeroEmpezado(junto, regla.tipo, regla.admiteMenos)) return MotivoTecla::BlancoEnNumero;
    return motivo(junto, posJunto, c, regla);
  }
  if (c == '.') {
    for (QChar ch : antes)
      if (esExponente(ch.unicode())) return MotivoTecla::PuntoEnExponente;
    if ((antes + item.mid(pos + 1)).contains(QLatin1Char('.'))) return MotivoTecla::SegundoPunto;
    return MotivoTecla::MenosFueraDeSitio;  // a point before the sign
  }
  if (c == '-') return MotivoTecla::MenosFueraDeSitio;
  if (c == '+') return MotivoTecla::MasFueraDeSitio;
  if (esExponente(c)) return MotivoTecla::ExponenteFueraDeSitio;
  // Only a digit put before a sign leaves no number.
  return item.mid(pos + 1).trimmed().startsWith(QLatin1Char('+')) ? MotivoTecla::MasFueraDeSitio
                                                                   : MotivoTecla::MenosFueraDeSitio;
}

}  // namespace

bool NumeroEmpezado(const QString& texto, ReglaTecla::Tipo tipo, bool admiteMenos) {
  static const QRegularExpression decimal(
      QStringLiteral("^(-?)([0-9]*)(\\.[0-9]*)?(?:([EeDd])[+-]?[0-9]*)?$"));
  static const QRegularExpression entero(QStringLiteral("^(-?)[0-9]*$"));
  const QString t = texto.trimmed();
  const auto m = (tipo == ReglaTecla::Entero ? entero : decimal).match(t);
  if (!m.hasMatch()) return false;
  if (!m.captured(1).isEmpty() && !admiteMenos) return false;
  if (tipo == ReglaTecla::Entero) return true;
  // An exponent follows the digits of the number.
  const bool digitos = !m.captured(2).isEmpty() || m.captured(3).size() > 1;
  return m.captured(4).isEmpty() || digitos;
}

TeclaJuzgada JuzgarTecla(const QString& texto, int inicio, int fin, int tecla, const ReglaTecla& regla) {
  if (tecla == kTeclaEnter) return {};
  if (tecla < 0x20 || tecla == 0x7F) return {tecla, MotivoTecla::Ninguno};
  const int c = regla.tipo == ReglaTecla::UnNumero ? TeclaDeUnNumero(tecla) : tecla;
  QString antes = texto.left(inicio);
  QString despues = texto.mid(fin);
  if (regla.tipo == ReglaTecla::Lista) {
    antes = antes.section(QLatin1Char(','), -1);
    despues = despues.section(QLatin1Char(','), 0, 0);
    if (c == ',') {
      // The comma closes the item before it and opens the one after it:
      // neither may be left empty, and the one it closes is a number.
      const QString cerrado = antes.trimmed();
      if (cerrado.isEmpty() || texto.mid(fin).trimmed().startsWith(QLatin1Char(',')))
        return {0, MotivoTecla::ItemVacio};
      const bool acabado = EsNumerico(cerrado) && !cerrado.endsWith(QLatin1Char('.'));
      // An item that is no number at all is left to the check of the list.
      if (!acabado && NumeroEmpezado(cerrado, regla.tipo, regla.admiteMenos))
        return {0, MotivoTecla::NumeroSinTerminar};
      return {c, MotivoTecla::Ninguno};
    }
  }
  const QString item = antes + QChar(c) + despues;
  if (NumeroEmpezado(item, regla.tipo, regla.admiteMenos)) return {c, MotivoTecla::Ninguno};
  // A text that was no number before the key is left to the field's check:
  // the key does not make another number of it.
  if (!NumeroEmpezado(antes + despues, regla.tipo, regla.admiteMenos)) return {c, MotivoTecla::Ninguno};
  return {0, motivo(item, antes.size(), c, regla)};
}

TeclaJuzgada JuzgarTeclaEn(const QLineEdit* campo, int tecla, const ReglaTecla& regla) {
  const bool seleccion = campo->hasSelectedText();
  const int inicio = seleccion ? campo->selectionStart() : campo->cursorPosition();
  const int fin = seleccion ? campo->selectionEnd() : campo->cursorPosition();
  return JuzgarTecla(campo->text(), inicio, fin, tecla, regla);
}

QString TextoMotivoTecla(MotivoTecla m, int tecla) {
  switch (m) {
    case MotivoTecla::Ninguno: return {};
    case MotivoTecla::NoEsDeNumero: return Mensaje(2800) + QStringLiteral(" \"") + QChar(tecla) + u'"';
    case MotivoTecla::SegundoPunto: return Mensaje(2801);
    case MotivoTecla::PuntoEnExponente: return Mensaje(2802);
    case MotivoTecla::SoloDigitos: return Mensaje(2803);
    case MotivoTecla::SinNegativos: return Mensaje(2804);
    case MotivoTecla::MenosFueraDeSitio: return Mensaje(2805);
    case MotivoTecla::MasFueraDeSitio: return Mensaje(2806);
    case MotivoTecla::ExponenteFueraDeSitio: return Mensaje(2807);
    case MotivoTecla::ItemVacio: return Mensaje(2808);
    case MotivoTecla::NumeroSinTerminar: return Mensaje(2809);
    case MotivoTecla::BlancoEnNumero: return Mensaje(2870);
  }
  return {};
}

void AvisarTecla(QWidget* campo, const TeclaJuzgada& juicio, int tecla) {
  if (juicio.tecla != 0 || juicio.motivo == MotivoTecla::Ninguno) return;
  servicios().Beep();
  servicios().Nota(campo, TextoMotivoTecla(juicio.motivo, tecla));
}

}  // namespace krtview

/*
 * The rules behind the list editor's grid, kept apart from its widgets: which fields and headers
 * each mode shows, how a list field becomes cells and cells become a list again, how pasted text
 * becomes a block and where that block lands, and the checks OK makes before writing. Lista2
 * builds its columns with ColumnasLista2, runs a paste through ColumnaDeLista, BloquePegado and
 * ColocarBloque, and on OK runs FaltaDeColumna, then AceptarMarcas, then ListaDeColumna. The
 * Texto* functions only put a result into the words shown.
 */
#include "dialogs/lista2_reglas.h"

#include <QRegularExpression>

#include "foundation/coma_decimal.h"
#include "foundation/entrada_numero.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "setup/listas_numeros.h"

namespace krtview {

// Each column gives its field, the message numbers joined into its header, and its width in twips
// (0 takes the grid's default). Mode 1's second column has no field: it holds the fixed marks.
std::vector<ColumnaLista2> ColumnasLista2(int tipo, int pestana) {
  switch (tipo) {
    case 1:
      return {{"Text8", {1028}, 2000}, {"", {1301}, 0}};
    case 2:
      if (pestana == 1)
        return {{"Textextend1", {1028, 1137}, 2000}, {"Text10", {1029}, 2000}, {"Text11", {53}, 2000}};
      return {{"Text2", {1028, 1136}, 2000}, {"Text12", {1029}, 2000}, {"Text1", {53}, 2000}};
    case 3:
      return {{"Text14", {1028, 1136}, 1550},
              {"Text15", {1028, 1137}, 1550},
              {"Text13", {1029}, 1500},
              {"Text16", {53}, 1400}};
    case 4:
      return {{"Text18", {1029}, 1550}, {"Text17", {1211}, 1550}, {"Text19", {53}, 1500}, {"Text20", {1229}, 1400}};
    case 5:
      return {{"Text6", {1232}, 2000}};
    case 6:
      return {{"text4", {25}, 2000}};
    default:
      return {};
  }
}

int TituloLista2(int tipo, int pestana) {
  switch (tipo) {
    case 1: return 1132;
    case 2: return pestana == 1 ? 1226 : 1225;
    case 3: return 1227;
    case 4: return 1228;
    case 5: return 1233;
    case 6: return 53;
    default: return 0;
  }
}

// Every item but the last is trimmed, so "1, 2 ,3 " gives "1", "2" and "3 ".
QStringList ItemsDeLista(const QString& lista) {
  QStringList items = lista.split(',');
  for (qsizetype i = 0; i + 1 < items.size(); ++i) items[i] = items[i].trimmed();
  return items;
}

// A blank list counts 0; otherwise commas plus one, so "1,2," counts 3.
int ContarItems(const QString& lista) {
  if (lista.trimmed().isEmpty()) return 0;
  return static_cast<int>(lista.count(',')) + 1;
}

BloqueTexto BloquePegado(const QString& texto) {
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  QStringList lineas = t.split(u'\n');
  // A final line end closes the last line; it does not open another.
  if (lineas.size() > 1 && lineas.back().isEmpty()) lineas.removeLast();
  // One tab anywhere makes every line split at tabs alone, keeping empty cells; without tabs, runs
  // of blanks separate the cells.
  const bool conTabuladores = t.contains(u'\t');
  std::vector<QStringList> celdas;
  bool algunValor = false;
  for (const QString& linea : lineas) {
    QStringList c;
    if (linea.trimmed().isEmpty()) {
      // A blank line: a row of empty cells, as wide as the block.
    } else if (conTabuladores) {
      c = linea.split(u'\t');
      for (QString& celda : c) celda = celda.trimmed();
    } else {
      c = linea.split(u' ', Qt::SkipEmptyParts);
    }
    for (const QString& celda : c) algunValor = algunValor || !celda.isEmpty();
    celdas.push_back(c);
  }
  BloqueTexto bloque;
  // A text with no value gives width 0 and no rows.
  if (!algunValor) return bloque;
  for (size_t l = 0; l < celdas.size(); ++l) {
    const int n = static_cast<int>(celdas[l].size());
    if (n == 0) continue;  // a blank line
    // lineaAncho is the 1-based line that set the width; only the first line of another width is
    // recorded.
    if (bloque.lineaAncho == 0) {
      bloque.lineaAncho = static_cast<int>(l) + 1;
      bloque.ancho = n;
    } else if (n != bloque.ancho && bloque.lineaDesigual == 0) {
      bloque.lineaDesigual = static_cast<int>(l) + 1;
      bloque.celdasDesigual = n;
    }
  }
  for (QStringList& fila : celdas) {
    // A blank line is a row of empty cells.
    while (fila.size() < bloque.ancho) fila << QString();
    bloque.filas.push_back(fila);
  }
  return bloque;
}

QString TextoBloqueDesigual(const BloqueTexto& bloque) {
  const auto linea = [](int numero, int celdas) {
    return Mensaje(2525) + u' ' + QString::number(numero) + QStringLiteral(": ") + QString::number(celdas);
  };
  return Mensaje(2524) + u'\n' + linea(bloque.lineaAncho, bloque.ancho) + u'\n' +
         linea(bloque.lineaDesigual, bloque.celdasDesigual);
}

// A text that TextoDeUnNumero turns into a number goes in as that number; any other text goes in
// as pasted, so OK's check can name it.
QString TextoDeCeldaPegada(const QString& pegado) {
  const QString numero = TextoDeUnNumero(pegado);
  return EsNumerico(numero) ? numero : pegado;
}

// The items come back one per line, so BloquePegado reads them as a column: "0.5, 1, 2" gives
// "0.5\n1\n2". The result is "" when there is no comma, or when the whole text is one number or a
// thousands group.
QString ColumnaDeLista(const QString& pegado) {
  const QString t = pegado.trimmed();
  if (!t.contains(u',') || EsNumerico(TextoDeCeldaPegada(t)) || EsGrupoDeMiles(t)) return {};
  // A tab or a line break makes a block; blanks only pad the items.
  for (QChar c : t)
    if (c.isSpace() && c != u' ') return {};
  // In a text with blanks, a comma with no blank beside it may be a decimal
  // comma ("0,5, 1", as the list fields of the main window doubt it too): no
  // list is read from it.
  if (t.contains(u' '))
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
      if (t[i] == u',' && t[i - 1] != u' ' && t[i + 1] != u' ') return {};
  // A single item that is not a number refuses the whole list.
  QStringList items = t.split(u',');
  for (QString& item : items) {
    item = item.trimmed();
    if (!EsNumerico(item)) return {};
  }
  return items.join(u'\n');
}

// fila0 is 1-based, col0 0-based, and colMarcas is -1 when there is no marks column. An empty cell
// inside the grid clears its target, except in the marks column. A value outside the grid counts
// in fuera. Example: three rows pasted at row 99 put the third row in row 101, so each value in
// that row counts once.
BloqueColocado ColocarBloque(const std::vector<QStringList>& bloque, int fila0, int col0, int numCols,
                             int colMarcas) {
  BloqueColocado r;
  qsizetype ancho = 0;
  for (const QStringList& fila : bloque) ancho = std::max(ancho, fila.size());
  for (qsizetype k = 0; k < ancho; ++k) {
    const int col = col0 + static_cast<int>(k);
    for (size_t l = 0; l < bloque.size(); ++l) {
      const QString celda = k < bloque[l].size() ? bloque[l][k] : QString();
      const int fila = fila0 + static_cast<int>(l);
      const bool dentro = fila <= kFilasLista2 && col < numCols;
      if (celda.isEmpty()) {
        if (dentro && col != colMarcas) r.escrituras.push_back({fila, col, QString()});
      } else if (!dentro) {
        ++r.fuera;
      } else if (col == colMarcas) {
        if (r.filaMarca == 0) {
          r.filaMarca = fila;
          r.textoMarca = celda;
        }
      } else {
        r.escrituras.push_back({fila, col, TextoDeCeldaPegada(celda)});
      }
    }
  }
  // Any refusal drops every write, so the grid changes whole or not at all.
  if (r.fuera > 0 || r.filaMarca > 0) r.escrituras.clear();
  return r;
}

// One trailing comma is dropped before ElementosLista counts, so a list ending in a comma is not
// counted with an empty last item.
int ItemsParaElLimite(const QString& lista) {
  QString t = lista;
  if (t.endsWith(',')) t.chop(1);
  return static_cast<int>(ElementosLista(t).size());
}

QString TextoBloqueNoCabe(int fuera) { return Mensaje(2440) + u' ' + QString::number(fuera); }

QString TextoBloqueEnMarcas(const BloqueColocado& colocado) {
  return Mensaje(2526) + u'\n' + Mensaje(2262) + u' ' + QString::number(colocado.filaMarca) + QStringLiteral(": ") +
         Entrecomillado(colocado.textoMarca);
}

// A tab goes between cells and CRLF after every row, the last included; BloquePegado drops that
// final line end when it reads the text back.
QString TextoCopia(const std::vector<QStringList>& filas) {
  QString texto;
  for (const QStringList& fila : filas) texto += fila.join(u'\t') + QStringLiteral("\r\n");
  return texto;
}

// Reads down from row 1 until the first cell that is not a number; filaFin is that row, and 0 when
// all rows are numbers. Example: cells "1", "2", "x" give "1,2", 2 items and filaFin 3.
ListaColumna ListaDeColumna(const QStringList& celdas) {
  ListaColumna r;
  QStringList items;
  for (int fila = 1; fila <= kFilasLista2; ++fila) {
    const QString c = fila - 1 < celdas.size() ? celdas[fila - 1].trimmed() : QString();
    if (!EsNumerico(c)) {
      r.filaFin = fila;
      break;
    }
    items << c;
  }
  r.lista = items.join(',');
  r.items = static_cast<int>(items.size());
  return r;
}

// Only rows up to the last non-blank one are checked, so blanks below the values pass. The first
// fault in row order is returned; within a row the order is gap, then not a number, then negative,
// then not positive. debePositivo is asked only about a value not above 0. Example: "1", "", "3"
// gives Hueco at row 2.
FaltaColumna FaltaDeColumna(const QStringList& celdas, bool admiteMenos,
                            const std::function<bool(int fila)>& debePositivo) {
  const int filas = std::min<int>(static_cast<int>(celdas.size()), kFilasLista2);
  int ultimaConValor = 0;
  for (int fila = 1; fila <= filas; ++fila)
    if (!celdas[fila - 1].trimmed().isEmpty()) ultimaConValor = fila;
  for (int fila = 1; fila <= ultimaConValor; ++fila) {
    const QString c = celdas[fila - 1].trimmed();
    if (c.isEmpty()) return {FaltaColumna::Hueco, fila, celdas[fila - 1]};
    if (!EsNumerico(c)) return {FaltaColumna::NoNumero, fila, celdas[fila - 1]};
    if (!admiteMenos && ANumero(c) < 0.0) return {FaltaColumna::Negativo, fila, celdas[fila - 1]};
    if (debePositivo && !(ANumero(c) > 0.0) && debePositivo(fila)) return {FaltaColumna::NoPositivo, fila, celdas[fila - 1]};
  }
  return {};
}

// Ninguna gives "". Not a number adds FaltaDeNumero's account; negative and not positive add the
// trimmed value.
QString TextoFaltaColumna(const FaltaColumna& falta, const QString& cabecera) {
  int regla = 0;
  switch (falta.tipo) {
    case FaltaColumna::Ninguna: return {};
    case FaltaColumna::NoNumero: regla = 2264; break;
    case FaltaColumna::Hueco: regla = 2265; break;
    case FaltaColumna::Negativo: regla = 2815; break;
    case FaltaColumna::NoPositivo: regla = 2816; break;
  }
  QString texto = Mensaje(regla) + u'\n' + Mensaje(2262) + u' ' + QString::number(falta.fila) + QStringLiteral(", ") +
                  cabecera;
  if (falta.tipo == FaltaColumna::NoNumero) texto += QStringLiteral(": ") + FaltaDeNumero(falta.texto.trimmed());
  if (falta.tipo == FaltaColumna::Negativo || falta.tipo == FaltaColumna::NoPositivo)
    texto += QStringLiteral(": ") + falta.texto.trimmed();
  return texto;
}

// Any text other than the mark is blanked.
QStringList LimpiarMarcas(const QStringList& marcas) {
  QStringList limpias = marcas;
  for (QString& m : limpias)
    if (m != kMarcaFija) m.clear();
  return limpias;
}

MarcasAceptadas AceptarMarcas(const QStringList& exponentes, const QStringList& marcas) {
  MarcasAceptadas r;
  const ListaColumna col = ListaDeColumna(exponentes);
  r.n = col.items;
  for (int j = 1; j <= std::min(r.n + 1, kFilasLista2); ++j) {
    const bool marcada = j <= r.n && j - 1 < marcas.size() && marcas[j - 1] == kMarcaFija;
    r.fijos.push_back(marcada);
    if (marcada) ++r.k;
  }
  r.todosFijos = r.n > 0 && r.k == r.n;
  return r;
}

}  // namespace krtview

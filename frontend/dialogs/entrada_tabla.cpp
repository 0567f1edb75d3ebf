#include "dialogs/entrada_tabla.h"

#include <QRegularExpression>

#include <algorithm>

#include "foundation/numeros.h"

namespace krtview {

std::vector<CampoEntrada> CamposEntrada(int pestana) {
  switch (pestana) {
    case 0: return {{"Text2", "1"}, {"Text12", "1"}, {"Text1", "0"}};
    case 1: return {{"Textextend1", "1"}, {"Text10", "1"}, {"Text11", "0"}};
    case 2: return {{"Text14", "1"}, {"Text15", "1"}, {"Text13", "1"}, {"Text16", "0"}};
    case 3: return {{"Text17", "1"}, {"Text18", "1"}};
    default: return {};
  }
}

QString TablaDeListas(int pestana, const QStringList& listas) {
  const auto campos = CamposEntrada(pestana);
  std::vector<QStringList> columnas;
  qsizetype n = 0;
  for (size_t c = 0; c < campos.size(); ++c) {
    const QString lista = c < static_cast<size_t>(listas.size()) ? listas[c] : QString();
    columnas.push_back(lista.trimmed().isEmpty() ? QStringList{campos[c].porDefecto} : lista.split(','));
    n = std::max(n, columnas.back().size());
  }
  for (size_t c = 0; c < columnas.size(); ++c)
    while (columnas[c].size() < n) columnas[c] << campos[c].porDefecto;
  QString texto;
  for (qsizetype i = 0; i < n; ++i) {
    QStringList linea;
    for (const QStringList& col : columnas) linea << col[i];
    texto += linea.join(' ') + QStringLiteral("\r\n");
  }
  return texto;
}

ResultadoTabla ListasDeTabla(int pestana, const QString& texto) {
  ResultadoTabla r;
  const auto campos = CamposEntrada(pestana);
  static const QRegularExpression finDeLinea(QStringLiteral("\r\n|\n|\r"));
  static const QRegularExpression separador(QStringLiteral("[\\s,;]+"));
  std::vector<QStringList> filas;
  for (const QString& linea : texto.split(finDeLinea)) {
    const QStringList tokens = linea.split(separador, Qt::SkipEmptyParts);
    if (!tokens.isEmpty()) filas.push_back(tokens);
  }
  if (filas.empty() || campos.empty()) return r;
  r.estado = LecturaTabla::Invalida;
  const qsizetype ancho = filas.front().size();
  if (filas.size() > static_cast<size_t>(kFilasEntrada) || ancho > static_cast<qsizetype>(campos.size())) return r;
  for (const QStringList& fila : filas) {
    if (fila.size() != ancho) return r;
    for (const QString& t : fila)
      if (!EsNumerico(t)) return r;
  }
  for (qsizetype c = 0; c < static_cast<qsizetype>(campos.size()); ++c) {
    QStringList items;
    for (const QStringList& fila : filas) items << (c < ancho ? fila[c] : campos[c].porDefecto);
    r.listas << items.join(',');
  }
  r.estado = LecturaTabla::Correcta;
  return r;
}

QString MiTrim(const QString& texto) {
  static const QString inicio = QStringLiteral("0123456789.+-DE");
  qsizetype i = 0;
  while (i < texto.size() && !inicio.contains(texto[i])) ++i;
  const qsizetype blanco = texto.indexOf(' ', i);
  return blanco < 0 ? texto.mid(i) : texto.mid(i, blanco - i);
}

}  // namespace krtview

#include "foundation/lineas.h"

#include "foundation/sistema.h"

#include <algorithm>

namespace krtview {

LectorLineas::LectorLineas(QByteArrayView texto) : abierto_(true), fin_(true), datos_(texto) {}

LectorLineas::LectorLineas(const QString& ruta) : f_(ruta), deArchivo_(true) {
  abierto_ = EsArchivoRegular(ruta) && f_.open(QIODevice::ReadOnly);
  fin_ = !abierto_;
}

bool LectorLineas::fallo() const { return deArchivo_ && f_.error() != QFileDevice::NoError; }

bool LectorLineas::siguiente(QByteArrayView& linea, QByteArrayView* fin) {
  for (;;) {
    const char* d = datos_.data() + inicio_;
    const qsizetype n = datos_.size() - inicio_;
    // The search goes on where the last one stopped: a long line is scanned
    // once, however many pieces it is read in.
    const qsizetype desde = explorado_;
    qsizetype i = desde;
    while (i < n && d[i] != '\r' && d[i] != '\n') ++i;
    explorados_ += std::min(i + 1, n) - desde;
    // A CR at the end of what has been read may be the first half of CR LF.
    const bool completa = i < n && !(d[i] == '\r' && i + 1 == n && !fin_);
    if (completa || (fin_ && n > 0)) {
      qsizetype largoFin = 0;
      if (i < n) largoFin = d[i] == '\r' && i + 1 < n && d[i + 1] == '\n' ? 2 : 1;
      linea = QByteArrayView(d, i);
      if (fin) *fin = QByteArrayView(d + i, largoFin);
      inicio_ += i + largoFin;
      explorado_ = 0;
      return true;
    }
    explorado_ = i;
    if (fin_ || !leerMas()) return false;
  }
}

bool LectorLineas::siguiente(QString& linea) {
  QByteArrayView bytes;
  if (!siguiente(bytes)) return false;
  linea = QString::fromUtf8(bytes);
  return true;
}

bool LectorLineas::leerMas() {
  buffer_.remove(0, inicio_);
  inicio_ = 0;
  // The piece grows with the line being read, so that a long line is not
  // gathered from many small appends.
  const qint64 pieza = std::max<qint64>(qint64(1) << 16, buffer_.size());
  const qsizetype antes = buffer_.size();
  buffer_.resize(antes + pieza);
  const qint64 leidos = f_.read(buffer_.data() + antes, pieza);
  buffer_.resize(antes + std::max<qint64>(leidos, 0));
  if (leidos <= 0) fin_ = true;
  datos_ = buffer_;
  return !fallo();
}

}  // namespace krtview

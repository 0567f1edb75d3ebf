// The line-end rule of every text file the front end reads: a line ends at
// CR LF, at a lone CR or at a lone LF, and a last line without an end counts.
// LectorLineas hands out the lines one after another, either of bytes held
// in memory or of a plain file read piece by piece as the lines are asked
// for (what follows the last line asked for is never read). The time taken
// grows with the size of the text read, however long its lines are.
//
//   LectorLineas lector(ruta);
//   QByteArrayView linea, fin;
//   while (lector.siguiente(linea, &fin)) { ... }   // fin: "\r\n", "\r", "\n" or ""
//   if (lector.fallo()) { ... }
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace krtview {

class LectorLineas {
 public:
  // The lines of bytes in memory, which must outlive the reader.
  explicit LectorLineas(QByteArrayView texto);
  // The lines of a file; only a plain file is opened (a pipe or a device
  // would block or never end).
  explicit LectorLineas(const QString& ruta);

  bool abierto() const { return abierto_; }
  bool fallo() const;

  // The next line without its end, and the bytes that ended it (empty for a
  // last line without one). The views stay valid until the next call. False
  // at the end of the text or on a read error.
  bool siguiente(QByteArrayView& linea, QByteArrayView* fin = nullptr);
  // The next line as text (UTF-8).
  bool siguiente(QString& linea);

  // The bytes looked at so far in the search for line ends: the measure of
  // the reader's work, which the tests hold to the size of the text.
  qint64 bytesExplorados() const { return explorados_; }

 private:
  bool leerMas();

  QFile f_;
  bool deArchivo_ = false;
  bool abierto_ = false;
  bool fin_ = false;
  QByteArray buffer_;      // what has been read of the file and not handed out
  QByteArrayView datos_;   // the bytes in memory, or buffer_
  qsizetype inicio_ = 0;   // start of the next line in datos_
  qsizetype explorado_ = 0;  // bytes from inicio_ on known to hold no line end
  qint64 explorados_ = 0;
};

}  // namespace krtview

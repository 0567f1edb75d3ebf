/*
 * Implements the page-drawing printer. The base class turns Print, NewPage, PaintPicture and
 * EndDoc into calls on a back end. It starts the job at the first output, and a new sheet only
 * when output follows NewPage. The first failure is kept in error_ and makes every later call
 * return early. ImpresoraGrabadora records each call into a shared Grabacion with fixed metrics.
 * ImpresoraQt draws with QPainter on a QPrinter, converting twips to device pixels by the
 * printer's resolution.
 */
#include "foundation/impresora.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace krtview {

void Impresora::FijarFuente(const QString& nombre, double puntos) {
  fuente_ = nombre;
  puntos_ = puntos;
  // Lets a back end react to the new font; the base does nothing.
  fuenteCambiada();
}

bool Impresora::asegurarTrabajo() {
  // A stored error or a finished job stops every call here.
  if (!error_.isEmpty() || terminado_) return false;
  if (!comenzado_) {
    // Set before comenzar, so a start that fails is never tried again.
    comenzado_ = true;
    QString e;
    if (!comenzar(e)) {
      error_ = e.isEmpty() ? QStringLiteral("the print job could not be started") : e;
      return false;
    }
  }
  return true;
}

bool Impresora::asegurarPagina() {
  if (!asegurarTrabajo()) return false;
  // Only a sheet asked for by NewPage needs starting; the first page comes with the job.
  if (!paginaPendiente_) return true;
  paginaPendiente_ = false;
  QString e;
  if (!paginaNueva(e)) {
    error_ = e.isEmpty() ? QStringLiteral("the printer refused a new page") : e;
    return false;
  }
  return true;
}

void Impresora::Print(const QString& texto, bool finDeLinea) {
  // Even empty text starts the job, but a sheet is started only when there is text to draw.
  if (!asegurarTrabajo()) return;
  if (!texto.isEmpty()) {
    if (!asegurarPagina()) return;
    dibujarTexto(CurrentX, CurrentY, texto);
  }
  if (finDeLinea) {
    CurrentX = 0.0;
    CurrentY += alturaLinea();
  } else {
    // The pen moves by the text's width: the recording printer at 10 points moves 600 twips for
    // "hello".
    CurrentX += medirAncho(texto);
  }
}

void Impresora::NewPage() {
  // A pending sheet is started first, so two NewPage calls in a row leave a blank sheet between
  // them.
  if (!asegurarPagina()) return;
  paginaPendiente_ = true;  // the sheet is started by the next output
  ++pagina_;
  CurrentX = 0.0;
  CurrentY = 0.0;
}

void Impresora::PaintPicture(const QImage& imagen, double x, double y, double ancho, double alto) {
  if (!asegurarPagina()) return;
  dibujarImagen(imagen, x, y, ancho, alto);
}

bool Impresora::EndDoc() {
  if (!error_.isEmpty()) return false;
  // A job that never began ends with success and nothing sent.
  if (terminado_ || !comenzado_) return true;
  // Set before terminar, so it runs at most once.
  terminado_ = true;
  QString e;
  if (!terminar(e)) {
    error_ = e.isEmpty() ? QStringLiteral("the print job could not be finished") : e;
    return false;
  }
  return true;
}

// ---- recording printer ----

QStringList ImpresoraGrabadora::Grabacion::TextosDePagina(int pagina) const {
  QStringList r;
  // Texts come out in printing order, because dibujarTexto appends them.
  for (const auto& t : textos)
    if (t.pagina == pagina) r << t.texto;
  return r;
}

bool ImpresoraGrabadora::comenzar(QString& error) {
  if (fallarAlComenzar) {
    error = QStringLiteral("no printer");
    return false;
  }
  // A failed start leaves comenzada false.
  g->comenzada = true;
  return true;
}

void ImpresoraGrabadora::dibujarTexto(double x, double y, const QString& texto) {
  g->textos.push_back({Page(), x, y, texto});
  // Overwritten at each text, so the recording holds the font of the last text.
  g->fuente = fuente_;
  g->puntos = puntos_;
}

void ImpresoraGrabadora::dibujarImagen(const QImage& imagen, double x, double y, double ancho, double alto) {
  // Only the image's size is kept, not its pixels.
  g->imagenes.push_back({Page(), x, y, ancho, alto, imagen.size()});
}

bool ImpresoraGrabadora::paginaNueva(QString& error) {
  if (fallarNuevaPagina) {
    error = QStringLiteral("page refused");
    return false;
  }
  ++g->paginasNuevas;
  return true;
}

bool ImpresoraGrabadora::terminar(QString&) {
  g->terminada = true;
  return true;
}

// ---- production printer ----

namespace {

class ImpresoraQt : public Impresora {
 public:
  explicit ImpresoraQt(const QString& rutaPdf) : printer_(QPrinter::HighResolution) {
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    // With no default printer, or one without a name, the job goes to the PDF file.
    if (def.isNull() || def.printerName().isEmpty()) {
      printer_.setOutputFormat(QPrinter::PdfFormat);
      printer_.setOutputFileName(rutaPdf);
    } else {
      printer_.setPrinterName(def.printerName());
    }
    printer_.setDocName(QStringLiteral("VEQ-KRT"));
  }

  void FijarPapelA4() override { printer_.setPageSize(QPageSize(QPageSize::A4)); }
  QString ArchivoPdf() const override {
    return printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : QString();
  }
  // The page rectangle in inches times 1440 gives twips.
  double ScaleWidth() const override { return printer_.pageRect(QPrinter::Inch).width() * 1440.0; }
  double ScaleHeight() const override { return printer_.pageRect(QPrinter::Inch).height() * 1440.0; }

 protected:
  bool comenzar(QString& error) override {
    if (!painter_.begin(&printer_)) {
      error = printer_.outputFormat() == QPrinter::PdfFormat
                  ? QStringLiteral("cannot write %1").arg(printer_.outputFileName())
                  : QStringLiteral("the printer %1 refused the job").arg(printer_.printerName());
      return false;
    }
    painter_.setFont(fuente());
    return true;
  }
  void dibujarTexto(double x, double y, const QString& texto) override {
    const QFont f = fuente();
    painter_.setFont(f);
    QFontMetricsF fm(f, &printer_);
    // drawText puts the baseline at the point, so adding the ascent makes y the top of the line,
    // as CurrentY means.
    painter_.drawText(QPointF(dev(x), dev(y) + fm.ascent()), texto);
  }
  void dibujarImagen(const QImage& imagen, double x, double y, double ancho, double alto) override {
    painter_.drawImage(QRectF(dev(x), dev(y), dev(ancho), dev(alto)), imagen);
  }
  bool paginaNueva(QString& error) override {
    if (!printer_.newPage()) {
      error = QStringLiteral("the printer refused a new page");
      return false;
    }
    return true;
  }
  bool terminar(QString& error) override {
    if (!painter_.end()) {
      error = QStringLiteral("the print job could not be finished");
      return false;
    }
    return true;
  }
  double medirAncho(const QString& texto) const override {
    QFontMetricsF fm(fuente(), const_cast<QPrinter*>(&printer_));
    // Device pixels back to twips: at 600 dpi, 300 pixels give 720 twips.
    return fm.horizontalAdvance(texto) * 1440.0 / printer_.resolution();
  }
  double alturaLinea() const override {
    QFontMetricsF fm(fuente(), const_cast<QPrinter*>(&printer_));
    return fm.height() * 1440.0 / printer_.resolution();
  }

 private:
  QFont fuente() const {
    QFont f(fuente_);
    f.setPointSizeF(puntos_);
    // Courier names get the typewriter hint, so font matching prefers a fixed-pitch face.
    if (fuente_.startsWith(QStringLiteral("Courier"), Qt::CaseInsensitive)) f.setStyleHint(QFont::TypeWriter);
    return f;
  }
  // Twips to device pixels: 1440 twips is one inch, so at 600 dpi 720 twips are 300 pixels.
  double dev(double twips) const { return twips * printer_.resolution() / 1440.0; }

  QPrinter printer_;
  QPainter painter_;
};

}  // namespace

std::unique_ptr<Impresora> NuevaImpresoraQt(const QString& rutaPdf) {
  return std::make_unique<ImpresoraQt>(rutaPdf);
}

}  // namespace krtview

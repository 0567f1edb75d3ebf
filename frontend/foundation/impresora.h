// The printer as a page, in twips (1440 per inch), measured from the top-left
// corner of the printable area, y downwards.
//
// Usage (obtain one from servicios().NuevaImpresora()):
//   auto p = krtview::servicios().NuevaImpresora();
//   p->FijarPapelA4();
//   p->FijarFuente("Courier New", 10);
//   p->CurrentX = 1440; p->CurrentY = 800;
//   p->Print("text", false);      // print, stay on the line (pen moves right)
//   p->Print("");                  // end the line (x back to 0, y one line down)
//   p->NewPage();                  // page counter + 1, pen to (0, 0)
//   if (!p->EndDoc()) show(p->Error());
//
// The job begins with the first output. A printer that cannot begin the job
// (no printer, a refused job) or fails later turns every further call into a
// no-op; EndDoc() then returns false and Error() tells why. Nothing throws.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace krtview {

class Impresora {
 public:
  virtual ~Impresora() = default;

  // Pen position in twips.
  double CurrentX = 0.0;
  double CurrentY = 0.0;

  virtual void FijarPapelA4() = 0;
  void FijarFuente(const QString& nombre, double puntos);
  QString FontName() const { return fuente_; }
  double FontSize() const { return puntos_; }

  // Printable area in twips.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;

  // Width of a text in the current font, and the height of one line.
  double TextWidth(const QString& texto) const { return medirAncho(texto); }
  double TextHeight() const { return alturaLinea(); }

  // Page counter: 1 on the first page.
  int Page() const { return pagina_; }

  // Prints the text at the pen. With finDeLinea the line ends afterwards
  // (x = 0, y one line down); otherwise x moves past the text.
  void Print(const QString& texto, bool finDeLinea = true);
  // Starts a new page: the page counter rises at once, the sheet is started
  // by the next output (so EndDoc right after NewPage adds no blank page).
  void NewPage();
  // Paints an image into the rectangle (x, y, ancho, alto) in twips.
  void PaintPicture(const QImage& imagen, double x, double y, double ancho, double alto);
  // Ends the job; false when the job failed at any point.
  bool EndDoc();

  bool Fallo() const { return !error_.isEmpty(); }
  QString Error() const { return error_; }

  // The PDF file the job goes to when no printer is set up; "" when it goes
  // to a printer.
  virtual QString ArchivoPdf() const { return QString(); }

 protected:
  // Back end. comenzar() is called once, before the first output.
  virtual bool comenzar(QString& error) = 0;
  virtual void dibujarTexto(double x, double y, const QString& texto) = 0;
  virtual void dibujarImagen(const QImage& imagen, double x, double y, double ancho, double alto) = 0;
  virtual bool paginaNueva(QString& error) = 0;
  virtual bool terminar(QString& error) = 0;
  virtual double medirAncho(const QString& texto) const = 0;
  virtual double alturaLinea() const = 0;
  virtual void fuenteCambiada() {}

  QString fuente_ = QStringLiteral("Courier New");
  double puntos_ = 10.0;

 private:
  bool asegurarTrabajo();
  bool asegurarPagina();
  bool comenzado_ = false;
  bool paginaPendiente_ = false;
  bool terminado_ = false;
  int pagina_ = 1;
  QString error_;
};

// A printer that records what is printed, with fixed metrics: each character
// is 12 twips per point wide (120 twips at 10 points), a line is 23 twips per
// point high (230 at 10 points), the page is A4 (11906 x 16838 twips).
class ImpresoraGrabadora : public Impresora {
 public:
  struct Texto {
    int pagina;
    double x;
    double y;
    QString texto;
  };
  struct Imagen {
    int pagina;
    double x, y, ancho, alto;
    QSize tamano;
  };
  // What was printed; shared, so it outlives the printer.
  struct Grabacion {
    std::vector<Texto> textos;
    std::vector<Imagen> imagenes;
    bool papelA4 = false;
    bool comenzada = false;
    bool terminada = false;
    int paginasNuevas = 0;
    QString fuente;       // font of the last text
    double puntos = 0.0;
    // Texts of one page, in printing order.
    QStringList TextosDePagina(int pagina) const;
  };

  ImpresoraGrabadora() : g(std::make_shared<Grabacion>()) {}

  // Failures to simulate.
  bool fallarAlComenzar = false;
  bool fallarNuevaPagina = false;
  // No printer set up: the job goes to this PDF file.
  QString rutaPdf;
  QString ArchivoPdf() const override { return rutaPdf; }

  std::shared_ptr<Grabacion> g;

  void FijarPapelA4() override { g->papelA4 = true; }
  double ScaleWidth() const override { return 11906.0; }
  double ScaleHeight() const override { return 16838.0; }

 protected:
  bool comenzar(QString& error) override;
  void dibujarTexto(double x, double y, const QString& texto) override;
  void dibujarImagen(const QImage& imagen, double x, double y, double ancho, double alto) override;
  bool paginaNueva(QString& error) override;
  bool terminar(QString& error) override;
  double medirAncho(const QString& texto) const override { return 12.0 * puntos_ * texto.size(); }
  double alturaLinea() const override { return 23.0 * puntos_; }
};

// The production printer: the system's default printer, or, when no printer
// is set up, a PDF file at rutaPdf.
std::unique_ptr<Impresora> NuevaImpresoraQt(const QString& rutaPdf);

}  // namespace krtview

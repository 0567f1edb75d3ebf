// The input box of the services (servicios().InputBox): a question, an
// optional list under its heading (the names already taken, for instance),
// the field of the answer and OK / Cancel. The box stays within its screen
// however long the question or the list: the question wraps, the list
// scrolls, one item a line, never broken; with no items there is neither
// list nor heading.
//
//   CajaEntrada caja(pregunta, titulo, inicial, encabezado, nombres);
//   if (caja.exec() == QDialog::Accepted) use(caja.textValue());
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace krtview {

class CajaEntrada : public QDialog {
  Q_OBJECT
 public:
  CajaEntrada(const QString& pregunta, const QString& titulo, const QString& inicial, const QString& encabezado,
              const QStringList& lista, QWidget* parent = nullptr);

  QString textValue() const { return Campo->text(); }
  void setTextValue(const QString& texto) { Campo->setText(texto); }

  QLabel* Pregunta;                  // "pregunta": shown as written, wrapped
  QLabel* Encabezado = nullptr;      // "encabezado": over the list; none without items
  QListWidget* Lista = nullptr;      // "lista": one item a line; none without items
  QLineEdit* Campo;                  // "campo": the answer, the initial text selected
  QDialogButtonBox* Botones;

  // Sizes the box for its screen: at most the screen's available part, less
  // room for the window's frame and title bar; the list as tall as its lines
  // up to ten of them, shorter where the screen is small; never so small
  // that the question is cut. The constructor runs it; run it again once the
  // box is placed over another screen.
  void AjustarAPantalla();
};

}  // namespace krtview

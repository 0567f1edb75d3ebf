// Base of the small information windows (the About box, the
// spherical-harmonics pages): a top-level dialog-styled window that deletes
// itself when closed, closes on Escape, opens centred over the main window (on
// the screen without one) and keeps the main window disabled while it is open.
#pragma once

#include <QWidget>

namespace krtview {

class VentanaInformativa : public QWidget {
  Q_OBJECT
 protected:
  explicit VentanaInformativa(const QString& nombre);
  // Called at the end of the window's load, once its controls are laid out.
  void TerminarCarga(QWidget* principal);
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace krtview

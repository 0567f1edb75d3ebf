#include "controls/campo_un_numero.h"

#include <QLineEdit>
#include <QValidator>

#include "foundation/coma_decimal.h"

namespace krtview {

namespace {

// Rewrites the user's edits of the field it belongs to; accepts every text,
// so that the field's own checks stay the only judges. The line edit applies
// a rewritten text before it tells of the change, so each edit is one change.
class ComaDecimal : public QValidator {
 public:
  ComaDecimal(QLineEdit* campo, std::function<bool()> mientras)
      : QValidator(campo), campo_(campo), mientras_(std::move(mientras)) {}

  State validate(QString& texto, int&) const override {
    // A write by the program leaves the field unmodified: it stays as written.
    if (campo_->isModified() && (!mientras_ || mientras_())) texto = TextoDeUnNumero(texto);
    return Acceptable;
  }

 private:
  QLineEdit* campo_;
  std::function<bool()> mientras_;
};

}  // namespace

void CampoDeUnNumero(QLineEdit* campo, std::function<bool()> mientras) {
  campo->setValidator(new ComaDecimal(campo, std::move(mientras)));
}

}  // namespace krtview

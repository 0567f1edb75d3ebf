// Plain text in a text box that wraps its lines, each line's indent kept: a
// line too long for the box goes on below its own first character, not at
// the margin, so the leading blanks of a report's lines line up wrapped or
// not.
//
//   PonerTextoSangrado(MsgGraph, informe);
#pragma once

#include <QString>
#include <QTextEdit>

namespace krtview {

void PonerTextoSangrado(QTextEdit* caja, const QString& texto);

}  // namespace krtview

// How many Gaussians a project file holds marks and rows for.
#pragma once

#include <QString>

namespace krtview {

// The Gaussians whose fixed marks and Monte Carlo rows a project file holds:
// the number the Gaussian count box names (its leading whole number, none
// below 0) and, with the exponents given (automaticos false), at least one
// per item of the exponent list, which the fit takes as its Gaussians; at
// most 100. With automatic exponents the exponent field shows words, not
// exponents, and only the count box counts. The writer and the reader
// count alike, so every mark and row written is read back.
int GaussianasDelProyecto(const QString& numero, const QString& exponentes, bool automaticos);

}  // namespace krtview

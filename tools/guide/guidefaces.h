// The faces the guides are set in, by family name: they are Debian's
// fonts-dejavu-core (the italic ones fonts-dejavu-extra), which tools/deps.sh
// installs. Whatever faces the machine takes by default, the guides and
// their tests lay out in these.
#pragma once

namespace krtguide {

// The text, headings and tables.
inline constexpr char kTextFont[] = "DejaVu Sans";
// Listings and code.
inline constexpr char kListingFont[] = "DejaVu Sans Mono";
// Displayed formulas (the guide's style sets p.formula in it).
inline constexpr char kFormulaFont[] = "DejaVu Serif";

}  // namespace krtguide

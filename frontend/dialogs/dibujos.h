// Pictures of the start-up splash, the About box and the spherical-harmonics
// pages, drawn in code (no image files).
//
//   label->setPixmap(QPixmap::fromImage(DibujarLogo({96, 96})));
//   DibujarAjusteGaussiano({220, 150})   Slater function and its Gaussian fit
//   DibujarOrbital(Orbital::pz, {140, 140})
//   LongitudLobulo(Orbital::dz2, 0.0)    signed length of the lobe at angle 0
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace krtview {

// The product's emblem: a radial function and the Gaussians that fit it.
QImage DibujarLogo(QSize tamano);

// The splash picture: exp(-r) and a three-Gaussian fit of it, with the
// Gaussians drawn below.
QImage DibujarAjusteGaussiano(QSize tamano);

// Real angular functions drawn as cross-sections through the nucleus.
enum class Orbital { s, px, pz, dz2, dxz, dx2y2 };

// Symbol of the function in the usual notation ("s", "pz", "dx²−y²").
QString SimboloOrbital(Orbital o);

// Signed value of the angular function in the plane of the drawing, at the
// angle (radians) measured from the vertical axis towards the horizontal one;
// its size is the length of the lobe in that direction (largest 1).
double LongitudLobulo(Orbital o, double angulo);

// The lobes (positive blue, negative red) over labelled axes, with the
// symbol in the top-left corner.
QImage DibujarOrbital(Orbital o, QSize tamano);

}  // namespace krtview

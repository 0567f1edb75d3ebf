#include "setup/pestanas.h"

namespace krtview {

EfectoPestana EfectoDePestana(int pestana, bool recorte) {
  EfectoPestana e;
  e.abandonaDatos = pestana < 4;
  e.puntosFuente = pestana != 2 ? 8 : (recorte ? 7 : 0);
  if (pestana == 0 || pestana == 2) e.normalizada = false;
  if (pestana == 1 || pestana == 3) e.normalizada = true;
  e.romberg = pestana != 0;
  e.menuNormalizacion = pestana != 4;
  e.recorteLibre = pestana <= 2;
  return e;
}

}  // namespace krtview

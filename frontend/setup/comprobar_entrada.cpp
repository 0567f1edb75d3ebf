#include "setup/comprobar_entrada.h"

#include <vector>

#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "setup/listas_numeros.h"

namespace krtview {

namespace {

bool todosNumeros(const QString& lista) {
  for (const QString& e : ElementosLista(lista))
    if (!EsNumerico(e)) return false;
  return true;
}

bool tieneSaltoDeLinea(const QString& t) {
  return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
}

// The trimming radii are usable: numbers above 0, none inside its own fall.
bool radiosValidos(const QString& lista) {
  const Estado& g = estado();
  const QStringList radios = ElementosLista(lista);
  if (radios.isEmpty()) return false;
  for (int i = 0; i < radios.size(); ++i) {
    if (!EsNumerico(radios[i])) return false;
    const double r = ANumero(radios[i]);
    const double caida = g.ModoRadioCorte ? g.DeltaRecorte : ANumero(g.TerminosF[i + 1].delta);
    if (!(r > 0.0) || r < caida) return false;
  }
  return true;
}

}  // namespace

bool ComprobarDatos(PanelesAjuste& p) {
  Estado& g = estado();

  // One trailing comma goes, in the fields' order, whatever the tab.
  for (QString* t : {&p.Text8, &p.Text1, &p.text4, &p.Text2, &p.Text12, &p.Text17, &p.Text18, &p.Text19,
                     &p.Text20, &p.Text10, &p.Textextend1, &p.Text11, &p.Text13, &p.Text14, &p.Text15, &p.Text16})
    if (t->endsWith(QLatin1Char(','))) t->chop(1);

  std::vector<const QString*> probar;
  switch (p.SSTab4) {
    case kSTO: probar = {&p.Text1, &p.Text2, &p.Text12}; break;
    case kGTO: probar = {&p.Text11, &p.Textextend1, &p.Text10}; break;
    case kGSTO: probar = {&p.Text13, &p.Text14, &p.Text15, &p.Text16}; break;
    case kSBO: probar = {&p.Text19, &p.Text18, &p.Text17, &p.Text20}; break;
    default: break;
  }
  probar.push_back(&p.text4);
  const bool automaticos = g.ExpAutomaticos == QLatin1String("Y");
  if (!automaticos) probar.push_back(&p.Text8);

  bool bien = true;
  for (const QString* l : probar) bien = todosNumeros(*l) && bien;

  // Tables hold 100 terms and 100 Gaussians.
  for (const QString* l : {&p.Text1, &p.Text2, &p.Text12, &p.Text10, &p.Textextend1, &p.Text11, &p.Text13,
                           &p.Text14, &p.Text15, &p.Text16, &p.Text17, &p.Text18, &p.Text19, &p.Text20, &p.Text6,
                           &p.text4})
    if (ElementosLista(*l).size() > kMaxElementosLista) bien = false;
  if (!automaticos && ElementosLista(p.Text8).size() > kMaxElementosLista) bien = false;
  if (Val(p.Text3) > kMaxElementosLista + 0.5) bien = false;

  if (p.Check1 && !radiosValidos(p.Text6)) bien = false;

  // A line break would start a new key in the fit input or project file.
  for (const QString* t : {&p.Text1, &p.Text2, &p.Text12, &p.Text10, &p.Textextend1, &p.Text11, &p.Text13,
                           &p.Text14, &p.Text15, &p.Text16, &p.Text17, &p.Text18, &p.Text19, &p.Text20, &p.Text6,
                           &p.Text7, &p.Text3, &p.text4, &p.Text8, &p.text5, &p.Combo2, &p.Vsalida, &p.textextend2,
                           &p.Combo1, &g.FicheroFDP, &g.NombreProyecto})
    if (tieneSaltoDeLinea(*t)) bien = false;

  g.ErrorCalculo = !bien;
  return bien;
}

}  // namespace krtview

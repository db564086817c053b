// The lines of the design's trace (zn8_dim_interne.h).

#include "kernel/zn8_dim_interne.h"
#include "kernel/zn8_trace.h"

// Empties the one buffer that every line of the trace is built in, then returns it so that the
// caller can append values. A line must go out through `ecrire` before the next `ligne` or
// `textes` call, which would wipe it.
ligne_libre& dim_trace::ligne(std::string_view texte) const {
  ligne_.vider();
  return ligne_ << texte;
}

void dim_trace::ecrire() const { zn8_trace_ecrire(ligne_); }

// Writes each text as a line of its own, an empty one giving a blank line. It tests the trace
// itself, so callers that only write fixed texts need no test of their own.
void dim_trace::textes(std::initializer_list<const char*> textes) const {
  if (!zn8_trace_ouverte()) return;
  for (const char* texte : textes) {
    ligne(texte);
    ecrire();
  }
}

// Both arguments are the caller's own numbers from 0, so they are only raised by 1 and do not go
// through `numero`: s = 4 and premier = 1 print 5 and 2.
void dim_trace::sollicitation_identique(int s, int premier) const {
  if (!zn8_trace_ouverte()) return;
  ligne("  ==> Sollicitation :") << s + 1 << " identique a la sollicitation :" << premier + 1;
  ecrire();
}

void dim_trace::debut() const { textes({"", "                              DEBUT OPTIMISATION ", ""}); }

void dim_trace::fin() const { textes({"", "                               FIN OPTIMISATION ", ""}); }

void dim_trace::debut_init(double aire) const {
  if (!zn8_trace_ouverte()) return;
  textes({"", "DEBUT_LOC_Init_C_Remplissage"});
  // The starting area is listed as increase number 1, so later increases are expected to count on
  // from 2.
  augmentation(1, aire);
}

void dim_trace::init_sollicitation(int s) const {
  if (!zn8_trace_ouverte()) return;
  // `s` is a rank among the load cases being designed; `numero` turns it into the number to print,
  // which differs once copies have been set aside by `numeroter`.
  ligne("  Num_Sollicitation : ") << numero(s);
  ecrire();
}

void dim_trace::init_remplissage(double c_remplissage) const {
  if (!zn8_trace_ouverte()) return;
  ligne(" (init) GBD_ZONE_Fixer_C_Remplissage ") << c_remplissage;
  ecrire();
}

void dim_trace::augmentation(int n, double aire) const {
  if (!zn8_trace_ouverte()) return;
  ligne(" Augmentation: ") << n << "   Section acier: " << aire;
  ecrire();
}

void dim_trace::fin_init(bool equilibre, double aire) const {
  if (!zn8_trace_ouverte()) return;
  ligne(equilibre ? " Equilibre atteint avec Aire :" : " Equilibre non atteint avec Aire :") << aire;
  ecrire();
  textes({"", " FIN LOC_Init_C_Remplissage", ""});
}

void dim_trace::iteration(int k, bool composantes) const {
  if (!zn8_trace_ouverte()) return;
  // The blank line goes out before `ligne` is called, since `textes` reuses the same buffer.
  textes({""});
  ligne("    Optimisation Iteration :") << k;
  ecrire();
  if (composantes) {
    ligne("          Composantes      :")
        << "       Ux                          Ry                       RZ";
    ecrire();
  }
}

void dim_trace::sollicitation(int s, const dim_vecteur& d) const {
  if (!zn8_trace_ouverte()) return;
  ligne("          Sollicitation    :") << numero(s);
  ecrire();
  ligne("          Deform_Section   :") << d;
  ecrire();
}

void dim_trace::linearisation_1(const dim_linearisation& lin, const dim_vecteur& applique,
                                bool raide) const {
  if (!zn8_trace_ouverte()) return;
  // Entries 0, 2 and 5 are where the packed stiffness of zn8_efforts.cpp keeps its diagonal:
  // axial, then the two bending terms.
  ligne("          Mat_Section      :").reels(lin.k[0], lin.k[2], lin.k[5]);
  ecrire();
  ligne("          Efforts appliques:") << applique;
  ecrire();
  ligne("          Efforts resistant:") << lin.efforts;
  ecrire();
  ligne("          Efforts Residu   :") << lin.residu;
  ecrire();
  // `raide` only picks the label; the value printed is `rp_min` either way.
  ligne(raide ? "          Vp rig. min pos. :" : "          Vp rig. min neg. :") << lin.rp_min;
  ecrire();
}

void dim_trace::linearisation_2(const dim_linearisation& lin, bool raide) const {
  if (!zn8_trace_ouverte()) return;
  ligne(raide ? "          Vp rigidite pos  :" : "          Vp rigidite neg  :") << lin.rp_min;
  ecrire();
  ligne("          Mat_Section      :").reels(lin.k[0], lin.k[2], lin.k[5]);
  ecrire();
  // The same `residu` field that `linearisation_1` prints as the residual is labelled here as an
  // increment of efforts.
  ligne("          Delta_Efforts    :") << lin.residu;
  ecrire();
}

void dim_trace::remplissage(double c_remplissage) const {
  if (!zn8_trace_ouverte()) return;
  ligne(" (modif) GBD_ZONE_Fixer_C_Remplissage ") << c_remplissage;
  ecrire();
}

void dim_trace::pas_1(int v, double ds_var, double valeur, double coeff_moderateur) const {
  if (!zn8_trace_ouverte()) return;
  // Variables are ranked from 0 in the code and from 1 in the trace: v = 0 is printed as 1.
  ligne("          Delta_valeur       :")
      << v + 1 << ":" << ds_var << " Valeur: " << valeur << "Coeff Moderateur: " << coeff_moderateur;
  ecrire();
}

void dim_trace::pas_2(int v, double ds_var, double valeur) const {
  if (!zn8_trace_ouverte()) return;
  ligne("              Delta_vale     ") << v + 1 << ":" << ds_var << " Valeur: " << valeur;
  ecrire();
}

void dim_trace::programme(int tours, int retenus) const {
  if (!zn8_trace_ouverte()) return;
  ligne("           ==> Programme reduit - Tours :") << tours << " Sollicitations retenues :" << retenus;
  ecrire();
}

void dim_trace::moderateur(int t, double coeff_moderateur) const {
  if (!zn8_trace_ouverte()) return;
  ligne("          Recherche du coefficient moderateur - Iteration :")
      << t << " Coefficient  :" << coeff_moderateur;
  ecrire();
}

void dim_trace::region(int t, double rayon, double cout) const {
  if (!zn8_trace_ouverte()) return;
  ligne("          Region de confiance - Essai :") << t << " Rayon :" << rayon << " Cout :" << cout;
  ecrire();
}

void dim_trace::fin_moderateur(double coeff_moderateur) const {
  if (!zn8_trace_ouverte()) return;
  ligne("          Fin Recherche du coefficient moderateur") << coeff_moderateur;
  ecrire();
}

void dim_trace::echec(int k, const char* texte) const {
  if (!zn8_trace_ouverte()) return;
  // `texte` follows the iteration number directly, so it has to bring its own leading space.
  ligne(" ==> Echec optimisation iteration ") << k << texte;
  ecrire();
}

void dim_trace::debut_controle() const {
  textes({"", "                                             Controle  du dimensionnement"});
}

// Besides writing the closing line, keeps a record of the controls for later use. The record is
// updated only while the trace is open.
void dim_trace::fin_controle(bool accepte, const std::vector<gbd_zone*>& zones) const {
  if (!zn8_trace_ouverte()) return;
  textes({"                                          Fin du Controle  du dimensionnement"});
  // Counted before the verdict is looked at, so refused controls are included.
  ++controles_;
  dernier_refuse_ = !accepte;
  // A refusal leaves the fill coefficients of the last accepted control in place.
  if (!accepte) return;
  remplissages_acceptes_.resize(zones.size());
  // Values are copied, not pointers, because the zones' coefficients may change after this
  // control. Entry i belongs to `zones[i]`, so a reader must use the same zone order; no pointer
  // in `zones` may be null.
  for (std::size_t i = 0; i < zones.size(); ++i) remplissages_acceptes_[i] = zones[i]->c_remplissage;
}

void dim_trace::aire_retenue(int rang, double aire) const {
  if (!zn8_trace_ouverte()) return;
  ligne("      Zone de rang :") << rang << " Aire :" << aire;
  ecrire();
}

void dim_trace::controle(int s, bool ok) const {
  if (!zn8_trace_ouverte()) return;
  ligne("               ==> Controle  sous sollicitation  :") << numero(s) << (ok ? " ok" : " Non OK");
  ecrire();
}

void dim_trace::succes_2(double variation) const {
  if (!zn8_trace_ouverte()) return;
  textes({""});
  ligne("           ==> Optimisation realisee avec succes - Variation : ") << variation;
  ecrire();
  textes({""});
}

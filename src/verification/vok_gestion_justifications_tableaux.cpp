// The strain and stress tables of the zones after a reported equilibrium: what the solve
// left in the kernel, zone by zone, formatted for the note. Nothing is computed here that
// the kernel does not give.
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "base/chaines.h"
#include "domain/vok_acces_enregistrement.h"
#include "domain/vok_classe_point.h"
#include "domain/vok_classe_profil.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "report/utl_01_types.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"
#include "loads/vok_gestion_sollicitations.h"
#include "verification/vok_gestion_justifications.h"

namespace {

constexpr std::string_view titre_tableau = " Deformations et contraintes positives en compression";

bool loc_borne(double eps) { return eps != zn8_par_sans_limite; }

// The bullets of a bound of a law, for its name, strain, stress and stress unit: kept.
const vok_textes_gardes::puces_borne* loc_puces_borne_gardees(std::string_view nom, std::uint64_t eps,
                                                              std::uint64_t sigma,
                                                              std::string_view unite) {
  for (const vok_textes_gardes::puces_borne& e : vok_gestion_justifications().textes_gardes.bornes)
    if (e.eps == eps && e.sigma == sigma && e.nom == nom && e.unite == unite) return &e;
  return nullptr;
}

// Writes the two bullets of a bound of a law, "Eps <nom> :<strain>" and
// "Sig <nom> :<stress><unite>". They are the same for every combination under one limit
// state: those met are kept, keyed by everything they are made of (the numbers by their
// bits), and built once each.
void loc_ecrire_puces_borne(std::string_view nom, double eps, double sigma, std::string_view unite) {
  const auto eps_bits = std::bit_cast<std::uint64_t>(eps);
  const auto sigma_bits = std::bit_cast<std::uint64_t>(sigma);
  const vok_textes_gardes::puces_borne* gardees =
      loc_puces_borne_gardees(nom, eps_bits, sigma_bits, unite);
  if (gardees == nullptr) {
    std::vector<vok_textes_gardes::puces_borne>& bornes =
        vok_gestion_justifications().textes_gardes.bornes;
    if (bornes.size() == 16) bornes.clear();  // a few laws per section: seldom reached
    vok_textes_gardes::puces_borne& e = bornes.emplace_back(
        vok_textes_gardes::puces_borne{std::string(nom), std::string(unite), eps_bits, sigma_bits, {}});
    e.puces[0].append("Eps ").append(nom).append(" :");
    vok_ajouter_sans_blancs_fin(e.puces[0], vok_ajouter_chaine_numerique_double, eps);
    e.puces[1].append("Sig ").append(nom).append(" :");
    vok_ajouter_sans_blancs_fin(e.puces[1], vok_ajouter_chaine_numerique_double, sigma);
    e.puces[1].append(unite);
    gardees = &e;
  }
  for (const std::string& puce : gardees->puces) utl_02_ecrire_puce(puce);
}

// "Limites du materiau : " and its nested lines; `unite` follows each stress (" Mpa" for
// an ordinary zone, "Mpa" for the others).
void loc_editer_limites(int num_materiau_zn8, int num_etat_lim_zn8, double eps_min, double eps_max,
                        std::string_view unite) {
  utl_02_ecrire_puce("Limites du materiau : ");
  utl_02_debut_puce();
  const auto borne = [&](double eps, std::string_view nom) {
    if (!loc_borne(eps)) {
      utl_02_ecrire_puce(std::string("Lim ").append(nom).append("  : aucune "));
      return;
    }
    double sigma = 0;
    zn8_statut ier_2{};
    zn8_contrainte_materiau(num_materiau_zn8, num_etat_lim_zn8, eps, sigma, ier_2);
    loc_ecrire_puces_borne(nom, eps, sigma, unite);
  };
  borne(eps_min, "min");
  borne(eps_max, "max");
  utl_02_fin_puce();
}

// "Déformation totale de la zone : " with Ex, Ry, Rz of the section's deformation plus the
// zone's own; returns that own deformation.
std::array<double, 3> loc_editer_deformation_zone(vok_redaction_calcul& redaction, int num_section_zn8,
                                                  int num_zone_zn8,
                                                  const std::array<double, 3>& deform_section) {
  std::array<double, 3> deformee_zone{};
  int type_deform = 0;
  zn8_statut ier_2{};
  zn8_lire_deform_zone(num_section_zn8, num_zone_zn8, type_deform, deformee_zone, ier_2);
  utl_02_ecrire_puce(
      "D\xE9"
      "formation totale de la zone : ");
  utl_02_debut_puce();
  vok_editer_ex_ry_rz(redaction, deform_section[0] + deformee_zone[0],
                      deform_section[1] + deformee_zone[1], deform_section[2] + deformee_zone[2]);
  utl_02_fin_puce();
  return deformee_zone;
}

// True when the strain `eps` lies strictly outside a bound of the law: its stress is then
// shown "H Bornes", read without the kernel's bound control.
bool loc_hors_bornes(double eps, double eps_min, double eps_max) {
  return (loc_borne(eps_max) && eps > eps_max) || (loc_borne(eps_min) && eps < eps_min);
}

// The points of a kernel zone are read at once, their stresses without the kernel's bound
// control. The stress of a strain within the bounds goes through that control: a point
// whose bound status is set is read again by the checked entry, which acts on the status.
void loc_controler_bornes(int num_section_zn8, int num_zone_zn8, int num_etat_lim_zn8, double eps_min,
                          double eps_max, std::span<zn8_etat_point> points) {
  zn8_statut ier_2{};
  for (zn8_etat_point& p : points)
    if (p.statut[0] != 0 && !loc_hors_bornes(p.epsilon, eps_min, eps_max))
      zn8_contrainte_point_zone(num_section_zn8, num_zone_zn8, num_etat_lim_zn8, p.epsilon, p.sigma,
                                p.delta_sigma, ier_2);
}

// Appends the stress of a point as its cell shows it.
void loc_ajouter_contrainte(std::string& texte, double sigma, bool hors_bornes) {
  if (!hors_bornes) return vok_ajouter_chaine_numerique_double(texte, sigma);
  texte.append("H Bornes (");
  vok_ajouter_sans_blancs_fin(texte, vok_ajouter_chaine_numerique_double, sigma);
  texte.append(")");
}

// The first cells of the row of point `numero` at (y, z), the point's number and
// coordinates with the ends of the three cells, appended to `texte`: kept, keyed by the
// number and the coordinates' bits, and built once for every combination that tables the point.
void loc_ajouter_cellules_point(std::string& texte, std::vector<std::size_t>& fins, int numero, double y,
                                double z) {
  auto& connues = vok_gestion_justifications().textes_gardes.points;
  const vok_textes_gardes::cle_point k{numero, std::bit_cast<std::uint64_t>(y),
                                       std::bit_cast<std::uint64_t>(z)};
  auto it = connues.find(k);
  if (it == connues.end()) {
    if (connues.size() == 4096) connues.clear();  // a bound on what a long run keeps
    it = connues.try_emplace(k).first;
    vok_textes_gardes::cellules_point& c = it->second;
    vok_ajouter_chaine_numerique_entier(c.texte, numero);
    c.fins[0] = c.texte.size();
    vok_ajouter_chaine_numerique_geometrique(c.texte, y);
    c.fins[1] = c.texte.size();
    vok_ajouter_chaine_numerique_geometrique(c.texte, z);
    c.fins[2] = c.texte.size();
  }
  const std::size_t debut = texte.size();
  texte.append(it->second.texte);
  for (const std::size_t fin : it->second.fins) fins.push_back(debut + fin);
}

// The cells of one row, built end to end in the buffers of the solve's report.
class loc_ligne_cellules {
 public:
  // Starts a row in the buffers of `redaction`, which it holds until the row is added.
  explicit loc_ligne_cellules(vok_redaction_calcul& redaction)
      : texte_(redaction.cellules), fins_(redaction.fins_cellules) {
    texte_.clear();
    fins_.clear();
  }
  loc_ligne_cellules(const loc_ligne_cellules&) = delete;
  loc_ligne_cellules& operator=(const loc_ligne_cellules&) = delete;
  // Appends a cell: a number through `ajouter`, or a stress.
  template <class T>
  void cellule(void (*ajouter)(std::string&, T), T valeur) {
    ajouter(texte_, valeur);
    fins_.push_back(texte_.size());
  }
  void contrainte(double sigma, bool hors_bornes) {
    loc_ajouter_contrainte(texte_, sigma, hors_bornes);
    fins_.push_back(texte_.size());
  }
  // The first cells of every row: the point's number and coordinates.
  void point(int numero, double y, double z) { loc_ajouter_cellules_point(texte_, fins_, numero, y, z); }
  // Adds the cells as a row of `tableau`.
  void ajouter_a(utl_01_type_tableau& tableau) const {
    std::array<std::string_view, 8> cellules{};
    std::size_t debut = 0;
    for (std::size_t k = 0; k < fins_.size(); ++k) {
      cellules.at(k) = std::string_view(texte_).substr(debut, fins_[k] - debut);
      debut = fins_[k];
    }
    utl_01_ajouter_ligne(tableau, std::span<const std::string_view>(cellules.data(), fins_.size()));
  }

 private:
  std::string& texte_;
  std::vector<std::size_t>& fins_;
};

// The table titled `titre` with its heading row alone, made once.
utl_01_type_tableau loc_tableau_entete(std::string_view titre,
                                       std::initializer_list<std::string_view> entete) {
  utl_01_type_tableau tableau;
  utl_01_set_tableau(tableau, {.opt_titre_tableau = std::string(titre)});
  utl_01_ajouter_ligne(tableau, entete);
  return tableau;
}

// The table of the solve's report, kept from zone to zone, made a copy of `entete` to which
// the rows of the points are added: its room is taken once per solve.
utl_01_type_tableau& loc_tableau(vok_redaction_calcul& redaction, const utl_01_type_tableau& entete) {
  utl_01_recopier_tableau(entete, redaction.tableau);
  return redaction.tableau;
}

// The table of an ordinary or steel-frame zone, titled and headed.
utl_01_type_tableau& loc_tableau_zone(vok_redaction_calcul& redaction) {
  static const utl_01_type_tableau entete =
      loc_tableau_entete(titre_tableau, {"Num_Point", "y", "z", "Epsilon", "Sigma (Mpa)"});
  return loc_tableau(redaction, entete);
}

// The row of an ordinary or steel-frame zone.
void loc_ajouter_ligne(vok_redaction_calcul& redaction, int numero, const zn8_etat_point& p,
                       bool hors_bornes) {
  loc_ligne_cellules ligne(redaction);
  ligne.point(numero, p.y, p.z);
  ligne.cellule(vok_ajouter_chaine_numerique_exposant, p.epsilon);
  ligne.contrainte(p.sigma, hors_bornes);
  ligne.ajouter_a(redaction.tableau);
}

void loc_bornes_zone(int num_section_zn8, int num_zone_zn8, int num_etat_lim_zn8, int& num_materiau_zn8,
                     double& eps_min, double& eps_max) {
  zn8_statut ier_2{};
  zn8_lire_num_materiau(num_section_zn8, num_zone_zn8, num_materiau_zn8, ier_2);
  zn8_lire_bornes_loi(num_materiau_zn8, num_etat_lim_zn8, eps_min, eps_max, ier_2);
}

// The heading of a zone's table of strains and stresses.
void loc_editer_titre_zone(std::string_view nom_zone) {
  utl_02_ecrire_titre(std::string("D\xE9"
                                  "formations et contraintes dans :")
                          .append(sans_blancs_fin(nom_zone)),
                      4);
}

}  // namespace

void vok_editer_deformations_contraintes_section(vok_redaction_calcul& redaction,
                                                 std::string_view nom_section, int num_section_zn8,
                                                 int num_etat_lim_zn8,
                                                 const std::array<double, 3>& deform_section) {
  const int nb_zones = vok_get_nombre_zones_section(nom_section);
  for (int no_zone = 1; no_zone <= nb_zones; ++no_zone) {
    const vok_zone_generalisee* zone = vok_get_pt_zone_section(nom_section, no_zone);
    const std::string_view genre = zone->mot_clef_zone();
    if (genre == "EVID" || genre == "GAIN") continue;
    const std::string nom_zone = zone->get_nom_zone();
    if (genre == "PREC") {
      vok_editer_deformations_contraintes_zone_precontrainte(
          redaction, nom_zone, static_cast<const vok_precontrainte&>(*zone), num_section_zn8,
          num_etat_lim_zn8, deform_section);
    } else if (genre == "CHAR") {
      vok_editer_deformations_contraintes_zone_charpente(
          redaction, nom_zone, static_cast<const vok_charpente&>(*zone), num_section_zn8,
          num_etat_lim_zn8, deform_section);
    } else {
      const int num_zone_zn8 = zone->get_numero_zone_zn8();
      bool active = false;
      zn8_statut ier_2{};
      zn8_activite_zone(num_section_zn8, num_zone_zn8, active, ier_2);
      if (active)
        vok_editer_deformations_contraintes_zone(redaction, nom_zone, *zone, num_section_zn8,
                                                 num_zone_zn8, num_etat_lim_zn8, deform_section);
    }
  }
}

void vok_editer_deformations_contraintes_zone(vok_redaction_calcul& redaction, std::string_view nom_zone,
                                              const vok_zone_generalisee& zone, int num_section_zn8,
                                              int num_zone_zn8, int num_etat_lim_zn8,
                                              const std::array<double, 3>& deform_section) {
  loc_editer_titre_zone(nom_zone);
  zn8_statut ier_2{};
  std::vector<zn8_etat_point>& lus = redaction.points;
  zn8_etats_points_propres_zone(num_section_zn8, num_zone_zn8, num_etat_lim_zn8, deform_section, lus,
                                ier_2);
  int num_materiau_zn8 = 0;
  double eps_min = 0, eps_max = 0;
  loc_bornes_zone(num_section_zn8, num_zone_zn8, num_etat_lim_zn8, num_materiau_zn8, eps_min, eps_max);

  utl_02_debut_puce();
  loc_editer_limites(num_materiau_zn8, num_etat_lim_zn8, eps_min, eps_max, " Mpa");
  if (zone.mot_clef_zone() == "CONT") {
    const std::array<double, 3> deformee_zone =
        loc_editer_deformation_zone(redaction, num_section_zn8, num_zone_zn8, deform_section);
    vok_editer_axe_neutre(num_section_zn8, deformee_zone, deform_section);
  }
  utl_02_fin_puce();

  const zal_vector& points = dynamic_cast<const vok_zone&>(zone).m_les_points_zone;
  loc_controler_bornes(num_section_zn8, num_zone_zn8, num_etat_lim_zn8, eps_min, eps_max, lus);
  loc_tableau_zone(redaction);
  for (std::size_t k = 0; k < lus.size(); ++k) {
    const vok_point& point =
        vok_pt_enregistrement<vok_point>(points.consulter(static_cast<int>(k) + 1),
                                         "Vok_Editer_deformations_contraintes_zone : Cas impossible");
    loc_ajouter_ligne(redaction, point.m_numero_point, lus[k],
                      loc_hors_bornes(lus[k].epsilon, eps_min, eps_max));
  }
  utl_02_ecrire_tableau(redaction.tableau);
}

void vok_editer_deformations_contraintes_zone_charpente(vok_redaction_calcul& redaction,
                                                        std::string_view nom_zone,
                                                        const vok_charpente& zone, int num_section_zn8,
                                                        int num_etat_lim_zn8,
                                                        const std::array<double, 3>& deform_section) {
  loc_editer_titre_zone(nom_zone);
  const int num_zone_zn8 = zone.m_les_profils_charpente.consulter<vok_profil>(1).m_numero_zone_zn8;
  bool active = false;
  zn8_statut ier_2{};
  zn8_activite_zone(num_section_zn8, num_zone_zn8, active, ier_2);
  if (!active) return;
  int num_materiau_zn8 = 0;
  double eps_min = 0, eps_max = 0;
  loc_bornes_zone(num_section_zn8, num_zone_zn8, num_etat_lim_zn8, num_materiau_zn8, eps_min, eps_max);

  utl_02_debut_puce();
  loc_editer_limites(num_materiau_zn8, num_etat_lim_zn8, eps_min, eps_max, "Mpa");
  loc_editer_deformation_zone(redaction, num_section_zn8, num_zone_zn8, deform_section);
  utl_02_fin_puce();

  const int nb_points = zone.m_les_points_zone.nombre();
  std::vector<zn8_etat_point>& lus = redaction.points;
  lus.clear();
  for (int no_point = 1; no_point <= nb_points; ++no_point) {
    const vok_point& point = zone.m_les_points_zone.consulter<vok_point>(no_point);
    lus.push_back({.y = point.m_y, .z = point.m_z});
  }
  zn8_etats_points_zone(num_section_zn8, num_zone_zn8, num_etat_lim_zn8, deform_section, lus, ier_2);
  loc_controler_bornes(num_section_zn8, num_zone_zn8, num_etat_lim_zn8, eps_min, eps_max, lus);
  loc_tableau_zone(redaction);
  for (int no_point = 1; no_point <= nb_points; ++no_point) {
    const zn8_etat_point& p = lus[static_cast<std::size_t>(no_point - 1)];
    loc_ajouter_ligne(redaction, zone.m_les_points_zone.consulter<vok_point>(no_point).m_numero_point, p,
                      loc_hors_bornes(p.epsilon, eps_min, eps_max));
  }
  utl_02_ecrire_tableau(redaction.tableau);
}

void vok_editer_deformations_contraintes_zone_precontrainte(
    vok_redaction_calcul& redaction, std::string_view nom_zone, const vok_precontrainte& zone,
    int num_section_zn8, int num_etat_lim_zn8, const std::array<double, 3>& deform_section) {
  loc_editer_titre_zone(nom_zone);
  // The kernel zone of each cable point, and whether it is active.
  const int nb_points = zone.m_les_points_zone.nombre();
  std::vector<int> zones_cables;
  std::vector<const vok_point*> points_actifs;
  int num_zone_dernier = 0;
  for (int no_point = 1; no_point <= nb_points; ++no_point) {
    const vok_point& point = zone.m_les_points_zone.consulter<vok_point>(no_point);
    num_zone_dernier = zone.numero_cable_zn8(nom_zone, point.m_numero_point);
    bool active = false;
    zn8_statut ier_2{};
    zn8_activite_zone(num_section_zn8, num_zone_dernier, active, ier_2);
    if (!active) continue;
    zones_cables.push_back(num_zone_dernier);
    points_actifs.push_back(&point);
  }
  if (points_actifs.empty()) return;
  int num_materiau_zn8 = 0;
  double eps_min = 0, eps_max = 0;
  loc_bornes_zone(num_section_zn8, num_zone_dernier, num_etat_lim_zn8, num_materiau_zn8, eps_min,
                  eps_max);

  utl_02_debut_puce();
  loc_editer_limites(num_materiau_zn8, num_etat_lim_zn8, eps_min, eps_max, "Mpa");
  utl_02_fin_puce();

  static const utl_01_type_tableau entete = loc_tableau_entete(
      " Deformations et contraintes en Mpa positives en compression",
      {"Num_Cable", "y", "z", "D_eps_P(*)", "D_sig_P(*,**)", "Eps final", "Sig final"});
  utl_01_type_tableau& tableau = loc_tableau(redaction, entete);
  for (std::size_t r = 0; r < points_actifs.size(); ++r) {
    const int num_zone_cable = zones_cables[r];
    zn8_statut ier_2{};
    std::array<int, 1> point_cable{};
    zn8_lire_liste_pts_zone(num_section_zn8, num_zone_cable, point_cable, ier_2);
    zn8_etat_point p;
    zn8_lire_point(num_section_zn8, point_cable[0], p.y, p.z, ier_2);
    zn8_etats_points_zone(num_section_zn8, num_zone_cable, num_etat_lim_zn8, deform_section,
                          std::span(&p, 1), ier_2);
    loc_controler_bornes(num_section_zn8, num_zone_cable, num_etat_lim_zn8, eps_min, eps_max,
                         std::span(&p, 1));
    const bool hors_bornes = loc_hors_bornes(p.epsilon, eps_min, eps_max);
    loc_ligne_cellules ligne(redaction);
    ligne.point(points_actifs[r]->m_numero_point, p.y, p.z);
    ligne.cellule(vok_ajouter_chaine_numerique_exposant, p.epsilon_0);
    ligne.contrainte(p.delta_sigma, hors_bornes);
    ligne.cellule(vok_ajouter_chaine_numerique_exposant, p.epsilon);
    ligne.contrainte(p.sigma, hors_bornes);
    ligne.ajouter_a(tableau);
  }
  utl_02_ecrire_tableau(tableau);
  utl_02_ecrire_note(
      " (*) D_eps_P et D_sig_P correspondent aux surtensions apres retour \xE0 l'etat 0 du "
      "diagramme 6.1 de EC2");
  utl_02_ecrire_note(
      " (**) Dans le cas de la pr\xE9tension et en l'absence d'aciers passifs, la v\xE9"
      "rification du critere de fissuration (Cf. Clause 7.3.3(101) note) est \xE0 la charge de "
      "l'utilisateur");
}

void vok_editer_axe_neutre(int num_section_zn8, const std::array<double, 3>& deformee_zone,
                           const std::array<double, 3>& deform_section) {
  double y_rep = 0, z_rep = 0, alpha_rep = 0;
  zn8_statut ier_2{};
  zn8_lire_repere_sollicitation(num_section_zn8, y_rep, z_rep, alpha_rep, ier_2);
  const double cosa = std::cos(alpha_rep);
  const double sina = std::sin(alpha_rep);
  const double eps00 = deform_section[0] + deformee_zone[0];
  const double ry = deform_section[1] + deformee_zone[1];
  const double rz = deform_section[2] + deformee_zone[2];
  const double constante =
      eps00 + y_rep * (ry * sina) - z_rep * (ry * cosa) + y_rep * (rz * cosa) + z_rep * (rz * sina);
  const double pentey = -(ry * sina) - rz * cosa;
  const double pentez = ry * cosa - rz * sina;
  std::string texte = "Equation axe neutre (rep\xE8re g\xE9om\xE9trique) : 0=";
  vok_ajouter_chaine_numerique_exposant(texte, constante);
  texte.append(" + ");
  vok_ajouter_chaine_numerique_exposant(texte, pentez);
  texte.append("z + ");
  vok_ajouter_chaine_numerique_exposant(texte, pentey);
  utl_02_ecrire_puce(texte.append("y"));
  if (std::abs(pentey) < 1e-10 && std::abs(pentez) > 1e-8) {
    texte.assign(
        "Ordonn\xE9"
        "e de l'axe neutre (rep\xE8re g\xE9om\xE9trique) : z=");
    vok_ajouter_chaine_numerique_exposant(texte, -constante / pentez);
    utl_02_ecrire_puce(texte);
  }
}

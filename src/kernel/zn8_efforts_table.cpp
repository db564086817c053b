// The zone table of a section for one limit state: each zone's entry (its points in the
// table's frame, its law modified for prestress, its parameters and daughters), built once
// for the integrations that follow.
#include <algorithm>
#include <iostream>
#include <limits>

#include "base/arret.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_rdm.h"

namespace {

// Sets the matter, encumbrance and fill parameters of `z` by the zone's material, the limit
// state (gross or not), the zone's type and the hole type of its law. False for a zone type
// or hole type outside the model.
bool loc_fixer_parametres(const gbd_zone& zone, const gbd_zone* mere, bool brut, int type_trou,
                          zone_loc_type& z) {
  const double pm = zone.p_matiere, pe = zone.p_encombrement, c = zone.c_remplissage;
  const bool mere_avec_materiau = mere && mere->num_materiau != zn8_par_sans_materiau;
  auto fixer = [&z](double p_matiere, double p_encombrement, double c_remplissage) {
    z.p_matiere = p_matiere;
    z.p_encombrement = p_encombrement;
    z.c_remplissage = c_remplissage;
    return true;
  };
  if (zone.type_zone < zn8_par_contour || zone.type_zone > zn8_par_semis) return false;
  if (zone.num_materiau == zn8_par_sans_materiau) {
    // Only the encumbrance of a scatter matters, at a real limit state.
    if (zone.type_zone == zn8_par_semis && !brut) z.p_encombrement = pe;
    return true;
  }
  if (!brut && (type_trou < zn8_par_encombrement || type_trou > zn8_par_brut)) return false;
  switch (zone.type_zone) {
    case zn8_par_contour: return true;
    case zn8_par_trame:
      // A grid of gross hole type inside matter is ignored (its matter is the mother's).
      z.c_remplissage = (brut || type_trou == zn8_par_brut) && mere_avec_materiau ? 0.0 : c;
      return true;
    case zn8_par_profil:
      if (brut) return fixer(pm, pm, c);
      return fixer(pm,
                   type_trou == zn8_par_encombrement ? pe
                   : type_trou == zn8_par_sans_trou  ? 0.0
                                                     : pm,
                   c);
    default:  // scatter
      if (brut || type_trou == zn8_par_brut) return fixer(pm, 0.0, 0.0);
      return fixer(pm,
                   type_trou == zn8_par_encombrement ? pe
                   : type_trou == zn8_par_materiau   ? pm
                                                     : 0.0,
                   c);
  }
}

// Fills the entry `z` of `zone` for limit state `num_etat_lim`. Its own failures set
// `ier_2` without recording; the store's are recorded by the store.
void loc_zone_calcul(gbd_section& section, const gbd_zone& zone, int num_etat_lim, zone_loc_type& z,
                     zn8_statut& ier_2) {
  const gbd_zone* mere = nullptr;
  if (!loc_commencer_entree(section, zone, z, mere, ier_2)) return;

  const bool brut = num_etat_lim == zn8_par_etat_lim_brut;
  const bool avec_materiau = zone.num_materiau != zn8_par_sans_materiau;
  const gbd_loi* loi = nullptr;
  if (avec_materiau && !brut && !(loi = gbd_loi_lst_chercher(zone.num_materiau, num_etat_lim, ier_2)))
    return;
  if (!loc_fixer_parametres(zone, mere, brut, loi ? loi->type_trou : zn8_par_encombrement, z)) {
    ier_2 = {err_interne, 0};
    return;
  }
  if (!avec_materiau || !zone.etat_zone.active) return;
  z.active_non_vide = true;
  if (mere && !mere->etat_zone.active) {
    ier_2 = {err_mere_inactive, zone.num_zone_mere};
    return;
  }
  z.type_deform = zone.etat_zone.type_deform;
  z.deform_zone = gbd_sect_deform_zone(section, zone);
  if (!gbd_allouer([&] { z.loi = brut ? gbd_loi_meca() : *loi; })) {
    ier_2 = {err_alloc, 0};
    return;
  }
  if (brut) return;
  if (zone.etat_zone.loi_modifiee) rdm_modifier_loi(zone, z.loi);
  z.epsilon_m = zone.etat_zone.epsilon_m_z[0];
  z.epsilon_z = zone.etat_zone.epsilon_m_z[1];
  z.epsilon_a = zone.etat_zone.modif_loi[1];
}

// The extent of a section's points in a frame, and the origin of the table's frame that
// follows: the extent's centre when it lies farther from the frame's origin than the
// extent's size, else the frame's own origin.
class loc_etendue {
 public:
  void ajouter(const std::array<double, 2>& point) {
    y_min_ = std::min(y_min_, point[0]);
    y_max_ = std::max(y_max_, point[0]);
    z_min_ = std::min(z_min_, point[1]);
    z_max_ = std::max(z_max_, point[1]);
  }
  std::array<double, 2> origine() const {
    if (y_min_ > y_max_) return {0.0, 0.0};
    const double y_c = (y_min_ + y_max_) / 2.0, z_c = (z_min_ + z_max_) / 2.0;
    const double taille = std::max(y_max_ - y_min_, z_max_ - z_min_);
    if (std::max(std::abs(y_c), std::abs(z_c)) <= taille) return {0.0, 0.0};
    return {y_c, z_c};
  }

 private:
  double y_min_ = std::numeric_limits<double>::max(), z_min_ = y_min_;
  double y_max_ = std::numeric_limits<double>::lowest(), z_max_ = y_max_;
};

// Moves the points and imposed deformations of every entry into the table's frame.
void loc_centrer_table(std::vector<zone_loc_type>& table) {
  loc_etendue etendue;
  for (const zone_loc_type& z : table)
    for (const auto& p : z.yz_points) etendue.ajouter(p);
  const std::array<double, 2> origine = etendue.origine();
  zn8_noyau().glob_loc_origine = origine;
  if (origine == std::array<double, 2>{0.0, 0.0}) return;
  for (zone_loc_type& z : table) {
    for (auto& [y, zz] : z.yz_points) {
      y -= origine[0];
      zz -= origine[1];
    }
    z.deform_zone = eff_vers_calcul(z.deform_zone);
  }
}

}  // namespace

template <class T>
void loc_liste_filles(std::vector<T>& table, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  for (auto& z : table) z.tab_rangs_filles.clear();
  // The table follows the ascending zone numbers, so a mother is found by bisection; every
  // mother exists, since the zone data looked each one up.
  const auto rang_de = [&table](int num_zone) {
    return static_cast<int>(
               std::lower_bound(table.begin(), table.end(), num_zone,
                                [](const zone_loc_type& z, int n) { return z.num_zone < n; }) -
               table.begin()) +
           1;
  };
  if (!gbd_allouer([&] {
        for (int j = 1; j <= static_cast<int>(table.size()); ++j)
          if (table[j - 1].num_zone_mere != zn8_par_sans_mere)
            table[rang_de(table[j - 1].num_zone_mere) - 1].tab_rangs_filles.push_back(j);
      })) {
    ier_2 = {err_alloc, 0};
    return;
  }
  for (const auto& mere : table) {
    for (int rang : mere.tab_rangs_filles) {
      const zone_loc_type& fille = table[rang - 1];
      bool refusee = false;
      switch (mere.type_zone) {
        case zn8_par_contour: break;
        case zn8_par_trame:
          refusee = fille.type_zone == zn8_par_trame ||
                    ((fille.type_zone == zn8_par_profil || fille.type_zone == zn8_par_semis) &&
                     mere.c_remplissage != 0.0 && fille.c_remplissage != 1.0);
          break;
        case zn8_par_profil:
        case zn8_par_semis: refusee = true; break;
        default: ier_2 = {err_interne, 0}; return;
      }
      if (refusee) {
        ier_2 = {err_type_mere, fille.num_zone};
        return;
      }
    }
  }
}

template void loc_liste_filles(std::vector<zone_loc_type>&, zn8_statut&);
template void loc_liste_filles(std::vector<zone_loc_g_type>&, zn8_statut&);

// ---- The local zone table ----

void eff_section_calcul(gbd_section& pt_section, int num_etat_lim, zn8_statut& ier_2) {
  std::vector<zone_loc_type>& table = zn8_noyau().glob_loc_zones;
  zn8_noyau().glob_loc_cle = {};
  ier_2 = {0, 0};
  if (!gbd_allouer([&] { table.resize(pt_section.lst_zones.size()); })) {
    err_echouer("EFF_Section_Calcul", err_alloc, 0, ier_2);
    return;
  }
  std::size_t rang = 0;
  for (const auto& [numero, zone] : pt_section.lst_zones) {
    loc_zone_calcul(pt_section, zone, num_etat_lim, table[rang++], ier_2);
    if (err_propager("LOC_Zone_Calcul", ier_2)) {
      err_traiter("EFF_Section_Calcul", ier_2);
      return;
    }
  }
  loc_centrer_table(table);
  loc_liste_filles(table, ier_2);
  if (err_propager("LOC_Liste_Filles", ier_2)) {
    err_traiter("EFF_Section_Calcul", ier_2);
    return;
  }
  for (std::size_t i = 0; i < table.size(); ++i)
    for (int fille : table[i].tab_rangs_filles)
      table[fille - 1].rang_zone_mere = static_cast<int>(i) + 1;
  zn8_noyau().glob_loc_cle = {pt_section.num_section, num_etat_lim};
}

void eff_verifier_table(const char* nom_procedure, const eff_cle_table& cle) {
  eff_verifier_cle(nom_procedure, zn8_noyau().glob_loc_cle, cle);
}

void eff_verifier_cle(const char* nom_procedure, const eff_cle_table& construite,
                      const eff_cle_table& cle) {
  if (construite == cle) return;
  // A fault of the kernel's own sequence: no status can carry it and no result may follow.
  std::cerr << "STOP Erreur fatale " << nom_procedure << " : ";
  if (construite.num_section == zn8_par_sans_numero)
    std::cerr << "aucune table des zones";
  else
    std::cerr << "table des zones de la section " << construite.num_section << " (etat limite "
              << construite.num_etat_lim << ")";
  std::cerr << " lue pour la section " << cle.num_section << " (etat limite " << cle.num_etat_lim
            << ").\n";
  std::cerr.flush();
  zn8_statut ier_2{};
  err_echouer(nom_procedure, err_interne, cle.num_section, ier_2);
  arreter_execution(statut_erreur);
}

void eff_vider() {
  std::vector<zone_loc_type>().swap(zn8_noyau().glob_loc_zones);
  zn8_noyau().glob_loc_cle = {};
  zn8_noyau().glob_loc_origine = {0.0, 0.0};
}

std::array<double, 2> eff_origine_section(const gbd_section& section, const zn8_repere& repere) {
  loc_etendue etendue;
  for (const auto& [numero, zone] : section.lst_zones)
    for (int num_point : zone.liste_points)
      if (const auto it = section.lst_points.find(num_point); it != section.lst_points.end())
        etendue.ajouter(gbd_sect_vers_repere(repere, it->second.yz_point[0], it->second.yz_point[1]));
  return etendue.origine();
}

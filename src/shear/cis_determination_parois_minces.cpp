// The frame of the equivalent thin walls: the module data prepared from a morphology,
// the construction called on them, the walls found handed over to a wall definition,
// and the arrays released on every path.

#include <vector>

#include "container/zal_utilit.h"
#include "shear/cis_determination_parois_minces_selon_tkm.h"

namespace {

// Creates `tableau` with entries 1 to n (entry 0 unused) all holding `valeur`.
template <class T>
void loc_creer(std::vector<T>& tableau, int n, T valeur) {
  tableau.assign(static_cast<std::size_t>(n) + 1, valeur);
}

// True when entries 1 to n exist in `tableau`.
template <class T>
bool loc_contient(const std::vector<T>& tableau, int n) {
  return n >= 0 && static_cast<std::size_t>(n) < tableau.size();
}

// Releases everything `tableau` holds.
template <class T>
void loc_liberer(std::vector<T>& tableau) {
  std::vector<T>().swap(tableau);
}

// True when the counts of junction points and walls stay within their arrays and every
// wall's two indexes name one of the junction points found.
bool loc_parois_lisibles(const cis_parois_minces_etat& d) {
  const int nb_points = d.nb_points_jonc_parois;
  const int nb_parois = d.nb_parois;
  if (!loc_contient(d.y_parois_minces, nb_points) || !loc_contient(d.z_parois_minces, nb_points))
    return false;
  if (!loc_contient(d.ix_point_debut_paroi, nb_parois) ||
      !loc_contient(d.ix_point_fin_paroi, nb_parois) ||
      !loc_contient(d.epaisseur_debut_paroi, nb_parois) ||
      !loc_contient(d.epaisseur_fin_paroi, nb_parois))
    return false;
  for (int w = 1; w <= nb_parois; ++w) {
    const int debut = d.ix_point_debut_paroi[w];
    const int fin = d.ix_point_fin_paroi[w];
    if (debut < 1 || debut > nb_points || fin < 1 || fin > nb_points) return false;
  }
  return true;
}

// Releases the arrays when it goes out of scope, whichever way the determination ends.
struct loc_cloture {
  loc_cloture() = default;
  loc_cloture(const loc_cloture&) = delete;
  loc_cloture& operator=(const loc_cloture&) = delete;
  ~loc_cloture() { cis_cloture_determination_parois_minces(); }
};

}  // namespace

void cis_determination_parois_minces(const cis_morphologie_section& la_morphologie,
                                     cis_definition_section_en_parois& la_definition_en_parois,
                                     bool& erreur, cis_construction_parois_minces construire) {
  const loc_cloture cloture;
  cis_initialisation_determination_parois_minces(la_morphologie);
  cis_determination_parois_minces_equivalentes(erreur, construire);
  if (!erreur) cis_recuperation_parois_minces_equivalentes(la_definition_en_parois);
}

void cis_initialisation_determination_parois_minces(const cis_morphologie_section& la_morphologie) {
  cis_parois_minces_etat& d = cis_parois_minces();
  const zal_vector& contours = la_morphologie.m_les_contours;

  // The global vertex index runs over the contours one after the other: the vertex at
  // position v of contour c is number debut[c] + v.
  d.nb_contours = contours.nombre();
  std::vector<int> debut(static_cast<std::size_t>(d.nb_contours) + 1, 0);
  d.nb_total_sommets = 0;
  for (int c = 1; c <= d.nb_contours; ++c) {
    debut[c] = d.nb_total_sommets;
    d.nb_total_sommets += contours.consulter<cis_contour>(c).m_les_points_contour.nombre();
  }
  d.nb_max_val = 10 * d.nb_total_sommets;

  loc_creer(d.nb_sommets_contours, d.nb_max_val, vok_nr_integer);
  loc_creer(d.y_sommets_contours, d.nb_max_val, vok_nr_double);
  loc_creer(d.z_sommets_contours, d.nb_max_val, vok_nr_double);
  loc_creer(d.ix_noeud_associe_a_sommet_contour, d.nb_max_val, 0);
  loc_creer(d.ix_sommet_noeud_associe_a_sommet_contour, d.nb_max_val, 0);

  for (int c = 1; c <= d.nb_contours; ++c) {
    const zal_vector& points = contours.consulter<cis_contour>(c).m_les_points_contour;
    d.nb_sommets_contours[c] = points.nombre();
    for (int v = 1; v <= points.nombre(); ++v) {
      const cis_point_contour& p = points.consulter<cis_point_contour>(v);
      d.y_sommets_contours[debut[c] + v] = p.m_y;
      d.z_sommets_contours[debut[c] + v] = p.m_z;
    }
  }

  // A node vertex takes the node's position in the node list and its own position in the
  // node; a pendant-branch point, in no node (the morphology repeats no point), takes
  // reference position 1.
  auto sommet = [&](const cis_reference_point_contour& r) {
    return debut[r.m_ix_contour] + r.m_ix_point_contour;
  };
  const zal_vector& noeuds = la_morphologie.m_les_noeuds_morphologie;
  for (int n = 1; n <= noeuds.nombre(); ++n) {
    const zal_vector& references =
        noeuds.consulter<cis_noeud_morphologie>(n).m_les_points_noeud_morphologie;
    for (int r = 1; r <= references.nombre(); ++r) {
      const int k = sommet(references.consulter<cis_reference_point_contour>(r));
      d.ix_noeud_associe_a_sommet_contour[k] = n;
      d.ix_sommet_noeud_associe_a_sommet_contour[k] = r;
    }
  }
  const zal_vector& branches = la_morphologie.m_les_points_branches_pendantes;
  for (int b = 1; b <= branches.nombre(); ++b)
    d.ix_sommet_noeud_associe_a_sommet_contour[sommet(
        branches.consulter<cis_reference_point_contour>(b))] = 1;

  d.nb_points_jonc_parois = vok_nr_integer;
  d.nb_parois = vok_nr_integer;
  loc_creer(d.y_parois_minces, d.nb_max_val, vok_nr_double);
  loc_creer(d.z_parois_minces, d.nb_max_val, vok_nr_double);
  loc_creer(d.ix_point_debut_paroi, d.nb_max_val, vok_nr_integer);
  loc_creer(d.ix_point_fin_paroi, d.nb_max_val, vok_nr_integer);
  loc_creer(d.epaisseur_debut_paroi, d.nb_max_val, vok_nr_double);
  loc_creer(d.epaisseur_fin_paroi, d.nb_max_val, vok_nr_double);
}

void cis_determination_parois_minces_equivalentes(bool& erreur,
                                                  cis_construction_parois_minces construire) {
  construire(cis_parois_minces().nb_max_val, true, erreur);
}

void cis_recuperation_parois_minces_equivalentes(
    cis_definition_section_en_parois& la_definition_en_parois) {
  const cis_parois_minces_etat& d = cis_parois_minces();
  zal_assert(loc_parois_lisibles(d), "Cis_Recuperation_parois_minces_equivalentes : Cas non prevu");

  // Every point before any wall: a wall knows its points by their positions in the
  // definition, past the points it already held (none when the run calls).
  const int decalage = la_definition_en_parois.nb_points();
  for (int p = 1; p <= d.nb_points_jonc_parois; ++p) {
    cis_point_jonction_parois point;
    point.m_no_externe_point = p;
    point.m_y = d.y_parois_minces[p];
    point.m_z = d.z_parois_minces[p];
    la_definition_en_parois.m_les_points_jonction_parois.ajouter(point);
  }
  for (int w = 1; w <= d.nb_parois; ++w) {
    cis_paroi paroi;
    paroi.m_no_externe_paroi = w;
    paroi.m_ix_point_debut_paroi = decalage + d.ix_point_debut_paroi[w];
    paroi.m_ix_point_fin_paroi = decalage + d.ix_point_fin_paroi[w];
    paroi.m_epaisseur_debut_paroi = d.epaisseur_debut_paroi[w];
    paroi.m_epaisseur_fin_paroi = d.epaisseur_fin_paroi[w];
    la_definition_en_parois.m_les_parois.ajouter(paroi);
  }
}

void cis_cloture_determination_parois_minces() {
  cis_parois_minces_etat& d = cis_parois_minces();
  loc_liberer(d.ix_sommet_noeud_associe_a_sommet_contour);
  loc_liberer(d.ix_noeud_associe_a_sommet_contour);
  loc_liberer(d.nb_sommets_contours);
  loc_liberer(d.y_sommets_contours);
  loc_liberer(d.z_sommets_contours);
  loc_liberer(d.ix_point_debut_paroi);
  loc_liberer(d.ix_point_fin_paroi);
  loc_liberer(d.y_parois_minces);
  loc_liberer(d.z_parois_minces);
  loc_liberer(d.epaisseur_debut_paroi);
  loc_liberer(d.epaisseur_fin_paroi);
}

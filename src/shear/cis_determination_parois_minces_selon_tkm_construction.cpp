// Construction of the equivalent thin walls of a solid section from its morphology.
//
// The material is seen as branches joined at nodes. Each contour is read as a closed
// sequence of vertices starting and ending at its first node vertex; a run of that
// sequence goes from a node vertex, through free vertices, to the next node vertex. A run
// between two different nodes is one side of a branch between those nodes, whose facing
// side is another run between them; a run that comes back to its node is a pendant branch,
// whose tip is its pendant-branch point. Each branch becomes the walls along its mean line;
// each node becomes one junction point at its centroid, joined to the end of every branch
// attached to it by a wall of constant thickness, the thicknesses chosen so that these
// walls carry the node's area.
//
// Junction points and walls are numbered in the order they are made: the branches between
// two nodes, the pendant branches, then the nodes.

#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "container/zal_utilit.h"
#include "numerics/uti_divers.h"
#include "shear/cis_determination_parois_minces_selon_tkm.h"
#include "shear/cis_determination_parois_minces_selon_tkm_ligne_moyenne.h"

namespace {

constexpr std::string_view loc_cas_non_prevu =
    "Cis_Determination_Parois_Minces_Equivalentes_Selon_Tkm: Cas non prevu";

/// One entry of a closed vertex sequence.
struct loc_entree {
  int ix_sommet;  ///< position of the vertex in its contour, from 1
  int no_noeud;   ///< node position of the vertex, 0 for a free vertex
};

/// A run of a closed vertex sequence: from a node vertex, through free vertices, to the
/// next node vertex (entries and node positions).
struct loc_parcours {
  int indr, infr;
  int noeud_debut, noeud_fin;
};

/// A branch end: the node it is attached to and the junction point at that end.
struct loc_extremite {
  int no_noeud;
  int no_point;
};

/// The work tables of one construction. Tables per node, per contour or per entry are
/// indexed from 1 (entry 0 unused).
class loc_construction {
 public:
  loc_construction(cis_parois_minces_etat& d, int nb_max_val) : d_(d), nb_max_val_(nb_max_val) {}

  /// Runs the construction; false when it fails (its diagnostic written).
  bool construire(bool traitement_noeud_geometriquement);

 private:
  bool polygones_noeuds();
  bool sequences_fermees();
  bool branches_entre_deux_noeuds();
  bool branches_pendantes();
  bool noeuds(bool traitement_noeud_geometriquement);

  bool lire_parcours(int i, int fin, loc_parcours& p) const;
  bool cote_en_regard(int npr, int i, const loc_parcours& p, cis_polyligne& cote) const;
  cis_polyligne cote(int ic, int de, int a) const;
  bool ligne_moyenne(cis_deux_lignes& branche);
  bool place_pour(int nb_points, int nb_parois) const;
  bool ajouter_branche(int noeud_debut, int noeud_fin);
  bool echec(std::string_view message) const;

  int global(int ic, int e) const {
    return ix_debut_sur_polygones_ouverts_[ic] + sequence_[e].ix_sommet - 1;
  }
  int noeud(int e) const { return sequence_[e].no_noeud; }

  cis_parois_minces_etat& d_;
  int nb_max_val_;
  int ier1_ = 0;
  int nb_noeuds_ = 0;
  std::vector<int> nb_sommets_noeuds_;
  std::vector<int> ix_debuts_noeuds_sur_coordonnees_;
  std::vector<cis_point_plan> sommets_noeuds_;  // the node polygons, closed, slots from 1
  std::vector<int> ix_debut_sur_polygones_ouverts_;
  std::vector<loc_entree> sequence_;                // the closed vertex sequences, entries from 1
  std::vector<int> debut_sequence_, fin_sequence_;  // F(ic) and E(ic)
  std::vector<std::array<int, 2>> incidences_branches_noeuds_;
  std::vector<loc_extremite> no_noeuds_et_points_;
  cis_ligne_moyenne ligne_moyenne_;
};

bool loc_construction::echec(std::string_view message) const {
  std::string ligne = " ";
  ligne += message;
  cis_ecrire_diagnostic(ligne);
  return false;
}

bool loc_construction::construire(bool traitement_noeud_geometriquement) {
  // The arrays are those the set-up made for this morphology.
  const auto a_place = [](const auto& v, int n) {
    return n >= 0 && v.size() >= static_cast<std::size_t>(n) + 1;
  };
  zal_assert(
      d_.nb_contours >= 0 && d_.nb_total_sommets >= 0 && nb_max_val_ >= 0 &&
          a_place(d_.nb_sommets_contours, d_.nb_contours) &&
          a_place(d_.y_sommets_contours, d_.nb_total_sommets) &&
          a_place(d_.z_sommets_contours, d_.nb_total_sommets) &&
          a_place(d_.ix_noeud_associe_a_sommet_contour, d_.nb_total_sommets) &&
          a_place(d_.ix_sommet_noeud_associe_a_sommet_contour, d_.nb_total_sommets) &&
          a_place(d_.y_parois_minces, nb_max_val_) && a_place(d_.z_parois_minces, nb_max_val_) &&
          a_place(d_.ix_point_debut_paroi, nb_max_val_) && a_place(d_.ix_point_fin_paroi, nb_max_val_) &&
          a_place(d_.epaisseur_debut_paroi, nb_max_val_) && a_place(d_.epaisseur_fin_paroi, nb_max_val_),
      loc_cas_non_prevu);
  d_.nb_points_jonc_parois = 0;
  d_.nb_parois = 0;
  return polygones_noeuds() && sequences_fermees() && branches_entre_deux_noeuds() &&
         branches_pendantes() && noeuds(traitement_noeud_geometriquement);
}

// Step 2: each node's vertices in the order of its list, then its first vertex again.
bool loc_construction::polygones_noeuds() {
  nb_noeuds_ = 0;
  for (int k = 1; k <= d_.nb_total_sommets; ++k) {
    zal_assert(d_.ix_noeud_associe_a_sommet_contour[k] >= 0, loc_cas_non_prevu);
    nb_noeuds_ = std::max(nb_noeuds_, d_.ix_noeud_associe_a_sommet_contour[k]);
  }
  nb_sommets_noeuds_.assign(nb_noeuds_ + 1, 0);
  for (int k = 1; k <= d_.nb_total_sommets; ++k)
    ++nb_sommets_noeuds_[d_.ix_noeud_associe_a_sommet_contour[k]];
  ix_debuts_noeuds_sur_coordonnees_.assign(nb_noeuds_ + 1, 1);
  for (int n = 2; n <= nb_noeuds_; ++n)
    ix_debuts_noeuds_sur_coordonnees_[n] =
        ix_debuts_noeuds_sur_coordonnees_[n - 1] + nb_sommets_noeuds_[n - 1] + 1;
  const int nb_slots =
      nb_noeuds_ == 0 ? 0
                      : ix_debuts_noeuds_sur_coordonnees_[nb_noeuds_] + nb_sommets_noeuds_[nb_noeuds_];
  sommets_noeuds_.assign(nb_slots + 1, {});
  std::vector<bool> rempli(nb_slots + 1, false);
  for (int k = 1; k <= d_.nb_total_sommets; ++k) {
    const int n = d_.ix_noeud_associe_a_sommet_contour[k];
    if (n == 0) continue;
    // Every node lists each of its vertices once: reference positions 1 to its count.
    const int r = d_.ix_sommet_noeud_associe_a_sommet_contour[k];
    zal_assert(r >= 1 && r <= nb_sommets_noeuds_[n], loc_cas_non_prevu);
    const int slot = ix_debuts_noeuds_sur_coordonnees_[n] + r - 1;
    zal_assert(!rempli[slot], loc_cas_non_prevu);
    rempli[slot] = true;
    sommets_noeuds_[slot] = {d_.y_sommets_contours[k], d_.z_sommets_contours[k]};
  }
  for (int n = 1; n <= nb_noeuds_; ++n) {
    const int debut = ix_debuts_noeuds_sur_coordonnees_[n];
    sommets_noeuds_[debut + nb_sommets_noeuds_[n]] = sommets_noeuds_[debut];
  }
  return true;
}

// Step 3: each contour from its first node vertex round to it again.
bool loc_construction::sequences_fermees() {
  ix_debut_sur_polygones_ouverts_.assign(d_.nb_contours + 1, 1);
  debut_sequence_.assign(d_.nb_contours + 1, 0);
  fin_sequence_.assign(d_.nb_contours + 1, 0);
  sequence_.assign(1, {0, 0});
  int premier = 1;  // global index of the contour's first vertex
  for (int ic = 1; ic <= d_.nb_contours; ++ic) {
    const int nb = d_.nb_sommets_contours[ic];
    zal_assert(nb >= 1 && premier - 1 + nb <= d_.nb_total_sommets, loc_cas_non_prevu);
    ix_debut_sur_polygones_ouverts_[ic] = premier;
    int v0 = 0;
    for (int v = 1; v <= nb && v0 == 0; ++v)
      if (d_.ix_noeud_associe_a_sommet_contour[premier + v - 1] >= 1) v0 = v;
    if (v0 == 0) return echec(" - Contour Sans Sommet De Noeud");
    debut_sequence_[ic] = static_cast<int>(sequence_.size());
    for (int pas = 0; pas <= nb; ++pas) {
      const int v = (v0 - 1 + pas) % nb + 1;
      sequence_.push_back({v, d_.ix_noeud_associe_a_sommet_contour[premier + v - 1]});
    }
    fin_sequence_[ic] = static_cast<int>(sequence_.size()) - 1;
    premier += nb;
  }
  return true;
}

// A run from entry i, a node vertex, within a sequence ending at entry `fin`: past the
// following vertices of the same node, then to the next node vertex. False when no run
// starts before `fin`.
bool loc_construction::lire_parcours(int i, int fin, loc_parcours& p) const {
  while (i < fin && noeud(i + 1) == noeud(i)) ++i;
  if (i >= fin) return false;
  int j = i + 1;
  while (j < fin && noeud(j) == 0) ++j;
  p = {i, j, noeud(i), noeud(j)};
  return true;
}

// The points of contour ic's entries from `de` to `a`, backwards when `a` < `de`.
cis_polyligne loc_construction::cote(int ic, int de, int a) const {
  cis_polyligne points;
  const int pas = a >= de ? 1 : -1;
  for (int e = de;; e += pas) {
    const int k = global(ic, e);
    points.push_back({d_.y_sommets_contours[k], d_.z_sommets_contours[k]});
    if (e == a) break;
  }
  return points;
}

// The side facing the run p of contour npr, taken from p's start node to its end node:
// first among the later runs of the same contour, then on the next contours.
bool loc_construction::cote_en_regard(int npr, int i, const loc_parcours& p,
                                      cis_polyligne& en_regard) const {
  const int a = p.noeud_debut, b = p.noeud_fin;
  loc_parcours r;
  for (int j = i; lire_parcours(j, fin_sequence_[npr], r); j = r.infr) {
    if (r.noeud_debut == b && r.noeud_fin == a) {
      en_regard = cote(npr, r.infr, r.indr);
      return true;
    }
  }
  // The external contour and a hole pass along a branch in the same direction, two holes
  // in opposite directions.
  for (int npc = npr + 1; npc <= d_.nb_contours; ++npc) {
    for (int j = debut_sequence_[npc]; lire_parcours(j, fin_sequence_[npc], r); j = r.infr) {
      if (npr == 1 && r.noeud_debut == a && r.noeud_fin == b) {
        en_regard = cote(npc, r.indr, r.infr);
        return true;
      }
      if (npr > 1 && r.noeud_debut == b && r.noeud_fin == a) {
        en_regard = cote(npc, r.infr, r.indr);
        return true;
      }
    }
  }
  return false;
}

bool loc_construction::ligne_moyenne(cis_deux_lignes& branche) {
  const int ier_avant = ier1_;
  cis_deux_lignes completee;
  cis_determination_ligne_moyenne(branche, completee, ligne_moyenne_, ier1_);
  return ier1_ == ier_avant;
}

bool loc_construction::place_pour(int nb_points, int nb_parois) const {
  if (d_.nb_points_jonc_parois + nb_points <= nb_max_val_ && d_.nb_parois + nb_parois <= nb_max_val_)
    return true;
  return echec(" - Nombre Maximal De Points De Jonction Ou De Parois Atteint");
}

// The mean line's points become junction points and its segments walls; the branch ends
// at `noeud_debut` (its first point) and, unless 0, at `noeud_fin` (its last point).
bool loc_construction::ajouter_branche(int noeud_debut, int noeud_fin) {
  const int nlm = ligne_moyenne_.nlm();
  if (!place_pour(nlm, nlm - 1)) return false;
  const int base = d_.nb_points_jonc_parois;
  for (int j = 1; j <= nlm; ++j) {
    d_.y_parois_minces[base + j] = ligne_moyenne_.points[j - 1].y;
    d_.z_parois_minces[base + j] = ligne_moyenne_.points[j - 1].z;
  }
  for (int j = 1; j < nlm; ++j) {
    const int w = d_.nb_parois + j;
    d_.ix_point_debut_paroi[w] = base + j;
    d_.ix_point_fin_paroi[w] = base + j + 1;
    d_.epaisseur_debut_paroi[w] = ligne_moyenne_.epaisseur_debut_seg_ligne_moyenne[j - 1];
    d_.epaisseur_fin_paroi[w] = ligne_moyenne_.epaisseur_fin_seg_ligne_moyenne[j - 1];
  }
  no_noeuds_et_points_.push_back({noeud_debut, base + 1});
  if (noeud_fin != 0) no_noeuds_et_points_.push_back({noeud_fin, base + nlm});
  d_.nb_parois += nlm - 1;
  d_.nb_points_jonc_parois += nlm;
  return true;
}

// Step 4: one branch per pair of nodes that a run joins, from its first node to its second.
bool loc_construction::branches_entre_deux_noeuds() {
  incidences_branches_noeuds_.clear();
  for (int npr = 1; npr <= d_.nb_contours; ++npr) {
    loc_parcours p;
    for (int i = debut_sequence_[npr];
         i < fin_sequence_[npr] && lire_parcours(i, fin_sequence_[npr], p);) {
      i = p.infr;
      const int a = p.noeud_debut, b = p.noeud_fin;
      if (a == b) continue;
      bool connue = false;
      for (const std::array<int, 2>& c : incidences_branches_noeuds_)
        connue = connue || (c[0] == a && c[1] == b) || (c[0] == b && c[1] == a);
      if (connue) continue;
      incidences_branches_noeuds_.push_back({a, b});
      cis_deux_lignes branche;
      branche[0] = cote(npr, p.indr, p.infr);
      if (!cote_en_regard(npr, i, p, branche[1]))
        return echec(" - Cote En Regard De Branche Introuvable");
      if (!ligne_moyenne(branche) || !ajouter_branche(a, b)) return false;
    }
  }
  return true;
}

// Step 5: runs that leave a node and come back to it, from the node to the free end.
bool loc_construction::branches_pendantes() {
  for (int ic = 1; ic <= d_.nb_contours; ++ic) {
    const int f = debut_sequence_[ic], e = fin_sequence_[ic];
    for (int j = f + 1; j <= e; ++j) {
      if (noeud(j) == 0) {
        const int jdb = j - 1;
        const int nn = noeud(jdb);
        while (j < e && noeud(j) == 0) ++j;
        const int jfb = j;
        if (noeud(jfb) == nn) {
          int ks = jdb + 1;  // the tip: the pendant-branch point, else the node vertex at the end
          while (ks < jfb && d_.ix_sommet_noeud_associe_a_sommet_contour[global(ic, ks)] == 0) ++ks;
          cis_deux_lignes branche;
          branche[0] = cote(ic, jdb, ks);
          if (jfb > ks) branche[1] = cote(ic, jfb, ks + 1);
          if (!ligne_moyenne(branche) || !ajouter_branche(nn, 0)) return false;
        }
      }
      if (j >= e - 2) break;
    }
  }
  return true;
}

// Step 6: one junction point per node, joined to each of its branch ends by a wall of
// constant thickness; the thicknesses are in the ratio of the branches' thicknesses at
// those ends and the walls together carry the node's area.
bool loc_construction::noeuds(bool traitement_noeud_geometriquement) {
  const int npab = d_.nb_parois;
  const std::span<const int> debuts(d_.ix_point_debut_paroi.data() + 1, static_cast<std::size_t>(npab));
  const std::span<const int> fins(d_.ix_point_fin_paroi.data() + 1, static_cast<std::size_t>(npab));
  // The branch ends regrouped by node, each group in the order the ends were made.
  std::vector<std::vector<int>> extremites(nb_noeuds_ + 1);
  for (const loc_extremite& x : no_noeuds_et_points_) extremites[x.no_noeud].push_back(x.no_point);
  for (int n = 1; n <= nb_noeuds_; ++n) {
    // The node's polygon: area (positive when listed counter-clockwise) and centroid.
    const cis_point_plan* s = &sommets_noeuds_[ix_debuts_noeuds_sur_coordonnees_[n]];
    double aire = 0.0, sz = 0.0, sy = 0.0;
    for (int j = 0; j < nb_sommets_noeuds_[n]; ++j) {
      const cis_point_plan& p = s[j];
      const cis_point_plan& q = s[j + 1];
      aire += 0.5 * (p.y - q.y) * (p.z + q.z);
      sz += (p.y * p.y + p.y * q.y + q.y * q.y) * (q.z - p.z) / 6.0;
      sy += (p.z * p.z + p.z * q.z + q.z * q.z) * (p.y - q.y) / 6.0;
    }
    cis_point_plan g = {sz / aire, sy / aire};
    if (!std::isfinite(g.y) || !std::isfinite(g.z)) return echec(" - Geometrie De Noeud Degeneree");

    // The node's branch ends, in the order they were made, and the branch thickness there.
    const std::vector<int>& points = extremites[n];
    std::vector<double> epaisseurs;
    for (int p : points) {
      int w = uti_rang_valeur_v_e(p, debuts);
      double e = 0.0;
      if (w > 0) {
        e = d_.epaisseur_debut_paroi[w];
      } else {
        w = uti_rang_valeur_v_e(p, fins);
        zal_assert(w > 0, loc_cas_non_prevu);
        e = d_.epaisseur_fin_paroi[w];
      }
      epaisseurs.push_back(e);
    }
    const int t = static_cast<int>(points.size());
    const auto point_jonction = [&](int p) {
      return cis_point_plan{d_.y_parois_minces[p], d_.z_parois_minces[p]};
    };
    std::vector<double> epaisseurs_noeud(t);
    if (traitement_noeud_geometriquement) {
      double somme = 0.0;
      for (int r = 0; r < t; ++r) {
        const cis_point_plan pr = point_jonction(points[r]);
        somme += cis_distance_points(g.y, g.z, pr.y, pr.z) * epaisseurs[r];
      }
      if (t > 0 && !(somme > 0.0))
        return echec(" - Epaisseurs Nulles Aux Extremites Des Branches D'un Noeud");
      for (int r = 0; r < t; ++r) epaisseurs_noeud[r] = std::abs(aire) * epaisseurs[r] / somme;
    } else if (t > 0) {
      // The node point mirrors the centroid through the mean of the branch ends.
      cis_point_plan moyenne;
      for (int p : points) {
        moyenne.y += point_jonction(p).y / t;
        moyenne.z += point_jonction(p).z / t;
      }
      g = {2.0 * g.y - moyenne.y, 2.0 * g.z - moyenne.z};
      for (int r = 0; r < t; ++r) {
        const cis_point_plan pr = point_jonction(points[r]);
        epaisseurs_noeud[r] = std::abs(aire) / cis_distance_points(g.y, g.z, pr.y, pr.z) / t;
      }
    }
    if (!place_pour(1, t)) return false;
    const int no_point = ++d_.nb_points_jonc_parois;
    d_.y_parois_minces[no_point] = g.y;
    d_.z_parois_minces[no_point] = g.z;
    for (int r = 0; r < t; ++r) {
      const int w = ++d_.nb_parois;
      d_.ix_point_debut_paroi[w] = no_point;
      d_.ix_point_fin_paroi[w] = points[r];
      d_.epaisseur_debut_paroi[w] = epaisseurs_noeud[r];
      d_.epaisseur_fin_paroi[w] = epaisseurs_noeud[r];
    }
  }
  return true;
}

}  // namespace

void cis_determination_parois_minces_equivalentes_selon_tkm(int nb_max_val,
                                                            bool traitement_noeud_geometriquement,
                                                            bool& erreur) {
  loc_construction construction(cis_parois_minces(), nb_max_val);
  erreur = !construction.construire(traitement_noeud_geometriquement);
}

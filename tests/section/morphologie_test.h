#pragma once
// Morphologies built by hand for tests: contours of numbered points, and references that
// locate a point by its two positions.

#include <string>
#include <vector>

#include "base/chaines.h"
#include "section/cis_morphologie_section.h"

/// A point of a contour built by hand: its user number and coordinates (m).
struct sommet_test {
  int numero;
  double y, z;
};

/// Appends to `m` the contour `nom` of those points, in order.
inline void ajouter_contour(cis_morphologie_section& m, const std::string& nom,
                            const std::vector<sommet_test>& sommets) {
  cis_contour contour;
  contour.m_le_nom_contour = cadrer(nom, 32);
  for (const sommet_test& s : sommets) {
    cis_point_contour p;
    p.m_le_nom_contour = contour.m_le_nom_contour;
    p.m_le_numero_point_contour = s.numero;
    p.m_y = s.y;
    p.m_z = s.z;
    contour.m_les_points_contour.ajouter(p);
  }
  m.m_les_contours.ajouter(contour);
}

/// A reference of type T (node point or pendant-branch point) to the point at position
/// `ix_point` of the contour at position `ix_contour`.
template <class T>
T reference_test(int ix_contour, int ix_point) {
  T r;
  r.m_ix_contour = ix_contour;
  r.m_ix_point_contour = ix_point;
  return r;
}

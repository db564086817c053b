#pragma once
// The points of a list found by number and by place, for the duplicate-point checks.
//
// A new point duplicates a point held when it has the same number or lies within 1 mm of
// it. The grid answers which points held can be such a point without visiting them all:
// those of that number, and those recorded within 2.5 mm of the new point in y and in z.
// The margin lets a point move by up to 1 mm after it was recorded (a point put onto a
// symmetry axis) and still be found. The checks then test each candidate as it stands.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class vok_grille_points {
 public:
  /// Records the point of position `indice` (from 1) in its list, numbered `numero`, at
  /// (y, z) in m.
  void noter(int indice, int numero, double y, double z);
  /// Appends to `indices`, ascending and each once, the positions of the points recorded
  /// that may be numbered `numero` or lie within 1 mm of (y, z). False, with `indices`
  /// untouched, when every point held must be looked at: (y, z) is far out or not finite.
  bool candidats(int numero, double y, double z, std::vector<int>& indices) const;
  /// Whether some point recorded may be numbered `numero` or lie within 1 mm of (y, z).
  bool peut_exister(int numero, double y, double z) const;
  /// The number of points recorded.
  int nombre() const { return m_nombre; }
  /// Forgets every point.
  void vider() { *this = vok_grille_points{}; }

 private:
  struct entree {
    double y, z;
    int indice;
  };
  int m_nombre = 0;
  std::unordered_multimap<int, int> m_numeros;  // number -> position
  std::unordered_map<std::uint64_t, std::vector<entree>> m_cases;
  // Points recorded far out or not finite: candidates of every new point.
  std::vector<int> m_hors_grille;

  // Calls `action` with the position of each point recorded on the grid within 2.5 mm
  // of (y, z) in y and in z.
  template <class Action>
  void parcourir_voisins(double y, double z, Action action) const;
};
